/*
 * Counts tasks, focus minutes and habits per local day over a seven-day window. The longer call
 * works out the window, obtains the three sets of data one after another, reusing loaded ones
 * where it may, and hands them to summarize, which reads no repository. There times are reduced to
 * civil day numbers, and the distance from the first day's number is the index into the result.
 */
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

constexpr qint64 kUsPerDay = 86'400'000'000;

// Takes the date fields as they stand, without a zone conversion. The numbers are consecutive, so
// subtracting two of them counts days even across a clock change.
qint64 civilDay(const DateTime &day)
{
    return civil::daysFromCivil(day.year(), day.month(), day.day());
}

// The civil day number of the time's local calendar day: one zone lookup.
qint64 localDay(const DateTime &time)
{
    const DateTime local = time.toLocal();
    // Adding the offset gives local wall-clock microseconds, and floor division keeps times before
    // 1970 on their own day. 22:00 UTC at +03:30 becomes 01:30 and counts for the next day.
    return civil::floorDiv(local.microsecondsSinceEpoch() + local.timeZoneOffset().count(), kUsPerDay);
}

// Completions of `data` whose date lies in [from, to], in their order.
HabitAnalyticsData completionsWithin(const HabitAnalyticsData &data, const DateTime &from, const DateTime &to)
{
    HabitAnalyticsData within{data.habits, {}};
    for (const HabitCompletion &completion : data.completions) {
        if (!completion.date.isBefore(from) && !completion.date.isAfter(to))
            within.completions.append(completion);
    }
    return within;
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
    // Empty repositories match none of this object's, so the tasks and habits are read afresh.
    QCoro::Task<BasicTrendSummary> summarising =
        call(std::move(day), LifeSnapshotRepositories{}, LifeSnapshotSources{});
    co_return co_await std::move(summarising);
}

QCoro::Task<BasicTrendSummary> GetBasicTrendSummary::call(DateTime day, LifeSnapshotRepositories readFrom,
                                                          LifeSnapshotSources read)
{
    const DateTime local = day.toLocal();
    const DateTime today = DateTime::local(local.year(), local.month(), local.day());
    // Six days back plus today makes seven. Early in a month the day argument falls below 1 and
    // DateTime::local has to carry it: 3 March asks for day −3, which is 25 February in a common
    // year.
    const DateTime start = DateTime::local(today.year(), today.month(), today.day() - 6);
    const DateTime end = LifeSnapshotBuilder::windowEnd(today);

    // The lambdas capture these copies and so hold the repositories across the suspensions. The
    // object itself must still outlive the call, because _habits is read after an await.
    const std::shared_ptr<TaskRepository> tasksRepository = _tasks;
    const std::shared_ptr<FocusRepository> focusRepository = _focus;
    QList<Task> tasks;
    // Reuse requires the very same repository object; the null test stops two missing repositories
    // from passing as a match.
    if (readFrom.tasks && readFrom.tasks == tasksRepository) {
        tasks = read.tasks;
    } else {
        QCoro::Task<QList<Task>> tasksRead = LifeSnapshotBuilder::_safe(
            [tasksRepository] { return tasksRepository->getTasks(TaskFilter{}); }, QList<Task>{});
        tasks = co_await std::move(tasksRead);
    }
    QCoro::Task<QList<FocusSession>> focusRead = LifeSnapshotBuilder::_safe(
        [focusRepository, start, end] { return focusRepository->getSessions(start, end); }, QList<FocusSession>{});
    const QList<FocusSession> sessions = co_await std::move(focusRead);
    HabitAnalyticsData habitData;
    // Habit records were loaded for a window, so both of its ends are checked as well.
    if (readFrom.habits && readFrom.habits == _habits && !read.from.isAfter(start)
        && !LifeSnapshotBuilder::windowEnd(read.to).isBefore(end)) {
        // The loaded window may be wider than the seven days, so it is cut to the range a fresh
        // read would ask for.
        habitData = completionsWithin(read.habitData, start, end);
    } else {
        LifeSnapshotBuilder habitReader(LifeSnapshotRepositories{.habits = _habits});
        QCoro::Task<HabitAnalyticsData> habitsRead = habitReader._loadHabitData(start, end);
        habitData = co_await std::move(habitsRead);
    }
    co_return summarize(start, today, tasks, sessions, habitData);
}

BasicTrendSummary GetBasicTrendSummary::summarize(const DateTime &start, const DateTime &today,
                                                  const QList<Task> &tasks, const QList<FocusSession> &sessions,
                                                  const HabitAnalyticsData &habitData)
{
    BasicTrendSummary summary{start, today, {}};
    const qint64 firstKey = civilDay(start);
    for (int i = 0; i < 7; ++i)
        summary.days.append(BasicTrendDay{.date = DateTime::local(start.year(), start.month(), start.day() + i)});
    // Null for a day outside the seven, which callers must test. The pointer leads into
    // summary.days, so nothing may be appended there while it is in use.
    const auto dayAt = [&](qint64 key) -> BasicTrendDay * {
        const qint64 index = key - firstKey;
        return index >= 0 && index < 7 ? &summary.days[index] : nullptr;
    };
    // No zone is two days off UTC: times beyond these bounds are on none of the seven days.
    const qint64 earliest = start.microsecondsSinceEpoch() - 2 * kUsPerDay;
    const qint64 latest = start.microsecondsSinceEpoch() + 9 * kUsPerDay;
    // Plain integer comparisons, so that tasks far from the window skip the zone lookup in
    // localDay.
    const auto near = [&](const DateTime &time) {
        return time.microsecondsSinceEpoch() >= earliest && time.microsecondsSinceEpoch() <= latest;
    };

    for (const Task &task : tasks) {
        if (task.status() == TaskStatus::cancelled || task.status() == TaskStatus::archived)
            continue;
        // The first date present decides the day: a task scheduled for Monday and completed on
        // Wednesday counts as planned and completed on Monday.
        const DateTime &when = task.scheduledAt()   ? *task.scheduledAt()
                               : task.dueAt()       ? *task.dueAt()
                               : task.completedAt() ? *task.completedAt()
                                                    : task.createdAt();
        if (!near(when))
            continue;
        if (BasicTrendDay *d = dayAt(localDay(when))) {
            ++d->tasksPlanned;
            if (task.status() == TaskStatus::completed)
                ++d->tasksCompleted;
        }
    }
    for (const FocusSession &session : sessions) {
        if (session.status != FocusSessionStatus::completed)
            continue;
        // Each session is cut to whole minutes before it is added: two of 90 seconds make 2, not
        // 3.
        if (BasicTrendDay *d = dayAt(localDay(session.startedAt)))
            d->focusMinutes += int(std::chrono::duration_cast<std::chrono::minutes>(session.actualDuration).count());
    }
    QList<qint64> dayKeys;
    for (const BasicTrendDay &d : std::as_const(summary.days))
        dayKeys.append(civilDay(d.date));
    // The pointers lead into habitData.habits, which must not change while the map is in use.
    // Archived habits are left out, so their completions are ignored below too.
    QHash<QString, const Habit *> active;
    for (const Habit &habit : habitData.habits) {
        if (habit.isArchived())
            continue;
        active.insert(habit.id(), &habit);
        const qint64 created = localDay(habit.createdAt());
        for (qsizetype i = 0; i < summary.days.size(); ++i) {
            BasicTrendDay &d = summary.days[i];
            // A habit is not due before the local day it was created, even if its schedule
            // matches.
            if (dayKeys.at(i) >= created && habit.schedule().isScheduledOn(d.date))
                ++d.habitsScheduled;
        }
    }
    for (const HabitCompletion &completion : habitData.completions) {
        const auto habit = active.constFind(completion.habitId);
        // The tolerance absorbs float noise: 0.1 added eight times is 0.7999999999999999 and still
        // meets a target of 0.8. The end test must come first, since it guards the dereference.
        if (habit == active.cend() || completion.value + 1e-9 < (*habit)->targetValue())
            continue;
        if (BasicTrendDay *d = dayAt(civilDay(completion.normalizedDate())))
            ++d->habitCompletions;
    }
    return summary;
}

} // namespace vevuvi
