/*
 * Loads the planned routine occurrences, activities and completed workouts of one user for a date
 * range. Start and range events record the range in the state before loading, so a reload set off
 * by a data change can repeat it. Loads may overlap; a generation counter lets only the newest one
 * publish its result.
 */
#include "features/fitness/presentation/fitness_routine_calendar_bloc.h"

#include "features/fitness/domain/fitness_routine.h"
#include "features/fitness/domain/usecases/get_activities.h"
#include "features/fitness/domain/usecases/get_routines.h"
#include "features/fitness/domain/usecases/get_workout_sessions.h"

#include <QTimer>

#include <exception>

namespace vevuvi {

FitnessRoutineCalendarBloc::FitnessRoutineCalendarBloc(Dependencies dependencies)
    : Bloc(FitnessRoutineCalendarState{}, BlocMode::concurrent), _d(std::move(dependencies))
{
    if (_d.watchChanges)
        _changes = _d.watchChanges([this] { reloadSoon(); });
}

FitnessRoutineCalendarBloc::~FitnessRoutineCalendarBloc() = default;

// Merges change signals: the first sets the flag and a zero timer, and those arriving before it
// fires return at once. The timer is bound to this object, so it does not fire after destruction.
void FitnessRoutineCalendarBloc::reloadSoon()
{
    if (_reloadPending)
        return;
    _reloadPending = true;
    // On the next loop turn, so a burst of changes loads once.
    QTimer::singleShot(0, this, [this] {
        _reloadPending = false;
        const FitnessRoutineCalendarState &current = state();
        if (isClosed() || current.userId.isEmpty() || !current.from || !current.to)
            return;
        add(FitnessRoutineCalendarRangeChanged{*current.from, *current.to});
    });
}

QCoro::Task<> FitnessRoutineCalendarBloc::onEvent(Event event)
{
    if (auto *started = std::get_if<FitnessRoutineCalendarStarted>(&event)) {
        FitnessRoutineCalendarState next = state();
        next.userId = started->userKey;
        next.from = started->rangeStart;
        next.to = started->rangeEnd;
        emitState(std::move(next));
        co_await load(started->userKey, started->rangeStart, started->rangeEnd);
        co_return;
    }
    const auto &changed = std::get<FitnessRoutineCalendarRangeChanged>(event);
    // Without a user there is nothing to load; a start event must come first.
    if (state().userId.isEmpty())
        co_return;
    FitnessRoutineCalendarState next = state();
    next.from = changed.from;
    next.to = changed.to;
    const QString userId = next.userId;
    emitState(std::move(next));
    co_await load(userId, changed.from, changed.to);
}

QCoro::Task<> FitnessRoutineCalendarBloc::load(QString userId, DateTime from, DateTime to)
{
    // Each load takes the next number. If load 5 begins while load 4 waits, 4 finds 5 in
    // _generation at its next check and ends without emitting.
    const quint64 generation = ++_generation;
    const Dependencies d = _d;
    const auto current = [this, generation] { return !isClosed() && generation == _generation; };
    bool failed = false;
    try {
        const QList<Routine> routines = co_await d.getRoutines->call(userId);
        if (!current())
            co_return;
        QList<FitnessActivity> activities = co_await d.getActivities->call(userId, from, to);
        if (!current())
            co_return;
        const QList<WorkoutSession> sessions = co_await d.getWorkoutSessions->call(userId, from, to);
        if (!current())
            co_return;
        QList<WorkoutSession> completed;
        for (const WorkoutSession &session : sessions) {
            // Workouts still in progress or in another status are left out.
            if (session.status == WorkoutSessionStatus::completed)
                completed.append(session);
        }
        QList<RoutineOccurrence> occurrences = d.resolver->occurrences(from, routines, to);
        FitnessRoutineCalendarState next = state();
        next.occurrences = std::move(occurrences);
        next.activities = std::move(activities);
        next.workouts = std::move(completed);
        emitState(std::move(next));
    } catch (...) {
        failed = true;
    }
    // An outdated load that fails must not wipe the newer one's data. For the current load the
    // lists are emptied, so entries of the previous range don't appear under the new one; user and
    // range stay for a later reload.
    if (failed && current()) {
        FitnessRoutineCalendarState emptied = state();
        emptied.occurrences.clear();
        emptied.activities.clear();
        emptied.workouts.clear();
        emitState(std::move(emptied));
    }
}

} // namespace vevuvi
