#include "features/books/domain/book_today_sources.h"

namespace vevuvi {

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

WatchHandle BookReadingActivityRepository::watchAllSessions(BookReadingSessionsListener,
                                                            std::function<void(std::exception_ptr)>)
{
    return {};
}

} // namespace vevuvi
