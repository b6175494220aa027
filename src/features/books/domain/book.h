#pragma once

#include "core/datetime/date_time.h"
#include "core/shared/enum_names.h"

#include <QString>

namespace vevuvi {

// The fields of a book the shell reads.
struct Book {
    QString id;
    QString title;
    int currentPage = 0;

    friend bool operator==(const Book &, const Book &) = default;
};

// Pages read of a book, recorded at a time.
struct ReadingProgressEntry {
    QString id;
    QString bookId;
    DateTime recordedAt;
    int pagesRead = 0;

    friend bool operator==(const ReadingProgressEntry &, const ReadingProgressEntry &) = default;
};

// One focus-timer session spent reading a book.
struct BookReadingSession {
    QString sessionId;
    QString bookId;
    DateTime startedAt;
    Duration actualDuration{0};

    friend bool operator==(const BookReadingSession &, const BookReadingSession &) = default;
};

// How a new page number is stored: as a reading session that reached it, or as a plain
// correction of the current page.
enum class BookProgressRecordMode { session, correction };
constexpr auto enumNameTable(BookProgressRecordMode)
{
    return enumNames(u"session", u"correction");
}

// What the quick progress sheet hands back.
struct BookQuickProgressResult {
    int page = 0;
    BookProgressRecordMode mode = BookProgressRecordMode::session;

    friend bool operator==(const BookQuickProgressResult &, const BookQuickProgressResult &) = default;
};

} // namespace vevuvi
