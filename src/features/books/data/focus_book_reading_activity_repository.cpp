#include "features/books/data/focus_book_reading_activity_repository.h"

#include "features/focus_timer/domain/repositories/focus_repository.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vevuvi {

FocusBookReadingActivityRepository::FocusBookReadingActivityRepository(std::shared_ptr<FocusRepository> focus)
    : _focus(std::move(focus))
{
}

QList<BookReadingSession> FocusBookReadingActivityRepository::readingSessions(const QList<FocusSession> &sessions)
{
    QList<BookReadingSession> reading;
    for (const FocusSession &session : sessions) {
        if (session.sourceType.value_or(QString()) != u"book"_s)
            continue;
        if (!session.sourceId || session.sourceId->trimmed().isEmpty())
            continue;
        if (session.status == FocusSessionStatus::cancelled || session.actualDuration <= Duration(0))
            continue;
        reading.append(BookReadingSession{session.id, *session.sourceId, session.startedAt, session.actualDuration});
    }
    std::stable_sort(reading.begin(), reading.end(), [](const BookReadingSession &a, const BookReadingSession &b) {
        return a.startedAt.isBefore(b.startedAt);
    });
    return reading;
}

QCoro::Task<QList<BookReadingSession>> FocusBookReadingActivityRepository::getAllSessions()
{
    co_return readingSessions(_focus->getSessions());
}

QCoro::Task<QList<BookReadingSession>> FocusBookReadingActivityRepository::getSessionsForBook(QString bookId)
{
    QList<BookReadingSession> sessions;
    for (const BookReadingSession &session : readingSessions(_focus->getSessions())) {
        if (session.bookId == bookId)
            sessions.append(session);
    }
    co_return sessions;
}

WatchHandle FocusBookReadingActivityRepository::watchAllSessions(BookReadingSessionsListener onData,
                                                                 std::function<void(std::exception_ptr)> onError)
{
    return _focus->watchSessions(
        [onData = std::move(onData)](const QList<FocusSession> &sessions) {
            if (onData)
                onData(readingSessions(sessions));
        },
        std::move(onError));
}

} // namespace vevuvi
