/*
 * Builds a day's dashboard from the task, habit, energy and focus stores, and keeps its summary in
 * the local cache. A full build reads the stores one after another, narrows the habits to those
 * due, fetches their completions and hands the result to a summarising step that counts, saves and
 * reads back the recent days. Applying changes takes a held day, reads again just the parts the
 * changes name and ends in the same step. The coroutines copy the shared pointers they need before
 * the first await, so they do not touch the repository object afterwards.
 */
#include "features/dashboard/data/repositories/dashboard_repository_impl.h"

#include "core/shared/clock_service.h"
#include "features/dashboard/data/datasources/dashboard_local_data_source.h"
#include "features/dashboard/data/models/dashboard_model.h"
#include "features/energy_map/domain/repositories/energy_repository.h"
#include "features/focus_timer/domain/repositories/focus_repository.h"
#include "features/habit_tracker/domain/repositories/habit_repository.h"
#include "features/tasks/domain/repositories/task_repository.h"

#include "features/tasks/data/repositories/task_repository_impl.h"

#include <QSet>

#include <algorithm>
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
    // Stepping by calendar day rather than by 24 hours stays right on days a clock change makes 23
    // or 25 hours long. On 31 January this asks for day 32, which DateTime::local has to carry
    // over to 1 February.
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
    // Cleared before the build, because the build saves this day's summary; clearing afterwards
    // would delete it.
    local->clearCache();
    QCoro::Task<DailyDashboard> building = build(date, std::move(userId));
    co_return co_await std::move(building);
}

namespace {

QList<Habit> dueOn(const QList<Habit> &habits, const DateTime &date)
{
    QList<Habit> due;
    for (const Habit &habit : habits) {
        if (habit.schedule().isScheduledOn(date))
            due.append(habit);
    }
    return due;
}

// The due habits' completions of the day; in date order, so the last of a habit is its entry.
QCoro::Task<QHash<QString, HabitCompletion>> dayCompletions(std::shared_ptr<HabitRepository> habitStore,
                                                            QList<Habit> due, DateTime start, DateTime end)
{
    QHash<QString, HabitCompletion> completions;
    if (due.isEmpty())
        co_return completions;
    QStringList dueIds;
    dueIds.reserve(due.size());
    for (const Habit &habit : due)
        dueIds.append(habit.id());
    QCoro::Task<QList<HabitCompletion>> readingCompletions = habitStore->getCompletionsOnDay(dueIds, start);
    const QList<HabitCompletion> day = co_await std::move(readingCompletions);
    for (const HabitCompletion &completion : day) {
        // Both ends of the day are included: a completion at exactly start or end is kept.
        if (completion.date.isBefore(start) || completion.date.isAfter(end))
            continue;
        completions.insert(completion.habitId, completion);
    }
    co_return completions;
}

DashboardProgress progressOf(const DailyDashboard &day, int focusMinutes)
{
    DashboardProgress progress;
    progress.totalTasks = int(day.tasks.size());
    for (const Task &task : day.tasks) {
        if (task.status() == TaskStatus::completed)
            ++progress.completedTasks;
    }
    progress.totalHabits = int(day.habits.size());
    for (const Habit &habit : day.habits) {
        const auto it = day.completions.constFind(habit.id());
        // The small margin absorbs floating-point error: ten additions of 0.1 give
        // 0.9999999999999999, which still meets a target of 1. A due habit without an entry counts
        // in the total but not as completed.
        if (it != day.completions.cend() && habit.targetValue() <= it->value + 1e-9)
            ++progress.completedHabits;
    }
    progress.focusMinutes = focusMinutes;
    return progress;
}

// Counts the day, rewrites its cached summary and reads the recent ones back.
void summarise(DailyDashboard &day, DashboardLocalDataSource &local, const ClockService &clock, int focusMinutes)
{
    day.progress = progressOf(day, focusMinutes);
    DailySummary summary;
    summary.date = day.date;
    summary.completedTasks = day.progress.completedTasks;
    summary.totalTasks = day.progress.totalTasks;
    summary.completedHabits = day.progress.completedHabits;
    summary.totalHabits = day.progress.totalHabits;
    summary.focusMinutes = day.progress.focusMinutes;
    // Without a check-in both scores stay empty, not zero.
    if (day.morningCheckIn) {
        summary.energyScore = day.morningCheckIn->energyScore;
        summary.moodScore = day.morningCheckIn->moodScore;
    }
    // Saved before the recent summaries are read, so this day's new numbers can be among them.
    local.saveSummary(DashboardMapper::toModel(summary, clock.utcNow()));
    // An applied change passes in a day that already has this list; without clearing, the new
    // entries would pile up behind the old ones.
    day.recentSummaries.clear();
    for (const DashboardModel &model : local.getRecentSummaries(day.date))
        day.recentSummaries.append(DashboardMapper::toEntity(model));
}

} // namespace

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

    DailyDashboard dashboard;
    dashboard.date = start;
    dashboard.tasks = tasks;
    // Completions are looked up for these habits alone, so the list must be set before the lookup
    // below.
    dashboard.habits = dueOn(habits, date);
    QCoro::Task<QHash<QString, HabitCompletion>> readingCompletions =
        dayCompletions(habitStore, dashboard.habits, start, end);
    dashboard.completions = co_await std::move(readingCompletions);
    dashboard.morningCheckIn = checkIn;
    // Whole minutes, rounded down: 25 min 59 s counts as 25.
    summarise(dashboard, *local, *clock,
              int(std::chrono::duration_cast<std::chrono::minutes>(statistics.totalFocusTime).count()));
    co_return dashboard;
}

// Brings a held day up to date without a full build. Goal ids are not looked at here, and the user
// id goes unused since the check-in is not read again.
QCoro::Task<DailyDashboard> DashboardRepositoryImpl::applyChanges(DailyDashboard day, DashboardChanges changes,
                                                                  QString userId)
{
    (void)userId;
    const std::shared_ptr<DashboardLocalDataSource> local = _local;
    const std::shared_ptr<TaskRepository> taskStore = _tasks;
    const std::shared_ptr<HabitRepository> habitStore = _habits;
    const std::shared_ptr<ClockService> clock = _clock;

    const DateTime start = dayStart(day.date);
    const DateTime end = dayEnd(day.date);

    if (!changes.taskIds.isEmpty()) {
        TaskFilter filter;
        filter.dateRange = DateRange(start, end);
        QList<Task> tasks = day.tasks;
        for (const QString &id : std::as_const(changes.taskIds)) {
            QCoro::Task<std::optional<Task>> reading = taskStore->getTaskById(id);
            const std::optional<Task> fresh = co_await std::move(reading);
            // A single task goes through a filter of the same date range as the whole list, so
            // both agree on what belongs to the day. A task that is gone has no fresh record and
            // counts as not shown.
            const bool shown = fresh && !TaskRepositoryImpl::applyFilter({*fresh}, filter).isEmpty();
            const auto held = std::find_if(tasks.begin(), tasks.end(), [&](const Task &t) { return t.id() == id; });
            // Four cases: held and shown is replaced, held but gone or moved to another day is
            // dropped, new to the day is appended, and a task that is neither held nor shown is
            // ignored.
            if (held != tasks.end()) {
                if (shown)
                    *held = *fresh;
                else
                    tasks.erase(held);
            } else if (shown) {
                tasks.append(*fresh);
            }
        }
        day.tasks = TaskRepositoryImpl::applyFilter(tasks, filter);
    }
    if (!changes.habitIds.isEmpty()) {
        QCoro::Task<QList<Habit>> readingHabits = habitStore->getHabits();
        // Whether a habit is due can change with its schedule, so the list is read again as a
        // whole instead of patched by id.
        day.habits = dueOn(co_await std::move(readingHabits), day.date);
    }
    // A changed habit can join or leave the due list, so the completions are read again even when
    // none of them changed.
    if (!changes.habitIds.isEmpty() || !changes.completionIds.isEmpty()) {
        QCoro::Task<QHash<QString, HabitCompletion>> readingCompletions =
            dayCompletions(habitStore, day.habits, start, end);
        day.completions = co_await std::move(readingCompletions);
    }
    // As a refresh: the other days' cached summaries go.
    local->clearCache();
    // Focus time is not read again; the held minutes are passed by value, before the step
    // overwrites the progress they come from.
    summarise(day, *local, *clock, day.progress.focusMinutes);
    co_return day;
}

} // namespace vevuvi
