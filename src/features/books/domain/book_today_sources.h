#pragma once

#include "core/shared/watch_handle.h"
#include "features/books/domain/book.h"
#include "features/books/domain/book_reading_goal.h"
#include "features/books/domain/book_reading_plan.h"

#include <QCoroTask>
#include <QList>

#include <exception>
#include <functional>

namespace vevuvi {

using BookReadingSessionsListener = std::function<void(const QList<BookReadingSession> &)>;

// The reading sessions: a book's focus sessions that were not cancelled and carry time.
class BookReadingActivityRepository {
public:
    virtual ~BookReadingActivityRepository() = default;

    // Oldest start first.
    virtual QCoro::Task<QList<BookReadingSession>> getAllSessions() = 0;
    // The sessions whose book id is exactly `bookId`.
    virtual QCoro::Task<QList<BookReadingSession>> getSessionsForBook(QString bookId);
    // Every session at once, then after each change of the focus store.
    [[nodiscard]] virtual WatchHandle watchAllSessions(BookReadingSessionsListener onData,
                                                       std::function<void(std::exception_ptr)> onError = {});
};

} // namespace vevuvi
