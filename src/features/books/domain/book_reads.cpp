/*
 * Answers narrower queries by reading all rows through the repositories' own getters and filtering
 * them in memory.
 */
#include "features/books/domain/book_repository.h"
#include "features/books/domain/book_today_sources.h"

namespace vevuvi {

QCoro::Task<QList<ReadingProgressEntry>> BookRepository::getProgressEntriesBetween(DateTime from, DateTime to)
{
    // No id means the entries of every book; the loop keeps their order, so the result is oldest
    // first too.
    const QList<ReadingProgressEntry> all = co_await getProgressEntries(std::nullopt);
    QList<ReadingProgressEntry> inside;
    for (const ReadingProgressEntry &entry : all) {
        if (!entry.recordedAt.isBefore(from) && entry.recordedAt.isBefore(to))
            inside.append(entry);
    }
    co_return inside;
}

QCoro::Task<QList<BookReadingSession>> BookReadingActivityRepository::getSessionsForBook(QString bookId)
{
    const QList<BookReadingSession> all = co_await getAllSessions();
    QList<BookReadingSession> sessions;
    for (const BookReadingSession &session : all) {
        if (session.bookId == bookId)
            sessions.append(session);
    }
    co_return sessions;
}

// Neither listener is kept or called, not even once with the current sessions, so callers get no
// data from this default.
WatchHandle BookReadingActivityRepository::watchAllSessions(BookReadingSessionsListener,
                                                            std::function<void(std::exception_ptr)>)
{
    return {};
}

} // namespace vevuvi
