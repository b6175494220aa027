/*
 * Plain value types that the three book blocs take in and give out: for each bloc a status, a
 * state and a variant of its events. Screens read the states, and the blocs build each new one by
 * copying the current state or starting from a blank one. The events carry just the input of one
 * action.
 */
#pragma once

#include "features/books/domain/book.h"
#include "features/books/domain/book_library_use_cases.h"
#include "features/books/domain/book_reading_plan.h"
#include "features/books/domain/book_reading_statistics.h"

#include <QList>
#include <QString>

#include <optional>
#include <variant>

namespace vevuvi {

// Only BooksStarted leads to loading and only the changes of a book lead to saving; a store change
// goes straight to ready or failure.
enum class BooksStatus { initial, loading, ready, saving, failure };

// The library: its books in library order, its summary and a one-shot message.
struct BooksState {
    BooksStatus status = BooksStatus::initial;
    QList<Book> books;
    // None until the first load succeeds, which tells an unread library from an empty one.
    std::optional<BookLibrarySummary> summary;
    std::optional<QString> message;

    // Keeps the books and the summary; the message is never carried over.
    BooksState copyWith(BooksStatus next, std::optional<QString> newMessage = std::nullopt) const
    {
        // Leaving out `newMessage` clears the text: after a failure, copyWith(BooksStatus::saving)
        // keeps the books but drops the old message.
        BooksState copy = *this;
        copy.status = next;
        copy.message = std::move(newMessage);
        return copy;
    }

    // Compares the message too, so two states that differ only in their text are not equal.
    friend bool operator==(const BooksState &, const BooksState &) = default;
};

struct BooksStarted {};
// Added by BooksBloc itself when a watch reports a change. It carries no data because the handler
// reads the library again.
struct BooksRepositoryChanged {};
struct BookCreated {
    CreateBookInput input;
};
struct BookUpdated {
    Book book;
};
struct BookDeleted {
    QString bookId;
};
struct BookProgressRecorded {
    QString bookId;
    int page = 0;
    BookProgressRecordMode mode = BookProgressRecordMode::reading;
};
struct BookStatusChanged {
    QString bookId;
    BookStatus status = BookStatus::reading;
};
// None clears the rating.
struct BookRatingChanged {
    QString bookId;
    std::optional<int> rating;
};

using BooksEvent = std::variant<BooksStarted, BooksRepositoryChanged, BookCreated, BookUpdated, BookDeleted,
                                BookProgressRecorded, BookStatusChanged, BookRatingChanged>;

enum class BookReadingPlanStatus { initial, loading, ready, saving, failure };

struct BookReadingPlanState {
    BookReadingPlanStatus status = BookReadingPlanStatus::initial;
    // None until a book is opened; until then the bloc ignores refreshes and actions.
    std::optional<QString> bookId;
    std::optional<BookReadingPlanSummary> summary;
    std::optional<QString> message;

    friend bool operator==(const BookReadingPlanState &, const BookReadingPlanState &) = default;
};

struct BookReadingPlanOpened {
    QString bookId;
};
struct BookReadingPlanRefreshed {};
struct BookReadingGoalSaved {
    std::optional<int> dailyPageTarget;
    std::optional<int> dailyMinuteTarget;
    std::optional<DateTime> finishBy;
};
struct BookReadingGoalDeleted {};
struct BookReadingScheduled {
    DateTime scheduledAt;
    Duration duration{0};
};

using BookReadingPlanEvent = std::variant<BookReadingPlanOpened, BookReadingPlanRefreshed, BookReadingGoalSaved,
                                          BookReadingGoalDeleted, BookReadingScheduled>;

// Has no saving value, since this bloc only reads.
enum class BookInsightsStatus { initial, loading, ready, failure };

struct BookInsightsState {
    BookInsightsStatus status = BookInsightsStatus::initial;
    std::optional<QString> bookId;
    std::optional<BookReadingStatistics> statistics;
    // Filled only when `bookId` is set.
    QList<BookReadingHistoryItem> history;
    std::optional<QString> message;

    friend bool operator==(const BookInsightsState &, const BookInsightsState &) = default;
};

// Without a book: the insights of every book.
struct BookInsightsOpened {
    std::optional<QString> bookId;
};
struct BookInsightsRefreshed {};

using BookInsightsEvent = std::variant<BookInsightsOpened, BookInsightsRefreshed>;

} // namespace vevuvi
