#include "features/analytics/domain/usecases/get_basic_trend_summary.h"

#include "core/datetime/civil_calendar.h"
#include "features/analytics/domain/life_snapshot_builder.h"
#include "features/focus_timer/domain/repositories/focus_repository.h"
#include "features/habit_tracker/domain/repositories/habit_repository.h"
#include "features/tasks/domain/repositories/task_repository.h"

#include <QHash>

#include <chrono>

namespace vevuvi {

namespace {

qint64 civilDay(const DateTime &day)
{
    return civil::daysFromCivil(day.year(), day.month(), day.day());
}

// The civil day number of the time's local calendar day.
qint64 localDay(const DateTime &time)
{
    return civilDay(time.toLocal());
}

} // namespace

GetBasicTrendSummary::GetBasicTrendSummary(std::shared_ptr<TaskRepository> tasks,
                                           std::shared_ptr<HabitRepository> habits,
                                           std::shared_ptr<FocusRepository> focus)
    : _tasks(std::move(tasks)), _habits(std::move(habits)), _focus(std::move(focus))
{
}

QCoro::Task<BasicTrendSummary> GetBasicTrendSummary::call(DateTime day)
{
    const DateTime local = day.toLocal();
    const DateTime today = DateTime::local(local.year(), local.month(), local.day());
    const DateTime start = DateTime::local(today.year(), today.month(), today.day() - 6);
    const DateTime end = LifeSnapshotBuilder::windowEnd(today);

    const std::shared_ptr<TaskRepository> tasksRepository = _tasks;
    const std::shared_ptr<FocusRepository> focusRepository = _focus;
    QCoro::Task<QList<Task>> tasksRead = LifeSnapshotBuilder::_safe(
        [tasksRepository] { return tasksRepository->getTasks(TaskFilter{}); }, QList<Task>{});
    const QList<Task> tasks = co_await std::move(tasksRead);
    QCoro::Task<QList<FocusSession>> focusRead = LifeSnapshotBuilder::_safe(
        [focusRepository, start, end] { return focusRepository->getSessions(start, end); }, QList<FocusSession>{});
    const QList<FocusSession> sessions = co_await std::move(focusRead);
    LifeSnapshotBuilder habitReader(LifeSnapshotRepositories{.habits = _habits});
    QCoro::Task<HabitAnalyticsData> habitsRead = habitReader._loadHabitData(start, end);
    const HabitAnalyticsData habitData = co_await std::move(habitsRead);

    BasicTrendSummary summary{start, today, {}};
    const qint64 firstKey = civilDay(start);
    for (int i = 0; i < 7; ++i)
        summary.days.append(BasicTrendDay{.date = DateTime::local(start.year(), start.month(), start.day() + i)});
    const auto dayAt = [&](qint64 key) -> BasicTrendDay * {
        const qint64 index = key - firstKey;
        return index >= 0 && index < 7 ? &summary.days[index] : nullptr;
    };

    for (const Task &task : tasks) {
        if (task.status() == TaskStatus::cancelled || task.status() == TaskStatus::archived)
            continue;
        const DateTime &when = task.scheduledAt()   ? *task.scheduledAt()
                               : task.dueAt()       ? *task.dueAt()
                               : task.completedAt() ? *task.completedAt()
                                                    : task.createdAt();
        if (BasicTrendDay *d = dayAt(localDay(when))) {
            ++d->tasksPlanned;
            if (task.status() == TaskStatus::completed)
                ++d->tasksCompleted;
        }
    }
    for (const FocusSession &session : sessions) {
        if (session.status != FocusSessionStatus::completed)
            continue;
        if (BasicTrendDay *d = dayAt(localDay(session.startedAt)))
            d->focusMinutes += int(std::chrono::duration_cast<std::chrono::minutes>(session.actualDuration).count());
    }
    QHash<QString, const Habit *> active;
    for (const Habit &habit : habitData.habits) {
        if (habit.isArchived())
            continue;
        active.insert(habit.id(), &habit);
        const qint64 created = localDay(habit.createdAt());
        for (BasicTrendDay &d : summary.days) {
            if (civilDay(d.date) >= created && habit.schedule().isScheduledOn(d.date))
                ++d.habitsScheduled;
        }
    }
    for (const HabitCompletion &completion : habitData.completions) {
        const auto habit = active.constFind(completion.habitId);
        if (habit == active.cend() || completion.value + 1e-9 < (*habit)->targetValue())
            continue;
        if (BasicTrendDay *d = dayAt(civilDay(completion.normalizedDate())))
            ++d->habitCompletions;
    }
    co_return summary;
}

} // namespace vevuvi
