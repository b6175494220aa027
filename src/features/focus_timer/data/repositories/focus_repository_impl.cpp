/*
 * Serves focus sessions from the local data source, newest start first, and announces each save.
 * Reads map stored records with the clock's current time, because a missing start and an open
 * pause depend on it. Watching keeps a sorted view that both callbacks share and that is updated
 * record by record. Saving reads the previous status, stores the record, then dispatches a change
 * event and, on a first completion, a second event. Statistics are computed from the same sessions
 * that getSessions returns.
 */
#include "features/focus_timer/data/repositories/focus_repository_impl.h"

#include "core/database/kept_view.h"
#include "core/events/event_dispatcher.h"
#include "core/events/feature_data_changed_event.h"
#include "core/events/focus_session_completed_event.h"
#include "core/shared/clock_service.h"
#include "features/focus_timer/data/mappers/focus_mapper.h"

#include <QDate>
#include <QSet>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// The newest start first.
bool startsAfter(const FocusSession &a, const FocusSession &b)
{
    return a.startedAt.isAfter(b.startedAt);
}

// The whole list is mapped with one `now`, so sessions without a start all get the same moment.
QList<FocusSession> toSessions(const QList<FocusModel> &models, const DateTime &now)
{
    QList<FocusSession> sessions;
    sessions.reserve(models.size());
    for (const FocusModel &model : models)
        sessions.append(FocusMapper::toEntity(model, now));
    // Equal starts compare as neither before the other; the stable sort leaves them in the order
    // the source gave.
    std::stable_sort(sessions.begin(), sessions.end(), &startsAfter);
    return sessions;
}

// A session read without a start stands at the moment of reading, and an open pause runs
// up to it.
bool readsTheClock(const FocusModel &model, const FocusSession &session)
{
    // The start has to be checked on the model, because toEntity has already filled the gap in the
    // session. The pauses are checked on the session, which also covers the open pause that
    // toEntity adds from `pausedAt`.
    return !model.startedAt()
           || std::any_of(session.pauseIntervals.cbegin(), session.pauseIntervals.cend(),
                          [](const FocusPauseInterval &interval) { return !interval.endedAt; });
}

// The day in the local time zone: 23:30 UTC is already the next day at UTC+2.
QDate localDate(const DateTime &dateTime)
{
    const DateTime local = dateTime.toLocal();
    return QDate(local.year(), local.month(), local.day());
}

} // namespace

FocusRepositoryImpl::FocusRepositoryImpl(std::shared_ptr<FocusLocalDataSource> local,
                                         std::shared_ptr<FocusRemoteDataSource> remote,
                                         std::shared_ptr<EventDispatcher> dispatcher,
                                         std::shared_ptr<ClockService> clock)
    : _local(std::move(local)), _remote(std::move(remote)), _dispatcher(std::move(dispatcher)), _clock(std::move(clock))
{
}

QList<FocusSession> FocusRepositoryImpl::getSessions(const std::optional<DateTime> &from,
                                                     const std::optional<DateTime> &to) const
{
    // Sessions without a readable start stand at the clock's now: they are checked here.
    QList<FocusSession> sessions = toSessions(_local->getStartedIn(from, to), _clock->utcNow());
    sessions.removeIf([&](const FocusSession &s) {
        // Both bounds are inclusive: a session that starts exactly at `from` or `to` stays. One
        // without a start is dropped when `to` lies before now.
        return (from && s.startedAt.isBefore(*from)) || (to && s.startedAt.isAfter(*to));
    });
    return sessions;
}

WatchHandle FocusRepositoryImpl::watchSessions(FocusSessionsListener onData, FocusErrorListener onError)
{
    // The sorted sessions are kept: a change maps its record and moves its session only;
    // those that read the clock are mapped again at each delivery.
    const std::shared_ptr<ClockService> clock = _clock;
    // The view takes the clock by shared pointer and not `this`, so the callbacks do not need the
    // repository to be alive.
    auto view = std::make_shared<KeptView<FocusModel, FocusSession>>(
        [clock](const FocusModel &model) { return FocusMapper::toEntity(model, clock->utcNow()); },
        KeptView<FocusModel, FocusSession>::Keep(), [](const FocusSession &session) { return session.id; },
        &startsAfter, &readsTheClock);
    // Shared, as the first delivery and the later changes must call the same listener. It may be
    // empty, hence the checks before each call.
    const auto listener = std::make_shared<FocusSessionsListener>(std::move(onData));
    return _local->watchKept(
        [view, listener](const QList<FocusModel> &models) {
            view->reset(models);
            if (*listener)
                (*listener)(view->list());
        },
        [view, listener,
         local = std::weak_ptr<FocusLocalDataSource>(_local)](const ModelBoxChange<FocusModel> *change) {
            // `change` may be null; then only the view's validity decides. If the change cannot be
            // applied or the view is not valid, everything is loaded again, and if the source is
            // gone nothing is delivered.
            if ((change && !view->apply(*change)) || !view->isValid()) {
                const auto source = local.lock();
                if (!source)
                    return;
                view->reset(source->getAll());
            } else {
                view->refresh();
            }
            if (*listener)
                (*listener)(view->list());
        },
        std::move(onError));
}

std::optional<FocusSession> FocusRepositoryImpl::getSession(const QString &id) const
{
    const std::optional<FocusModel> model = _local->getById(id);
    if (!model)
        return std::nullopt;
    return FocusMapper::toEntity(*model, _clock->utcNow());
}

std::optional<FocusSession> FocusRepositoryImpl::getActiveSession() const
{
    // The list is sorted newest first, so with several unfinished sessions the latest start wins.
    // An unfinished one without a readable start stands at now and comes before all past starts.
    for (const FocusSession &session : getSessions()) {
        if (!session.isFinished())
            return session;
    }
    return std::nullopt;
}

// The session is taken by value, so the coroutine has its own copy across the awaits. The
// repository must live until the task ends, since `_dispatcher` is used again after the first
// await.
QCoro::Task<FocusSession> FocusRepositoryImpl::saveSession(FocusSession session)
{
    // Only the stored status of the previous record is wanted: it is not decoded whole.
    std::optional<FocusSessionStatus> previous;
    // Must be read before put, which would replace the old status and hide a first completion.
    if (const std::optional<FocusModel> stored = _local->getById(session.id))
        previous = stored->status();
    // Stored before any event goes out, so a handler that reads the session finds the new state.
    _local->put(FocusMapper::toModel(session));
    const auto changed = std::make_shared<const FeatureDataChangedEvent>(FeatureDataChangedEvent::Fields{
        .changeType = previous ? u"updated"_s : u"created"_s,
        .entityId = session.id,
        .kind = FeatureDataKind::focusSession,
        .effectiveAt = session.startedAt,
    });
    QCoro::Task<EventDispatchResult> changeDispatch = _dispatcher->dispatch(DomainEventPtr(changed));
    co_await std::move(changeDispatch);
    // Active to completed counts, and so does a new record saved as completed; completed to
    // completed does not, so later edits raise no second completion event.
    const bool firstCompletion =
        session.status == FocusSessionStatus::completed && (!previous || *previous != FocusSessionStatus::completed);
    if (firstCompletion && session.endedAt) {
        const auto completed = std::make_shared<const FocusSessionCompletedEvent>(FocusSessionCompletedEvent::Fields{
            .sessionId = session.id,
            .taskId = session.taskId,
            .plannedDuration = session.plannedDuration,
            .actualDuration = session.actualDuration,
            .completedAt = *session.endedAt,
            .interruptionCount = session.interruptionCount,
        });
        QCoro::Task<EventDispatchResult> completionDispatch = _dispatcher->dispatch(DomainEventPtr(completed));
        co_await std::move(completionDispatch);
    }
    co_return session;
}

FocusStatistics FocusRepositoryImpl::getStatistics(const std::optional<DateTime> &from,
                                                   const std::optional<DateTime> &to) const
{
    const QList<FocusSession> sessions = getSessions(from, to);
    FocusStatistics statistics;
    QSet<QDate> completedDays;
    qint64 timed = 0;
    for (const FocusSession &s : sessions) {
        if (s.status == FocusSessionStatus::completed) {
            ++statistics.completedSessions;
            completedDays.insert(localDate(s.startedAt));
        }
        // Sessions ended early count here too if they have focus time, so the average divides by
        // `timed` and not by the completed sessions.
        if (s.isFinished() && s.actualDuration > Duration::zero()) {
            ++timed;
            statistics.totalFocusTime += s.actualDuration;
        }
    }
    if (timed > 0) {
        // Whole seconds: 1500 and 301 give 1801, and over two sessions an average of 900.
        const qint64 totalSeconds = std::chrono::duration_cast<std::chrono::seconds>(statistics.totalFocusTime).count();
        statistics.averageFocusTime = std::chrono::seconds(totalSeconds / timed);
    }
    // Calendar days, so a clock change neither skips nor merges a day.
    for (QDate day = localDate(_clock->now()); completedDays.contains(day); day = day.addDays(-1))
        ++statistics.streakDays;
    return statistics;
}

} // namespace vevuvi
