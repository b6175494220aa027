#include "features/dashboard/data/repositories/dashboard_repository_impl.h"

#include "core/shared/clock_service.h"
#include "features/dashboard/data/datasources/dashboard_local_data_source.h"
#include "features/energy_map/domain/repositories/energy_repository.h"
#include "features/focus_timer/domain/repositories/focus_repository.h"
#include "features/habit_tracker/domain/repositories/habit_repository.h"
#include "features/tasks/domain/repositories/task_repository.h"

#include <chrono>

namespace vevuvi {

DashboardRepositoryImpl::DashboardRepositoryImpl(std::shared_ptr<DashboardLocalDataSource> local,
                                                 std::shared_ptr<TaskRepository> tasks,
                                                 std::shared_ptr<HabitRepository> habits,
                                                 std::shared_ptr<EnergyRepository> energy,
                                                 std::shared_ptr<FocusRepository> focus,
                                                 std::shared_ptr<ClockService> clock)
    : _local(std::move(local)),
      _tasks(std::move(tasks)),
      _habits(std::move(habits)),
      _energy(std::move(energy)),
      _focus(std::move(focus)),
      _clock(std::move(clock))
{
}

DateTime DashboardRepositoryImpl::dayStart(const DateTime &date)
{
    return DateTime::local(date.year(), date.month(), date.day());
}

DateTime DashboardRepositoryImpl::dayEnd(const DateTime &date)
{
    return DateTime::local(date.year(), date.month(), date.day() + 1).subtract(Duration(1));
}

QCoro::Task<DailyDashboard> DashboardRepositoryImpl::getDailyDashboard(DateTime date, QString userId)
{
    QCoro::Task<DailyDashboard> building = build(date, std::move(userId));
    co_return co_await std::move(building);
}

QCoro::Task<DailyDashboard> DashboardRepositoryImpl::refreshDashboard(DateTime date, QString userId)
{
    const std::shared_ptr<DashboardLocalDataSource> local = _local;
    local->clearCache();
    QCoro::Task<DailyDashboard> building = build(date, std::move(userId));
    co_return co_await std::move(building);
}

QCoro::Task<DailyDashboard> DashboardRepositoryImpl::build(DateTime date, QString userId)
{
    // Held across the awaits: the repository may be dropped while a build runs.
    const std::shared_ptr<DashboardLocalDataSource> local = _local;
    const std::shared_ptr<TaskRepository> taskStore = _tasks;
    const std::shared_ptr<HabitRepository> habitStore = _habits;
    const std::shared_ptr<EnergyRepository> energy = _energy;
    const std::shared_ptr<FocusRepository> focus = _focus;
    const std::shared_ptr<ClockService> clock = _clock;

    const DateTime start = dayStart(date);
    const DateTime end = dayEnd(date);

    TaskFilter filter;
    filter.dateRange = DateRange(start, end);
    QCoro::Task<QList<Task>> readingTasks = taskStore->getTasks(filter);
    const QList<Task> tasks = co_await std::move(readingTasks);
    QCoro::Task<QList<Habit>> readingHabits = habitStore->getHabits();
    const QList<Habit> habits = co_await std::move(readingHabits);
    const std::optional<MorningCheckIn> checkIn = energy->getCheckInForDate(userId, date);
    const FocusStatistics statistics = focus->getStatistics(start, end);

    QList<Habit> due;
    for (const Habit &habit : habits) {
        if (habit.schedule().isScheduledOn(date))
            due.append(habit);
    }

    // One read of the day's completions; in date order, so the last of a habit is its entry.
    QHash<QString, HabitCompletion> completions;
    if (!due.isEmpty()) {
        QSet<QString> dueIds;
        for (const Habit &habit : due)
            dueIds.insert(habit.id());
        QCoro::Task<QList<HabitCompletion>> readingCompletions = habitStore->getAllCompletions(start, end);
        const QList<HabitCompletion> day = co_await std::move(readingCompletions);
        for (const HabitCompletion &completion : day) {
            if (dueIds.contains(completion.habitId))
                completions.insert(completion.habitId, completion);
        }
    }

    DashboardProgress progress;
    progress.totalTasks = int(tasks.size());
    for (const Task &task : tasks) {
        if (task.status() == TaskStatus::completed)
            ++progress.completedTasks;
    }
    progress.totalHabits = int(due.size());
    for (const Habit &habit : due) {
        const auto it = completions.constFind(habit.id());
        if (it != completions.cend() && habit.targetValue() <= it->value + 1e-9)
            ++progress.completedHabits;
    }
    progress.focusMinutes = int(std::chrono::duration_cast<std::chrono::minutes>(statistics.totalFocusTime).count());

    DailySummary summary;
    summary.date = start;
    summary.completedTasks = progress.completedTasks;
    summary.totalTasks = progress.totalTasks;
    summary.completedHabits = progress.completedHabits;
    summary.totalHabits = progress.totalHabits;
    summary.focusMinutes = progress.focusMinutes;
    if (checkIn) {
        summary.energyScore = checkIn->energyScore;
        summary.moodScore = checkIn->moodScore;
    }
    local->saveSummary(DashboardMapper::toModel(summary, clock->utcNow()));

    DailyDashboard dashboard;
    for (const DashboardModel &model : local->getRecentSummaries(date))
        dashboard.recentSummaries.append(DashboardMapper::toEntity(model));
    dashboard.date = start;
    dashboard.tasks = tasks;
    dashboard.habits = due;
    dashboard.completions = std::move(completions);
    dashboard.morningCheckIn = checkIn;
    dashboard.progress = progress;
    co_return dashboard;
}

} // namespace vevuvi
