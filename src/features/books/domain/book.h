#pragma once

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
