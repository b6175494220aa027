/*
 * Gathers what the progress engine needs for a goal and runs it. call() reads one goal with its
 * linked tasks, habits and completions, and progressMap() does so for many goals from a single
 * read of tasks and habits. calculateFrom() works on data the caller already has. call() and
 * calculateFrom() both go through calculateFor(), which filters by goal and by day, while
 * progressMap() groups its data beforehand and calls the engine directly. Stores are awaited one
 * after another, and the clock is read once per calculation run, so all its parts share the same
 * now.
 */
#include "features/goals/domain/usecases/calculate_goal_progress.h"

#include "core/shared/clock_service.h"
#include "features/goals/domain/repositories/goal_repository.h"
#include "features/goals/domain/usecases/goal_use_case_support.h"
#include "features/habit_tracker/domain/repositories/habit_repository.h"
#include "features/tasks/domain/repositories/task_repository.h"

#include <exception>

namespace vevuvi {

using namespace goal_use_cases;

namespace {

// The first instant whose completions count: the day before the goal's anchor.
DateTime completionsFrom(const Goal &goal)
{
    // A goal without a start date is anchored at its creation time. A UTC anchor is made local
    // before the day is taken, since an instant late in the UTC day can fall on another local
    // date. A goal starting on 10 March counts completions from the start of 9 March.
    const DateTime anchor = goal.startDate().value_or(goal.createdAt());
    return HabitDay::of(anchor.isUtc() ? anchor.toLocal() : anchor).plusDays(-1).start();
}

// An item without a goal id matches no goal, not even one whose id is empty text. The comparison
// is exact, with no trimming.
bool linkedTo(const std::optional<QString> &goalId, const QString &id)
{
    return goalId && *goalId == id;
}

} // namespace

CalculateGoalProgress::CalculateGoalProgress(std::shared_ptr<GoalRepository> goals,
                                             std::shared_ptr<TaskRepository> tasks,
                                             std::shared_ptr<HabitRepository> habits,
                                             std::shared_ptr<ClockService> clock, GoalProgressEngine engine)
    : _goals(std::move(goals)),
      _tasks(std::move(tasks)),
      _habits(std::move(habits)),
      _clock(std::move(clock)),
      _engine(engine)
{
}

// Accepts lists wider than the goal's share and narrows them itself, keeping their order, so
// callers may pass everything they have.
GoalProgress CalculateGoalProgress::calculateFor(const GoalProgressEngine &engine, const Goal &goal,
                                                 const QList<Task> &allTasks, const QList<Habit> &allHabits,
                                                 const QHash<QString, QList<HabitCompletion>> &completionsByHabitId,
                                                 const DateTime &now, GoalProgressEngine::Series series)
{
    QList<Task> tasks;
    for (const Task &t : allTasks)
        if (linkedTo(t.goalId(), goal.id()))
            tasks.push_back(t);
    QList<Habit> habits;
    QHash<QString, QList<HabitCompletion>> completions;
    const DateTime from = completionsFrom(goal);
    for (const Habit &h : allHabits) {
        if (!linkedTo(h.goalId(), goal.id()))
            continue;
        habits.push_back(h);
        // The subscript creates the entry, so a linked habit without completions still has an
        // empty list under its id.
        QList<HabitCompletion> &kept = completions[h.id()];
        // Both ends are inclusive: a completion exactly at `from` or at `now` is kept, and a later
        // one is dropped.
        for (const HabitCompletion &c : completionsByHabitId.value(h.id()))
            if (!c.date.isBefore(from) && !c.date.isAfter(now))
                kept.push_back(c);
    }
    return engine.calculate(goal, tasks, habits, completions, now, series);
}

QCoro::Task<GoalProgress> CalculateGoalProgress::call(QString goalId)
{
    // The use case may go before the reads end.
    const std::shared_ptr<TaskRepository> taskStore = _tasks;
    const std::shared_ptr<HabitRepository> habitStore = _habits;
    const GoalProgressEngine engine = _engine;
    const std::shared_ptr<ClockService> clock = _clock;
    // The goal store is synchronous and is used before the first await, so it needs no local copy.
    // An unknown id fails here, before the tasks or habits are read.
    const std::optional<Goal> goal = _goals->getById(goalId);
    if (!goal)
        throwGoalNotFound();
    QCoro::Task<QList<Task>> readingTasks = taskStore->getTasks(allTasks());
    const QList<Task> tasks = co_await std::move(readingTasks);
    QCoro::Task<QList<Habit>> readingHabits = habitStore->getHabits(true);
    const QList<Habit> habits = co_await std::move(readingHabits);
    // Taken after the task and habit reads; the same instant bounds the completion reads and is
    // handed to the calculation.
    const DateTime now = clock->now();
    const DateTime from = completionsFrom(*goal);
    QHash<QString, QList<HabitCompletion>> completions;
    for (const Habit &h : habits) {
        // Completions are read per habit, so skipping the unlinked ones saves a store call for
        // each.
        if (!linkedTo(h.goalId(), goal->id()))
            continue;
        QCoro::Task<QList<HabitCompletion>> readingCompletions = habitStore->getCompletions(h.id(), from, now);
        completions.insert(h.id(), co_await std::move(readingCompletions));
    }
    co_return calculateFor(engine, *goal, tasks, habits, completions, now);
}

QCoro::Task<QHash<QString, GoalProgress>> CalculateGoalProgress::progressMap(QList<Goal> goals,
                                                                             GoalProgressEngine::Series series)
{
    QHash<QString, GoalProgress> result;
    // With no goals there is nothing to calculate, so the stores are left alone.
    if (goals.isEmpty())
        co_return result;
    const std::shared_ptr<TaskRepository> taskStore = _tasks;
    const std::shared_ptr<HabitRepository> habitStore = _habits;
    const GoalProgressEngine engine = _engine;
    const std::shared_ptr<ClockService> clock = _clock;
    QCoro::Task<QList<Task>> readingTasks = taskStore->getTasks(allTasks());
    const QList<Task> tasks = co_await std::move(readingTasks);
    QCoro::Task<QList<Habit>> readingHabits = habitStore->getHabits(true);
    const QList<Habit> habits = co_await std::move(readingHabits);
    // One instant for the whole map, so the goals are measured against the same moment however
    // long the completion reads take.
    const DateTime now = clock->now();
    // Each goal's share only, in the order of the reads.
    const QHash<QString, QList<Task>> tasksByGoal = goal_use_cases::byGoal(tasks);
    const QHash<QString, QList<Habit>> habitsByGoal = goal_use_cases::byGoal(habits);
    // Only the linked habits' completions are read, each habit's own slice from its goal's
    // first counted day, as call() reads them.
    QHash<QString, QList<HabitCompletion>> completions;
    for (const Goal &goal : goals) {
        const auto linked = habitsByGoal.constFind(goal.id());
        // A goal without linked habits needs no completions; it still gets its progress in the
        // second loop.
        if (linked == habitsByGoal.cend())
            continue;
        const DateTime from = completionsFrom(goal);
        for (const Habit &h : *linked) {
            // A habit carries a single goal id, so its slice depends on one goal's anchor and one
            // map can serve all goals. This check spares a second read when the same goal is
            // listed twice.
            if (completions.contains(h.id()))
                continue;
            QCoro::Task<QList<HabitCompletion>> readingCompletions = habitStore->getCompletions(h.id(), from, now);
            completions.insert(h.id(), co_await std::move(readingCompletions));
        }
    }
    // The groups and slices are each goal's share already (what calculateFor() would pick
    // out of them): the engine reads them as they are.
    static const QList<Task> noTasks;
    static const QList<Habit> noHabits;
    for (const Goal &goal : goals) {
        const auto linkedTasks = tasksByGoal.constFind(goal.id());
        const auto linkedHabits = habitsByGoal.constFind(goal.id());
        // A goal whose progress cannot be calculated is left out; the others still count.
        try {
            // The empty lists stand in for goals missing from the groups; being lvalues like the
            // grouped ones, they let the choice pass a reference without copying. Only the
            // calculation sits inside the try, so a failed store read above fails the whole map,
            // whereas a failed goal merely has no key in the result.
            result.insert(goal.id(), engine.calculate(goal, linkedTasks == tasksByGoal.cend() ? noTasks : *linkedTasks,
                                                      linkedHabits == habitsByGoal.cend() ? noHabits : *linkedHabits,
                                                      completions, now, series));
        } catch (const std::exception &) {
        }
    }
    co_return result;
}

GoalProgress
CalculateGoalProgress::calculateFrom(const Goal &goal, const QList<Task> &linkedTasks, const QList<Habit> &linkedHabits,
                                     const QHash<QString, QList<HabitCompletion>> &completionsByHabitId) const
{
    // The lists are filtered once more by goal and day, which is why completions of any day may be
    // passed in. Nothing is awaited, so the result is ready on return, and an exception from the
    // engine reaches the caller directly.
    return calculateFor(_engine, goal, linkedTasks, linkedHabits, completionsByHabitId, _clock->now(),
                        GoalProgressEngine::Series::omitted);
}

} // namespace vevuvi
