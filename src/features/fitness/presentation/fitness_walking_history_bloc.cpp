/*
 * Loads a user's saved walks and deletes them one by one, emitting a state before and after each
 * store call. The first load and a refresh share one method, whose flag decides whether the ready
 * status survives the wait and a failure. The id kept by the started event is the one that refresh
 * and delete work with. A successful delete takes the walk out of the list in memory instead of
 * loading again.
 */
#include "features/fitness/presentation/fitness_walking_history_bloc.h"

#include "features/fitness/domain/usecases/delete_walking_session.h"
#include "features/fitness/domain/usecases/get_walking_sessions.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

bool FitnessWalkingHistoryState::holds(const QString &sessionId) const
{
    return std::any_of(sessions.cbegin(), sessions.cend(),
                       [&sessionId](const WalkingSession &s) { return s.id == sessionId; });
}

FitnessWalkingHistoryBloc::FitnessWalkingHistoryBloc(std::shared_ptr<DeleteWalkingSession> deleteSession,
                                                     std::shared_ptr<GetWalkingSessions> getSessions)
    : Bloc(FitnessWalkingHistoryState{}, BlocMode::concurrent),
      _delete(std::move(deleteSession)),
      _get(std::move(getSessions))
{
}

QCoro::Task<> FitnessWalkingHistoryBloc::onEvent(Event event)
{
    if (const auto *started = std::get_if<FitnessWalkingHistoryStarted>(&event)) {
        // The trimmed id is what gets stored, and a blank one leaves the state untouched.
        const QString user = started->userId.trimmed();
        if (user.isEmpty())
            co_return;
        FitnessWalkingHistoryState next = state();
        next.status = FitnessWalkingHistoryStatus::loading;
        next.userId = user;
        next.errorMessage.reset();
        emitState(std::move(next));
        co_await load(false);
        co_return;
    }
    if (std::holds_alternative<FitnessWalkingHistoryRefreshRequested>(event)) {
        // Before a started event has set a user there is nothing to reload, so the request is
        // ignored.
        if (!state().userId.isEmpty())
            co_await load(true);
        co_return;
    }
    if (const auto *request = std::get_if<FitnessWalkingHistoryDeleteRequested>(&event)) {
        co_await remove(request->sessionId.trimmed());
        co_return;
    }
    FitnessWalkingHistoryState next = state();
    next.message.reset();
    next.errorMessage.reset();
    emitState(std::move(next));
}

QCoro::Task<> FitnessWalkingHistoryBloc::load(bool keepContent)
{
    if (!keepContent) {
        FitnessWalkingHistoryState next = state();
        next.status = FitnessWalkingHistoryStatus::loading;
        emitState(std::move(next));
    }
    const auto get = _get;
    const QString user = state().userId;
    QList<WalkingSession> sessions;
    // Tells an empty result from a failed one: a user without walks gives loaded = true with no
    // sessions, which is ready, not a failure.
    bool loaded = false;
    try {
        sessions = co_await get->call(user);
        loaded = true;
    } catch (...) {
    }
    if (isClosed())
        co_return;
    FitnessWalkingHistoryState next = state();
    if (loaded) {
        next.status = FitnessWalkingHistoryStatus::ready;
        next.sessions = std::move(sessions);
        next.errorMessage.reset();
    } else {
        // A failed refresh stays ready and goes on showing the old list; a failed first load
        // becomes failure. The sessions are not touched in either case.
        next.status = keepContent ? FitnessWalkingHistoryStatus::ready : FitnessWalkingHistoryStatus::failure;
        next.errorMessage =
            u"تاریخچه پیاده‌روی‌ها باز نشد. دوباره امتحان کن."_s;
        next.messageToken += 1;
    }
    emitState(std::move(next));
}

QCoro::Task<> FitnessWalkingHistoryBloc::remove(QString sessionId)
{
    // deletingSessionId acts as the lock. It is set below before the first await, so a second
    // delete request is ignored until the first has succeeded or failed.
    if (sessionId.isEmpty() || state().userId.isEmpty() || state().deletingSessionId)
        co_return;
    {
        FitnessWalkingHistoryState next = state();
        next.deletingSessionId = sessionId;
        next.errorMessage.reset();
        next.message.reset();
        emitState(std::move(next));
    }
    const auto remove = _delete;
    bool deleted = false;
    try {
        co_await remove->call(state().userId, sessionId);
        deleted = true;
    } catch (...) {
    }
    if (isClosed())
        co_return;
    FitnessWalkingHistoryState next = state();
    next.deletingSessionId.reset();
    if (deleted) {
        // Removes from the list as it is now, not as it was before the await, so a refresh that
        // ended in between is not undone.
        next.sessions.removeIf([&sessionId](const WalkingSession &s) { return s.id == sessionId; });
        next.message = u"پیاده‌روی حذف شد. قدم‌های روزانه‌ات تغییری نکرد."_s;
    } else {
        next.errorMessage = u"حذف پیاده‌روی انجام نشد. دوباره امتحان کن."_s;
    }
    next.messageToken += 1;
    emitState(std::move(next));
}

} // namespace vevuvi
