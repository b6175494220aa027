#pragma once

#include "core/datetime/date_time.h"
#include "core/shared/enum_names.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace vevuvi {

enum class BookStatus { wantToRead, reading, paused, completed, abandoned };
constexpr auto enumNameTable(BookStatus)
{
    return enumNames(u"want_to_read", u"reading", u"paused", u"completed", u"abandoned");
}

// How a new page number is stored: `reading` is a reading step (an entry, reading times, the
// day's figures); `baseline` is reading done earlier (the page and its status only).
enum class BookProgressRecordMode { reading, baseline };
constexpr auto enumNameTable(BookProgressRecordMode)
{
    return enumNames(u"reading", u"baseline");
}

// What copyWith() changes; a field left empty keeps the old value.
struct BookChanges {
    std::optional<BookStatus> status;
    std::optional<int> currentPage;
    std::optional<DateTime> startedAt;
    std::optional<DateTime> finishedAt;
    std::optional<DateTime> lastReadAt;
    std::optional<int> rating;
    // Win over a given finishedAt / rating.
    bool clearFinishedAt = false;
    bool clearRating = false;
};

// A book of the library. Times are local wall-clock times.
struct Book {
    QString id;
    QString title;
    QStringList authors;
    BookStatus status = BookStatus::wantToRead;
    std::optional<int> totalPages;
    int currentPage = 0;
    DateTime addedAt;
    std::optional<DateTime> startedAt;
    std::optional<DateTime> finishedAt;
    std::optional<DateTime> lastReadAt;
    std::optional<DateTime> updatedAt;
    std::optional<QString> description;
    std::optional<QString> publisher;
    std::optional<int> publishedYear;
    std::optional<QString> isbn10;
    std::optional<QString> isbn13;
    std::optional<QString> externalId;
    std::optional<QString> metadataSource;
    std::optional<QString> coverUrl;
    std::optional<int> rating;
    // Seed of the drawn placeholder cover; 0 when none is stored.
    int coverSeed = 0;

    // 0..1: the share of known pages read, else 1 for a completed book and 0 otherwise.
    double progress() const;
    // progress() × 100, halves away from zero.
    int progressPercent() const;
    // lastReadAt, else updatedAt, else addedAt.
    DateTime activityAt() const;
    // A changed copy with `updatedAt` as its last change.
    Book copyWith(const DateTime &updatedAt, const BookChanges &changes = {}) const;

    friend bool operator==(const Book &, const Book &) = default;
};

// One reading step of a book; a negative `pagesRead` takes back pages counted before.
struct ReadingProgressEntry {
    QString id;
    QString bookId;
    int fromPage = 0;
    int toPage = 0;
    int pagesRead = 0;
    DateTime recordedAt;

    friend bool operator==(const ReadingProgressEntry &, const ReadingProgressEntry &) = default;
};

// The pages of the entries taken oldest first, a running total that never drops below 0.
int netPages(QList<ReadingProgressEntry> entries);

// One focus-timer session spent reading a book.
struct BookReadingSession {
    QString sessionId;
    QString bookId;
    DateTime startedAt;
    Duration actualDuration{0};

    friend bool operator==(const BookReadingSession &, const BookReadingSession &) = default;
};

// What the quick progress sheet hands back.
struct BookQuickProgressResult {
    int page = 0;
    BookProgressRecordMode mode = BookProgressRecordMode::reading;

    friend bool operator==(const BookQuickProgressResult &, const BookQuickProgressResult &) = default;
};

} // namespace vevuvi
