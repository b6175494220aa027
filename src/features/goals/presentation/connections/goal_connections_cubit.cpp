/*
 * Keeps one goal's connections in state and runs every change to them through the same sequence.
 * load() and refresh() both end in reload(), which reads the lists; the mutations wrap their use
 * case in an action and hand it to run(), which executes it, reads the lists again and emits the
 * result. The state's status doubles as the lock: while it is loading or saving, new mutations are
 * turned away and change events are ignored. Work continues after suspension points, so the code
 * checks isClosed() before it emits there.
 */
#include "features/goals/presentation/connections/goal_connections_cubit.h"

#include "core/errors/error_mapper.h"
#include "core/events/event_bus.h"
#include "core/events/goal_connection_changed_event.h"
#include "core/extensions/string_x.h"
#include "core/shared/clock_service.h"
#include "core/shared/spawn.h"
#include "core/shared/stack_trace.h"
#include "features/goals/domain/usecases/get_goal_connections.h"
#include "features/goals/domain/usecases/link_habit_to_goal.h"
#include "features/goals/domain/usecases/link_task_to_goal.h"
#include "features/goals/domain/usecases/unlink_habit_from_goal.h"
#include "features/goals/domain/usecases/unlink_task_from_goal.h"
#include "features/habit_tracker/domain/repositories/habit_repository.h"
#include "features/habit_tracker/domain/usecases/complete_habit.h"
#include "features/tasks/domain/usecases/complete_task.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// Slack for amounts that miss the target by floating-point error: 0.9999999999 of 1 counts as
// reached.
constexpr double kReachedTolerance = 1e-9;

// A whole number as such, anything else with one decimal, in Persian digits.
QString amountText(double value)
{
    // Equal to its floor means no fraction, so 2.0 is written without a decimal while 2.5 keeps
    // one.
    if (value == std::floor(value))
        return StringX::toPersianDigits(QString::number(qint64(value)));
    return StringX::toPersianNumberText(QString::number(value, 'f', 1));
}

} // namespace

GoalConnectionsCubit::GoalConnectionsCubit(Dependencies dependencies)
    : Cubit(GoalConnectionsState{}), _d(std::move(dependencies))
{
    // Events for other goals, or before a goal is set, are skipped. So are those that arrive while
    // busy: run() reads the lists itself once its action is done, so a mutation's own event needs
    // no second read.
    _goalConnections =
        _d.eventBus->on<GoalConnectionChangedEvent>().listen([this](const GoalConnectionChangedEvent &event) {
            if (isClosed() || !state().goalId || !event.affectsGoal(*state().goalId) || busy())
                return;
            spawnReported(refresh());
        });
}

GoalConnectionsCubit::~GoalConnectionsCubit() = default;

void GoalConnectionsCubit::onClose()
{
    // The listener captures this, so it must not be called once the cubit has closed.
    _goalConnections.cancel();
}

// A refresh leaves the status alone and therefore doesn't count as busy; a mutation can start
// while one is reading.
bool GoalConnectionsCubit::busy() const
{
    return state().status == GoalConnectionsStatus::loading || state().status == GoalConnectionsStatus::saving;
}

// Sets status and failure and nothing else, so the goal and the last loaded lists stay in the
// state behind the error.
void GoalConnectionsCubit::emitFailure(std::exception_ptr error)
{
    emitState(
        state().copyWith(GoalConnectionsStatus::failure, {.failure = ErrorMapper::map(error, StackTrace::current())}));
}

QCoro::Task<> GoalConnectionsCubit::load(QString goalId)
{
    // Holds a share of this object for as long as the coroutine is suspended, so members can still
    // be used after the co_await even if the owner has let go.
    const std::shared_ptr<StateMachineBase> keepAlive = weak_from_this().lock();
    emitState(state().copyWith(GoalConnectionsStatus::loading,
                               {.goalId = goalId, .clearFailure = true, .clearMessage = true}));
    QCoro::Task<> reloading = reload(std::move(goalId), true);
    co_await std::move(reloading);
}

// Reads the lists and emits ready or failure; exceptions from the read end here and don't reach
// the caller. A message already in the state is kept, so a refresh right after a mutation doesn't
// wipe its success text.
QCoro::Task<> GoalConnectionsCubit::reload(QString goalId, bool showLoading)
{
    const std::shared_ptr<StateMachineBase> keepAlive = weak_from_this().lock();
    const std::shared_ptr<GetGoalConnections> get = _d.getConnections;
    if (showLoading && state().status != GoalConnectionsStatus::loading)
        emitState(state().copyWith(GoalConnectionsStatus::loading, {}));
    std::exception_ptr error;
    try {
        QCoro::Task<GoalConnections> reading = get->call(goalId);
        GoalConnections connections = co_await std::move(reading);
        // The cubit may have closed during the read; the result is then dropped without a new
        // state.
        if (isClosed())
            co_return;
        emitState(state().copyWith(GoalConnectionsStatus::ready,
                                   {.goalId = goalId, .connections = std::move(connections), .clearFailure = true}));
    } catch (...) {
        error = std::current_exception();
    }
    if (error && !isClosed())
        emitFailure(error);
}

QCoro::Task<> GoalConnectionsCubit::refresh()
{
    if (!state().goalId)
        co_return;
    const std::shared_ptr<StateMachineBase> keepAlive = weak_from_this().lock();
    // A refresh asked for during one runs once more after it, for the same goal while open.
    auto passGoal = std::make_shared<QString>();
    // passGoal is shared by the two callbacks: the first notes which goal a pass reads, the second
    // compares it with the goal held afterwards. If load() moved from goal A to goal B meanwhile,
    // they differ and no repeat is made, since load() reads B itself. Inside the pass goalId is
    // present, because it was checked above and copyWith has no flag to clear it.
    QCoro::Task<> running = _refresh.run(
        std::monostate{},
        [this, passGoal] {
            *passGoal = *state().goalId;
            return reload(*passGoal, false);
        },
        [this, passGoal] { return !isClosed() && state().goalId == *passGoal; });
    co_await std::move(running);
}

// The common path of all mutations: refuse or enter saving, await the action, read the lists
// again, then emit ready with the message. One try covers both the action and the read, so an
// exception from either gives a failure outcome.
QCoro::Task<GoalConnectionsOutcome> GoalConnectionsCubit::run(QString message, Action action)
{
    // The default outcome has neither done nor a failure, which dropped() reports as not run.
    // Nothing suspends between this check and the saving state below, so a second call finds the
    // cubit busy.
    if (!state().goalId || busy())
        co_return GoalConnectionsOutcome{};
    const std::shared_ptr<StateMachineBase> keepAlive = weak_from_this().lock();
    const std::shared_ptr<GetGoalConnections> get = _d.getConnections;
    const QString goalId = *state().goalId;
    emitState(state().copyWith(GoalConnectionsStatus::saving, {.clearFailure = true, .clearMessage = true}));
    std::exception_ptr error;
    try {
        // The actions are coroutine lambdas that read their captures through the closure. The
        // closure is this coroutine's own parameter and so outlives the awaited task; passing it
        // by reference would break that.
        QCoro::Task<void> acting = action();
        co_await std::move(acting);
        // The write has gone through by now, so the outcome is done although no state is emitted.
        if (isClosed())
            co_return GoalConnectionsOutcome{.done = true};
        QCoro::Task<GoalConnections> reading = get->call(goalId);
        GoalConnections connections = co_await std::move(reading);
        if (isClosed())
            co_return GoalConnectionsOutcome{.done = true};
        emitState(state().copyWith(GoalConnectionsStatus::ready,
                                   {.connections = std::move(connections), .message = message}));
    } catch (...) {
        error = std::current_exception();
    }
    if (!error)
        co_return GoalConnectionsOutcome{.done = true};
    // Mapped even when the cubit has closed, because the caller still gets the failure in the
    // outcome.
    const Failure failure = ErrorMapper::map(error, StackTrace::current());
    if (!isClosed())
        emitState(state().copyWith(GoalConnectionsStatus::failure, {.failure = failure}));
    co_return GoalConnectionsOutcome{.failure = failure};
}

QCoro::Task<GoalConnectionsOutcome> GoalConnectionsCubit::linkTask(QString taskId, std::optional<QString> milestoneId)
{
    // Without a goal run() returns before it calls the action, so the fallback id never reaches
    // the use case. The same holds for the other link and unlink methods.
    const QString goalId = state().goalId.value_or(QString());
    QCoro::Task<GoalConnectionsOutcome> running =
        run(u"کار به هدف متصل شد."_s, [use = _d.linkTask, goalId, milestoneId, taskId]() -> QCoro::Task<void> {
            QCoro::Task<void> linking = use->call(goalId, milestoneId, taskId);
            co_await std::move(linking);
        });
    co_return co_await std::move(running);
}

QCoro::Task<GoalConnectionsOutcome> GoalConnectionsCubit::unlinkTask(QString taskId)
{
    const QString goalId = state().goalId.value_or(QString());
    QCoro::Task<GoalConnectionsOutcome> running =
        run(u"اتصال کار برداشته شد."_s, [use = _d.unlinkTask, goalId, taskId]() -> QCoro::Task<void> {
            QCoro::Task<void> unlinking = use->call(goalId, taskId);
            co_await std::move(unlinking);
        });
    co_return co_await std::move(running);
}

QCoro::Task<GoalConnectionsOutcome> GoalConnectionsCubit::linkHabit(QString habitId, std::optional<QString> milestoneId)
{
    const QString goalId = state().goalId.value_or(QString());
    // The habit use case takes the habit before the milestone, while the task one takes the
    // milestone first.
    QCoro::Task<GoalConnectionsOutcome> running =
        run(u"عادت به هدف متصل شد."_s, [use = _d.linkHabit, goalId, habitId, milestoneId]() -> QCoro::Task<void> {
            QCoro::Task<void> linking = use->call(goalId, habitId, milestoneId);
            co_await std::move(linking);
        });
    co_return co_await std::move(running);
}

QCoro::Task<GoalConnectionsOutcome> GoalConnectionsCubit::unlinkHabit(QString habitId)
{
    const QString goalId = state().goalId.value_or(QString());
    QCoro::Task<GoalConnectionsOutcome> running =
        run(u"اتصال عادت برداشته شد."_s, [use = _d.unlinkHabit, goalId, habitId]() -> QCoro::Task<void> {
            QCoro::Task<void> unlinking = use->call(goalId, habitId);
            co_await std::move(unlinking);
        });
    co_return co_await std::move(running);
}

// Needs no goal id of its own. The completed task that comes back is discarded, since run() reads
// the lists again.
QCoro::Task<GoalConnectionsOutcome> GoalConnectionsCubit::completeTask(QString taskId)
{
    QCoro::Task<GoalConnectionsOutcome> running =
        run(u"کار انجام شد."_s, [use = _d.completeTask, taskId]() -> QCoro::Task<void> {
            QCoro::Task<Task> completing = use->call(taskId);
            co_await std::move(completing);
        });
    co_return co_await std::move(running);
}

// Works out today's next amount first, then passes the write to run(). Despite the name there is
// no way back: a habit at its target gets a message and no write.
QCoro::Task<GoalConnectionsOutcome> GoalConnectionsCubit::toggleHabitToday(QString habitId)
{
    if (!state().goalId || busy())
        co_return GoalConnectionsOutcome{};
    const std::shared_ptr<StateMachineBase> keepAlive = weak_from_this().lock();
    const std::shared_ptr<HabitRepository> habits = _d.habits;
    std::optional<Habit> habit;
    QList<HabitCompletion> today;
    DateTime midnight;
    try {
        QCoro::Task<std::optional<Habit>> reading = habits->getHabitById(habitId);
        habit = co_await std::move(reading);
        if (!habit || isClosed())
            co_return GoalConnectionsOutcome{};
        const DateTime now = _d.clock->now();
        midnight = DateTime::local(now.year(), now.month(), now.day());
        // Steps back from the next midnight instead of adding 24 hours, so the range fits days
        // lengthened or shortened by a clock change. On a month's last day this relies on
        // DateTime::local rolling the day over.
        const DateTime lastMoment = DateTime::local(now.year(), now.month(), now.day() + 1).subtract(Duration(1));
        QCoro::Task<QList<HabitCompletion>> readingDay = habits->getCompletions(habitId, midnight, lastMoment);
        today = co_await std::move(readingDay);
        if (isClosed())
            co_return GoalConnectionsOutcome{};
    } catch (...) {
        const Failure failure = ErrorMapper::map(std::current_exception(), StackTrace::current());
        if (!isClosed())
            emitState(state().copyWith(GoalConnectionsStatus::failure, {.failure = failure}));
        co_return GoalConnectionsOutcome{.failure = failure};
    }
    // The day's largest amount counts; of equal amounts the first read.
    std::optional<HabitCompletion> kept;
    for (const HabitCompletion &completion : std::as_const(today)) {
        if (!kept || completion.value > kept->value)
            kept = completion;
    }
    const double current = kept ? kept->value : 0.0;
    const double target = habit->targetValue();
    // With no completion today current is 0, so a target of 0 counts as reached at once.
    if (current + kReachedTolerance >= target) {
        // Passing the present status back adds the message without disturbing anything else.
        emitState(state().copyWith(state().status, {.message = u"هدف این عادت برای این روز کامل شده است."_s}));
        co_return GoalConnectionsOutcome{};
    }
    // Limits the last step to what is left: 1.5 of 2 becomes 2, not 2.5. The target lies above
    // current here, so the amount can't go down.
    const double next = std::clamp(current + 1.0, 0.0, target);
    const QString message = amountText(next) + u" از "_s + amountText(target) + u" "_s + habit->unit() + u" ثبت شد."_s;
    Action action;
    // The day's first amount goes through the use case; a later one rewrites the kept record,
    // whose remaining fields carry over from the copy.
    if (!kept) {
        action = [use = _d.completeHabit, habitId, midnight, next]() -> QCoro::Task<void> {
            CompleteHabit::Options options;
            options.value = next;
            QCoro::Task<HabitCompletion> completing = use->call(habitId, midnight, options);
            co_await std::move(completing);
        };
    } else {
        HabitCompletion replaced = *kept;
        replaced.date = midnight;
        replaced.level = HabitCompletionLevel::standard;
        replaced.value = next;
        action = [habits, replaced]() -> QCoro::Task<void> {
            QCoro::Task<HabitCompletion> saving = habits->saveCompletion(replaced);
            co_await std::move(saving);
        };
    }
    // The status stayed unchanged during the reads above, so another mutation may have started
    // since. run() checks again and drops this one in that case.
    QCoro::Task<GoalConnectionsOutcome> running = run(message, std::move(action));
    co_return co_await std::move(running);
}

} // namespace vevuvi
