/*
 * Combines the day from the repository with the goal rows. Loading and refreshing share one helper
 * that builds the day first and then the rows for the same date. Applying changes tries to do
 * less: it refiles the changed tasks and habits under their goals, collects the goals touched and
 * updates those rows. It falls back to building the rows again when the held items are absent or
 * were built on another day than today, when a completion cannot be traced, or when too many goals
 * are touched. The held goal items are shared, so a change works on a copy.
 */
#include "features/dashboard/domain/usecases/dashboard_use_cases.h"

#include "features/dashboard/domain/repositories/dashboard_repository.h"
#include "features/dashboard/domain/usecases/get_dashboard_goals.h"
#include "features/habit_tracker/domain/repositories/habit_repository.h"
#include "features/tasks/domain/repositories/task_repository.h"

#include <functional>

namespace vevuvi {

namespace {

QCoro::Task<DailyDashboard> withGoals(std::function<QCoro::Task<DailyDashboard>()> build,
                                      std::shared_ptr<GetDashboardGoals> goals, DateTime date)
{
    QCoro::Task<DailyDashboard> building = build();
    const DailyDashboard dashboard = co_await std::move(building);
    QCoro::Task<DashboardGoalRows> rows = goals->build(date);
    DashboardGoalRows built = co_await std::move(rows);
    co_return dashboard.copyWithActiveGoals(std::move(built.rows), std::move(built.items));
}

// Files one task or habit under the goal it now names (nowhere when it is gone or names
// none), adding the goals it left and joined to the touched ones.
template <typename Item>
void place(QHash<QString, QMap<QString, Item>> &byGoal, QHash<QString, QString> &goalOf, const QString &id,
           const std::optional<Item> &item, QSet<QString> &touched)
{
    const auto old = goalOf.constFind(id);
    if (old != goalOf.cend()) {
        // Moving a task from goal A to goal B touches both, a deleted one just A; an item that
        // stays with its goal is filed anew and touches that goal once.
        touched.insert(*old);
        const auto slice = byGoal.find(*old);
        if (slice != byGoal.end()) {
            slice->remove(id);
            // A goal left without items loses its entry instead of keeping an empty map.
            if (slice->isEmpty())
                byGoal.erase(slice);
        }
        // Removed last, because `old` points into this hash and is read above.
        goalOf.remove(id);
    }
    if (item && item->goalId()) {
        const QString goalId = *item->goalId();
        touched.insert(goalId);
        byGoal[goalId].insert(id, *item);
        goalOf.insert(id, goalId);
    }
}

} // namespace

GetDailyDashboard::GetDailyDashboard(std::shared_ptr<DashboardRepository> repository,
                                     std::shared_ptr<GetDashboardGoals> goals)
    : _repository(std::move(repository)), _goals(std::move(goals))
{
}

QCoro::Task<DailyDashboard> GetDailyDashboard::call(DateTime date, QString userId)
{
    // The lambda owns the repository and the helper's coroutine keeps the lambda, so the use case
    // may go while the call runs.
    return withGoals([repository = _repository, date, userId] { return repository->getDailyDashboard(date, userId); },
                     _goals, date);
}

RefreshDashboard::RefreshDashboard(std::shared_ptr<DashboardRepository> repository,
                                   std::shared_ptr<GetDashboardGoals> goals)
    : _repository(std::move(repository)), _goals(std::move(goals))
{
}

QCoro::Task<DailyDashboard> RefreshDashboard::call(DateTime date, QString userId)
{
    return withGoals([repository = _repository, date, userId] { return repository->refreshDashboard(date, userId); },
                     _goals, date);
}

ApplyDashboardChanges::ApplyDashboardChanges(std::shared_ptr<DashboardRepository> repository,
                                             std::shared_ptr<GetDashboardGoals> goals,
                                             std::shared_ptr<TaskRepository> tasks,
                                             std::shared_ptr<HabitRepository> habits)
    : _repository(std::move(repository)), _goals(std::move(goals)), _tasks(std::move(tasks)), _habits(std::move(habits))
{
}

QCoro::Task<DailyDashboard> ApplyDashboardChanges::call(DailyDashboard day, DashboardChanges changes, QString userId)
{
    // Held across the awaits: the use case may go while a call runs.
    const std::shared_ptr<DashboardRepository> repository = _repository;
    const std::shared_ptr<GetDashboardGoals> goals = _goals;
    const std::shared_ptr<TaskRepository> taskStore = _tasks;
    const std::shared_ptr<HabitRepository> habitStore = _habits;

    const std::shared_ptr<const DashboardGoalItems> held = day.goalItems;
    // The rows count up to the current day, so once the clock passes midnight the held ones are
    // stale even for unchanged goals, and they are built from the stores again.
    if (!held || held->builtOn != goals->today()) {
        QCoro::Task<DailyDashboard> applying = repository->applyChanges(std::move(day), changes, userId);
        DailyDashboard applied = co_await std::move(applying);
        QCoro::Task<DashboardGoalRows> building = goals->build(applied.date);
        DashboardGoalRows built = co_await std::move(building);
        applied.activeGoals = std::move(built.rows);
        applied.goalItems = std::move(built.items);
        co_return applied;
    }

    // The held items are const and may be shared with other copies of the day, so a copy is edited
    // in their place.
    auto items = std::make_shared<DashboardGoalItems>(*held);
    QSet<QString> touched = changes.goalIds;
    for (const QString &id : std::as_const(changes.taskIds)) {
        QCoro::Task<std::optional<Task>> reading = taskStore->getTaskById(id);
        const std::optional<Task> task = co_await std::move(reading);
        place(items->tasksByGoal, items->goalOfTask, id, task, touched);
    }
    for (const QString &id : std::as_const(changes.habitIds)) {
        QCoro::Task<std::optional<Habit>> reading = habitStore->getHabitById(id);
        const std::optional<Habit> habit = co_await std::move(reading);
        place(items->habitsByGoal, items->goalOfHabit, id, habit, touched);
    }
    // Taken now, since `day` is moved away in the call below; the old rows and completions are
    // still needed after it.
    const QList<DashboardGoalOverview> rows = day.activeGoals;
    const QHash<QString, HabitCompletion> heldCompletions = day.completions;
    QCoro::Task<DailyDashboard> applying = repository->applyChanges(std::move(day), changes, userId);
    DailyDashboard applied = co_await std::move(applying);

    // A completion counts for its habit's goal. One that is no entry of the day, before or
    // after (another day's, or one removed that the day did not show), names no habit here:
    // every row is built again.
    bool everyRow = false;
    if (!changes.completionIds.isEmpty()) {
        QSet<QString> entries;
        QSet<QString> habitIds;
        for (auto it = applied.completions.cbegin(); it != applied.completions.cend(); ++it) {
            entries.insert(it->id);
            const auto before = heldCompletions.constFind(it.key());
            // Example: habit H of goal G goes from value 1 to 2 under the same completion id, so H
            // is noted here and G becomes touched further down.
            if (before == heldCompletions.cend() || before->id != it->id || before->value != it->value)
                habitIds.insert(it.key());
        }
        // The other direction: entries the day has lost, through removal or because the habit is
        // no longer due.
        for (auto it = heldCompletions.cbegin(); it != heldCompletions.cend(); ++it) {
            entries.insert(it->id);
            if (!applied.completions.contains(it.key()))
                habitIds.insert(it.key());
        }
        for (const QString &id : std::as_const(changes.completionIds))
            everyRow = everyRow || !entries.contains(id);
        for (const QString &habitId : std::as_const(habitIds)) {
            // A habit that names no goal adds no row to update.
            const auto goal = items->goalOfHabit.constFind(habitId);
            if (goal != items->goalOfHabit.cend())
                touched.insert(*goal);
        }
    }
    // With exactly goalRowLimit goals touched the rows are still updated; one more rebuilds them.
    if (everyRow || touched.size() > goalRowLimit) {
        QCoro::Task<QList<DashboardGoalOverview>> building = goals->rebuild(items, applied.date);
        applied.activeGoals = co_await std::move(building);
    } else {
        QCoro::Task<QList<DashboardGoalOverview>> updating = goals->update(rows, touched, items, applied.date);
        applied.activeGoals = co_await std::move(updating);
    }
    // Moved last, as the calls above still pass `items` on.
    applied.goalItems = std::move(items);
    co_return applied;
}

} // namespace vevuvi
