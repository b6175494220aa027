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
    QCoro::Task<QList<DashboardGoalOverview>> rows = goals->call(date);
    co_return dashboard.copyWithActiveGoals(co_await std::move(rows));
}

bool linked(const std::optional<QString> &goalId)
{
    return goalId && !goalId->trimmed().isEmpty();
}

// Records the new link of one item, adding its old and new goals to the touched ones.
void relink(QHash<QString, QString> &links, const QString &id, const std::optional<QString> &goalId,
            QSet<QString> &touched)
{
    const auto old = links.constFind(id);
    if (old != links.cend())
        touched.insert(*old);
    if (linked(goalId)) {
        touched.insert(*goalId);
        links.insert(id, *goalId);
    } else {
        links.remove(id);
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

QCoro::Task<void> ApplyDashboardChanges::learn()
{
    const std::shared_ptr<TaskRepository> taskStore = _tasks;
    const std::shared_ptr<HabitRepository> habitStore = _habits;
    auto links = std::make_shared<Links>();
    TaskFilter every;
    every.includeArchived = true;
    QCoro::Task<QList<Task>> readingTasks = taskStore->getTasks(every);
    for (const Task &task : co_await std::move(readingTasks)) {
        if (linked(task.goalId()))
            links->taskGoals.insert(task.id(), *task.goalId());
    }
    QCoro::Task<QList<Habit>> readingHabits = habitStore->getHabits(true);
    for (const Habit &habit : co_await std::move(readingHabits)) {
        if (linked(habit.goalId()))
            links->habitGoals.insert(habit.id(), *habit.goalId());
    }
    links->known = true;
    links->newerThanDay = true;
    _links = std::move(links);
}

QCoro::Task<DailyDashboard> ApplyDashboardChanges::call(DailyDashboard day, DashboardChanges changes, QString userId)
{
    // Held across the awaits: the use case may go while a call runs.
    const std::shared_ptr<DashboardRepository> repository = _repository;
    const std::shared_ptr<GetDashboardGoals> goals = _goals;
    const std::shared_ptr<TaskRepository> taskStore = _tasks;
    const std::shared_ptr<HabitRepository> habitStore = _habits;

    // Links learnt only now come from the records as they are after the change, so a task or
    // habit that left its goal (or was deleted) no longer names it: every row is built again.
    if (!_links->known) {
        QCoro::Task<void> learning = learn();
        co_await std::move(learning);
    }
    const std::shared_ptr<Links> links = _links;
    const bool linksLearntNow = links->newerThanDay;
    links->newerThanDay = false;

    QSet<QString> touched = changes.goalIds;
    for (const QString &id : std::as_const(changes.taskIds)) {
        QCoro::Task<std::optional<Task>> reading = taskStore->getTaskById(id);
        const std::optional<Task> task = co_await std::move(reading);
        relink(links->taskGoals, id, task ? task->goalId() : std::nullopt, touched);
    }
    for (const QString &id : std::as_const(changes.habitIds)) {
        QCoro::Task<std::optional<Habit>> reading = habitStore->getHabitById(id);
        const std::optional<Habit> habit = co_await std::move(reading);
        relink(links->habitGoals, id, habit ? habit->goalId() : std::nullopt, touched);
    }
    const QList<DashboardGoalOverview> rows = day.activeGoals;
    const QHash<QString, HabitCompletion> heldCompletions = day.completions;
    QCoro::Task<DailyDashboard> applying = repository->applyChanges(std::move(day), changes, userId);
    DailyDashboard applied = co_await std::move(applying);

    // A completion counts for its habit's goal. One that is no entry of the day, before or
    // after (another day's, or one removed that the day did not show), names no habit here:
    // every row is built again.
    bool everyRow = linksLearntNow;
    if (!changes.completionIds.isEmpty()) {
        QSet<QString> entries;
        QSet<QString> habitIds;
        for (auto it = applied.completions.cbegin(); it != applied.completions.cend(); ++it) {
            entries.insert(it->id);
            const auto held = heldCompletions.constFind(it.key());
            if (held == heldCompletions.cend() || held->id != it->id || held->value != it->value)
                habitIds.insert(it.key());
        }
        for (auto it = heldCompletions.cbegin(); it != heldCompletions.cend(); ++it) {
            entries.insert(it->id);
            if (!applied.completions.contains(it.key()))
                habitIds.insert(it.key());
        }
        for (const QString &id : std::as_const(changes.completionIds))
            everyRow = everyRow || !entries.contains(id);
        for (const QString &habitId : std::as_const(habitIds)) {
            const auto goal = links->habitGoals.constFind(habitId);
            if (goal != links->habitGoals.cend())
                touched.insert(*goal);
        }
    }
    if (everyRow || touched.size() > goalRowLimit) {
        QCoro::Task<QList<DashboardGoalOverview>> building = goals->call(applied.date);
        applied.activeGoals = co_await std::move(building);
    } else {
        QCoro::Task<QList<DashboardGoalOverview>> updating = goals->update(rows, touched, applied.date);
        applied.activeGoals = co_await std::move(updating);
    }
    co_return applied;
}

} // namespace vevuvi
