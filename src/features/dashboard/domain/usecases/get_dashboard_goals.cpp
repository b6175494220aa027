/*
 * Turns the active goals into the sorted rows of a dashboard day. build() reads the goals, tasks
 * and habits, groups the linked items by goal and reads the completions of the linked habits.
 * rowFrom() then computes each goal's progress and next action, and overviewOf() fills what is
 * absent with values worked out from the goal alone. The grouped items go back with the rows, so
 * update() and rebuild() can make rows later without another read of the tasks or habits.
 * callPerGoal() reaches the same overviewOf() through separate calls for each goal.
 */
#include "features/dashboard/domain/usecases/get_dashboard_goals.h"

#include "core/extensions/string_x.h"
#include "core/shared/clock_service.h"
#include "features/dashboard/data/repositories/dashboard_repository_impl.h"
#include "features/goals/domain/repositories/goal_repository.h"
#include "features/goals/domain/services/goal_number_text.h"
#include "features/goals/domain/usecases/calculate_goal_progress.h"
#include "features/goals/domain/usecases/get_goal_connections.h"
#include "features/goals/domain/usecases/goal_use_case_support.h"
#include "features/habit_tracker/domain/repositories/habit_repository.h"
#include "features/tasks/data/repositories/task_repository_impl.h"
#include "features/tasks/domain/repositories/task_repository.h"

#include <QDate>

#include <algorithm>
#include <cmath>
#include <exception>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// The result is never empty: stored criteria win, and otherwise the goal's type supplies exactly
// one. Callers rely on this when they take first() without a check.
QList<GoalSuccessCriterion> effectiveCriteria(const Goal &goal)
{
    if (!goal.successCriteria().isEmpty())
        return goal.successCriteria();
    switch (goal.type()) {
    case GoalType::numeric:
        return {GoalSuccessCriterion::numericTarget};
    case GoalType::habitBased:
        return {GoalSuccessCriterion::habitConsistency};
    default:
        return {GoalSuccessCriterion::allMilestones};
    }
}

// A hybrid goal is combined whatever the length of its list. One with no stored criteria gets
// {allMilestones}, a size of 1, and still has the combined texts.
bool isCombined(const Goal &goal, const QList<GoalSuccessCriterion> &criteria)
{
    return goal.type() == GoalType::hybrid || criteria.size() > 1;
}

QString progressSourceTitle(const Goal &goal)
{
    const QList<GoalSuccessCriterion> criteria = effectiveCriteria(goal);
    if (isCombined(goal, criteria))
        return u"چند معیار با هم"_s;
    // One criterion is left here, since a longer list has already returned above.
    switch (criteria.first()) {
    case GoalSuccessCriterion::allMilestones:
        return u"مرحله‌ها و کارها"_s;
    case GoalSuccessCriterion::numericTarget:
        return u"مقدار فعلی"_s;
    case GoalSuccessCriterion::habitConsistency:
        return u"انجام عادت‌ها"_s;
    case GoalSuccessCriterion::activityCount:
        return u"کارهای تکمیل‌شده"_s;
    case GoalSuccessCriterion::manual:
        return u"ثبت دستی"_s;
    }
    // Reached just by a value outside the enumerators. With no default label, a compiler can warn
    // when a new criterion has no case.
    return {};
}

QString manualProgressDetail(const Goal &goal)
{
    const QList<GoalProgressEntry> &entries = goal.progressEntries();
    // Walks from the back, so the last entry in the list that has a ratio wins. The order of the
    // list decides, not a date, and entries without a ratio are skipped.
    for (auto it = entries.crbegin(); it != entries.crend(); ++it) {
        // The ratio is clamped before it is rounded: 0.456 becomes 46 percent and 1.3 becomes 100.
        if (const std::optional<double> &ratio = it->resultRatio())
            return u"آخرین ثبت: "_s
                   + StringX::toPersianDigits(QString::number(qRound(std::clamp(*ratio, 0.0, 1.0) * 100))) + u"٪"_s;
    }
    return u"هنوز پیشرفت دستی ثبت نشده"_s;
}

// Gives no text when the figures for it are absent: the milestone, habit and activity texts need
// the progress, the numeric one needs a target value. The combined, numeric and manual texts come
// from the goal alone, so they show even when the progress could not be calculated.
std::optional<QString> progressDetail(const Goal &goal, const std::optional<GoalProgress> &progress)
{
    const QList<GoalSuccessCriterion> criteria = effectiveCriteria(goal);
    if (isCombined(goal, criteria))
        return goal.criteriaMatchPolicy() == GoalCriteriaMatchPolicy::any
                   ? u"درصد نهایی از قوی‌ترین معیار فعال"_s
                   : u"درصد نهایی از میانگین معیارهای فعال"_s;
    switch (criteria.first()) {
    case GoalSuccessCriterion::allMilestones:
        if (!progress)
            return std::nullopt;
        // With no milestones the tasks are counted instead: 0 milestones and 3 of 5 tasks
        // completed gives the text for 3 of 5 tasks.
        if (progress->totalMilestones < 1)
            return StringX::toPersianDigits(
                u"%1 از %2 کار انجام‌شده"_s.arg(progress->completedTasks).arg(progress->totalTasks));
        return StringX::toPersianDigits(
            u"%1 از %2 مرحله کامل"_s.arg(progress->completedMilestones).arg(progress->totalMilestones));
    case GoalSuccessCriterion::numericTarget: {
        if (!goal.targetValue())
            return std::nullopt;
        QString text = goalValueText(goal.currentValue()) + u" از "_s + goalValueText(*goal.targetValue());
        // Trimmed before the test, so a unit made of blanks adds no trailing space to the text.
        const QString unit = goal.unit().trimmed();
        if (!unit.isEmpty())
            text += u' ' + unit;
        return text;
    }
    case GoalSuccessCriterion::habitConsistency:
        if (!progress)
            return std::nullopt;
        return StringX::toPersianDigits(
            u"%1 انجام در %2 روز اخیر"_s.arg(progress->completedHabitOccurrences).arg(progress->adherenceWindowDays));
    case GoalSuccessCriterion::activityCount:
        if (!progress)
            return std::nullopt;
        // The goal's own activity target comes before the number of tasks. With 4 completed and 9
        // in total, a target of 6 gives 4 of 6, and no target gives 4 of 9.
        return StringX::toPersianDigits(u"%1 از %2 کار انجام‌شده"_s.arg(progress->completedTasks)
                                            .arg(goal.targetActivityCount().value_or(progress->totalTasks)));
    case GoalSuccessCriterion::manual:
        return manualProgressDetail(goal);
    }
    return std::nullopt;
}

double fallbackProgress(const Goal &goal)
{
    // The strict comparison keeps the divisor above zero; a target equal to or below the start
    // goes on to the milestones. From 10 to 40 with a current value of 25 the result is 15 / 30 =
    // 0.5, and a current value of 5 is clamped from below zero to 0.
    if (goal.targetValue() && goal.startValue() < *goal.targetValue())
        return std::clamp((goal.currentValue() - goal.startValue()) / (*goal.targetValue() - goal.startValue()), 0.0,
                          1.0);
    // Also guards the division by the number of milestones below.
    if (goal.milestones().isEmpty())
        return 0.0;
    // The plain mean, in which each milestone weighs the same: 1.0, 0.5 and 0.0 give 0.5.
    double sum = 0.0;
    for (const Milestone &m : goal.milestones())
        sum += m.progress();
    return std::clamp(sum / double(goal.milestones().size()), 0.0, 1.0);
}

// The first open milestone in progress wins, even over an earlier one that has not begun. With
// order 1 not started and order 2 in progress, the title is that of order 2; with none in progress
// it is that of order 1. No open milestone gives no title.
std::optional<QString> fallbackMilestoneTitle(const Goal &goal)
{
    QList<Milestone> open;
    for (const Milestone &m : goal.milestones()) {
        if (!m.isDone())
            open.append(m);
    }
    if (open.isEmpty())
        return std::nullopt;
    // Stable, so milestones with the same order keep their sequence in the goal.
    std::stable_sort(open.begin(), open.end(),
                     [](const Milestone &a, const Milestone &b) { return a.order() < b.order(); });
    for (const Milestone &m : open) {
        if (m.status() == MilestoneStatus::inProgress)
            return m.title();
    }
    return open.first().title();
}

// Calendar days between the two local dates, so a clock change in between loses no day.
std::optional<int> fallbackDaysRemaining(const Goal &goal, const DateTime &date)
{
    if (!goal.targetDate())
        return std::nullopt;
    const DateTime target = goal.targetDate()->toLocal();
    const DateTime day = date.toLocal();
    // Zero on the target day and negative after it: seen from 10 March, a target of 7 March gives
    // -3.
    return int(QDate(day.year(), day.month(), day.day()).daysTo(QDate(target.year(), target.month(), target.day())));
}

// Smaller comes first: 0 for an action with no time or one due by the end of the day, 1 for a
// later one, 3 for no action. An action left from yesterday is not after dayEnd, so it also ranks
// 0. Only the relation between the numbers matters, so the gap at 2 has no effect.
int actionPriority(const DashboardGoalOverview &row, const DateTime &dayEnd)
{
    if (!row.nextAction)
        return 3;
    const std::optional<DateTime> &at = row.nextAction->scheduledAt;
    return !at || !at->toLocal().isAfter(dayEnd) ? 0 : 1;
}

// Smaller comes first, so goals that are behind lead and completed ones close the list.
int routeRank(GoalRouteStatus status)
{
    switch (status) {
    case GoalRouteStatus::behind:
        return 0;
    case GoalRouteStatus::onTrack:
        return 1;
    case GoalRouteStatus::ahead:
        return 2;
    case GoalRouteStatus::noSchedule:
        return 3;
    case GoalRouteStatus::completed:
        return 4;
    }
    // A value outside the enumerators ranks like noSchedule.
    return 3;
}

// A goal's linked tasks in the order of a read of every task (the box's key order, then the
// board order), and its linked habits in key order.
QList<Task> linkedTasks(const DashboardGoalItems &items, const QString &goalId)
{
    const auto found = items.tasksByGoal.constFind(goalId);
    if (found == items.tasksByGoal.cend())
        return {};
    return TaskRepositoryImpl::applyFilter(found->values(), goal_use_cases::allTasks());
}

QList<Habit> linkedHabits(const DashboardGoalItems &items, const QString &goalId)
{
    // value() yields an empty group for a goal that has none, so the list is then empty.
    return items.habitsByGoal.value(goalId).values();
}

// One row from the goal's linked items; without their completions the row has its fallbacks.
DashboardGoalOverview rowFrom(const CalculateGoalProgress *progressOf, const GetGoalConnections *connectionsOf,
                              const Goal &goal, const DashboardGoalItems &items,
                              const std::optional<QHash<QString, QList<HabitCompletion>>> &completions,
                              const DateTime &date)
{
    std::optional<GoalProgress> progress;
    std::optional<GoalNextAction> nextAction;
    // An unset optional means the reads failed; a set but empty one means they succeeded and no
    // habit is linked. Progress and next action are still computed in the second case.
    if (completions) {
        const QList<Task> tasks = linkedTasks(items, goal.id());
        const QList<Habit> habits = linkedHabits(items, goal.id());
        // A goal whose progress cannot be calculated shows its fallbacks.
        try {
            if (progressOf)
                progress = progressOf->calculateFrom(goal, tasks, habits, *completions);
        } catch (const std::exception &) {
        }
        if (connectionsOf)
            nextAction = connectionsOf->nextActionFrom(goal, tasks, habits, *completions);
    }
    return GetDashboardGoals::overviewOf(goal, progress, nextAction, date);
}

} // namespace

GetDashboardGoals::GetDashboardGoals(std::shared_ptr<GoalRepository> goals,
                                     std::shared_ptr<CalculateGoalProgress> progress,
                                     std::shared_ptr<GetGoalConnections> connections,
                                     std::shared_ptr<TaskRepository> tasks, std::shared_ptr<HabitRepository> habits,
                                     std::shared_ptr<ClockService> clock)
    : _goals(std::move(goals)),
      _progress(std::move(progress)),
      _connections(std::move(connections)),
      _tasks(std::move(tasks)),
      _habits(std::move(habits)),
      _clock(std::move(clock))
{
}

DateTime GetDashboardGoals::today() const
{
    // The time is read once and then split, so year, month and day belong to the same instant even
    // when midnight passes during the call.
    const DateTime now = (_clock ? _clock->now() : DateTime::now()).toLocal();
    return DateTime::local(now.year(), now.month(), now.day());
}

// A failed read gives no value, while a read that finds no active goal gives an empty list. The
// read is synchronous, so a coroutine calling this does not suspend here.
std::optional<QList<Goal>> GetDashboardGoals::activeGoals()
{
    QList<Goal> goals;
    try {
        goals = _goals->getGoals(false);
    } catch (const std::exception &) {
        return std::nullopt;
    }
    QList<Goal> active;
    for (const Goal &goal : goals) {
        if (goal.status() == GoalStatus::active)
            active.append(goal);
    }
    return active;
}

// Fields that depend on the progress take its value when it is there and a fallback from the goal
// otherwise. The date is used just for the fallback count of remaining days.
DashboardGoalOverview GetDashboardGoals::overviewOf(const Goal &goal, const std::optional<GoalProgress> &progress,
                                                    const std::optional<GoalNextAction> &nextAction,
                                                    const DateTime &date)
{
    DashboardGoalOverview row;
    row.goalId = goal.id();
    row.title = goal.title();
    // The progress names the milestone first and the next action second. An id that finds no
    // milestone in the goal ends in the fallback title, as does having no id.
    std::optional<QString> milestoneId = progress ? progress->currentMilestoneId : std::nullopt;
    if (!milestoneId && nextAction)
        milestoneId = nextAction->milestoneId;
    std::optional<Milestone> milestone = milestoneId ? goal.milestoneById(*milestoneId) : std::nullopt;
    row.milestoneTitle = milestone ? std::optional<QString>(milestone->title()) : fallbackMilestoneTitle(goal);
    row.progress = progress ? progress->resultRatio : fallbackProgress(goal);
    row.progressSourceTitle = progressSourceTitle(goal);
    row.progressDetail = progressDetail(goal, progress);
    row.routeStatus = progress ? progress->routeStatus : GoalRouteStatus::noSchedule;
    row.daysRemaining = progress ? progress->daysRemaining : fallbackDaysRemaining(goal, date);
    row.targetDate = goal.targetDate();
    row.nextAction = nextAction;
    return row;
}

void GetDashboardGoals::sortRows(QList<DashboardGoalOverview> &rows, const DateTime &date)
{
    const DateTime end = DashboardRepositoryImpl::dayEnd(date.toLocal());
    // Each key decides only when those before it are equal. A completed goal with an action due
    // today (priority 0) therefore stands above one that is behind but has no action (priority 3).
    std::stable_sort(rows.begin(), rows.end(), [&](const DashboardGoalOverview &a, const DashboardGoalOverview &b) {
        const int pa = actionPriority(a, end);
        const int pb = actionPriority(b, end);
        if (pa != pb)
            return pa < pb;
        const int ra = routeRank(a.routeStatus);
        const int rb = routeRank(b.routeStatus);
        if (ra != rb)
            return ra < rb;
        // Goals with a target date come before those without. Past this test both have a date or
        // neither has, which is what allows b.targetDate to be dereferenced below.
        if (a.targetDate.has_value() != b.targetDate.has_value())
            return a.targetDate.has_value();
        if (a.targetDate && !a.targetDate->isAtSameMomentAs(*b.targetDate))
            return a.targetDate->isBefore(*b.targetDate);
        // QString's operator< compares code units, so titles follow their Unicode values and not a
        // locale's alphabet.
        return a.title < b.title;
    });
}

QCoro::Task<DashboardGoalRows> GetDashboardGoals::build(DateTime date)
{
    // Held across the awaits: the use case may go while a call runs.
    const std::shared_ptr<CalculateGoalProgress> progressOf = _progress;
    const std::shared_ptr<GetGoalConnections> connectionsOf = _connections;
    const std::shared_ptr<TaskRepository> taskStore = _tasks;
    const std::shared_ptr<HabitRepository> habitStore = _habits;
    DashboardGoalRows built;
    // A failed goal read and an absence of active goals both end here, with no rows and null
    // items.
    const std::optional<QList<Goal>> goals = activeGoals();
    if (!goals || goals->isEmpty())
        co_return built;

    auto items = std::make_shared<DashboardGoalItems>();
    // Taken before the reads: if midnight passes while they run, the items carry the earlier day
    // and no longer match today().
    items->builtOn = today();
    std::optional<Completions> completions;
    try {
        if (taskStore) {
            QCoro::Task<QList<Task>> reading = taskStore->getTasks(goal_use_cases::allTasks());
            for (const Task &task : co_await std::move(reading)) {
                if (task.goalId()) {
                    // Two indexes are filled together: goal to items for building rows, and item
                    // to goal for finding the goal from an item's id alone. Tasks and habits
                    // without a goal enter neither.
                    items->tasksByGoal[*task.goalId()].insert(task.id(), task);
                    items->goalOfTask.insert(task.id(), *task.goalId());
                }
            }
        }
        if (habitStore) {
            QCoro::Task<QList<Habit>> reading = habitStore->getHabits(true);
            for (const Habit &habit : co_await std::move(reading)) {
                if (habit.goalId()) {
                    items->habitsByGoal[*habit.goalId()].insert(habit.id(), habit);
                    items->goalOfHabit.insert(habit.id(), *habit.goalId());
                }
            }
        }
        // Has to follow the grouping of the habits, because completionsOf() takes the habit ids
        // from habitsByGoal.
        QCoro::Task<Completions> reading = completionsOf(habitStore, *goals, items);
        completions = co_await std::move(reading);
    } catch (const std::exception &) {
        // Items filled in part are dropped, so no later update starts from an incomplete set. The
        // completions are assigned last in the block, so they are still unset here and the rows
        // get their fallbacks.
        items.reset();
    }

    // Gives rowFrom() something to refer to after a failure; with the completions unset it does
    // not look inside.
    const DashboardGoalItems none;
    built.rows.reserve(goals->size());
    for (const Goal &goal : *goals)
        built.rows.append(
            rowFrom(progressOf.get(), connectionsOf.get(), goal, items ? *items : none, completions, date));
    sortRows(built.rows, date);
    built.items = std::move(items);
    co_return built;
}

QCoro::Task<QList<DashboardGoalOverview>> GetDashboardGoals::call(DateTime date)
{
    QCoro::Task<DashboardGoalRows> building = build(date);
    co_return (co_await std::move(building)).rows;
}

// The parameters are taken by value, so the coroutine's frame owns them while it is suspended. A
// read that throws ends the whole call, and the caller is left without completions for any of the
// goals passed in.
QCoro::Task<GetDashboardGoals::Completions>
GetDashboardGoals::completionsOf(std::shared_ptr<HabitRepository> habitStore, QList<Goal> goals,
                                 std::shared_ptr<const DashboardGoalItems> items)
{
    Completions completions;
    // An empty map that is present, not a failure: progress and next action are still computed,
    // with no completions.
    if (!habitStore)
        co_return completions;
    for (const Goal &goal : goals) {
        const auto linked = items->habitsByGoal.constFind(goal.id());
        if (linked == items->habitsByGoal.cend())
            continue;
        for (auto it = linked->cbegin(); it != linked->cend(); ++it) {
            // The result is keyed by habit, so an id met under a second goal is not read again.
            if (completions.contains(it.key()))
                continue;
            QCoro::Task<QList<HabitCompletion>> reading = habitStore->getCompletions(it.key());
            completions.insert(it.key(), co_await std::move(reading));
        }
    }
    co_return completions;
}

// Progress and next action fail apart from each other: when one call throws, the other's result
// still reaches the row.
QCoro::Task<DashboardGoalOverview> GetDashboardGoals::rowOf(std::shared_ptr<CalculateGoalProgress> progressOf,
                                                            std::shared_ptr<GetGoalConnections> connectionsOf,
                                                            Goal goal, DateTime date)
{
    std::optional<GoalProgress> progress;
    try {
        QCoro::Task<GoalProgress> reading = progressOf->call(goal.id());
        progress = co_await std::move(reading);
    } catch (const std::exception &) {
    }
    std::optional<GoalNextAction> nextAction;
    try {
        QCoro::Task<GoalConnections> reading = connectionsOf->call(goal.id());
        nextAction = (co_await std::move(reading)).nextAction;
    } catch (const std::exception &) {
    }
    co_return overviewOf(goal, progress, nextAction, date);
}

QCoro::Task<QList<DashboardGoalOverview>> GetDashboardGoals::callPerGoal(DateTime date)
{
    const std::shared_ptr<CalculateGoalProgress> progressOf = _progress;
    const std::shared_ptr<GetGoalConnections> connectionsOf = _connections;
    const std::optional<QList<Goal>> goals = activeGoals();
    if (!goals || goals->isEmpty())
        co_return {};
    QList<DashboardGoalOverview> rows;
    // Each goal is awaited before the next begins, with two calls for each: 5 active goals make 10
    // calls in sequence.
    for (const Goal &goal : *goals) {
        QCoro::Task<DashboardGoalOverview> building = rowOf(progressOf, connectionsOf, goal, date);
        rows.append(co_await std::move(building));
    }
    sortRows(rows, date);
    co_return rows;
}

QCoro::Task<QList<DashboardGoalOverview>> GetDashboardGoals::update(QList<DashboardGoalOverview> rows,
                                                                    QSet<QString> goalIds,
                                                                    std::shared_ptr<const DashboardGoalItems> items,
                                                                    DateTime date)
{
    const std::shared_ptr<GoalRepository> goalStore = _goals;
    const std::shared_ptr<CalculateGoalProgress> progressOf = _progress;
    const std::shared_ptr<GetGoalConnections> connectionsOf = _connections;
    const std::shared_ptr<HabitRepository> habitStore = _habits;
    // Nothing was touched, so the rows go back as they came, with no read and no new sort.
    if (goalIds.isEmpty())
        co_return rows;
    // All named rows go first, and those still active are appended again below. Replacing, adding
    // and dropping a row thus share one path: a goal that is not appended is dropped.
    rows.removeIf([&](const DashboardGoalOverview &row) { return goalIds.contains(row.goalId); });
    // QSet has no fixed order, so the appended rows get their places from the sort at the end.
    for (const QString &id : std::as_const(goalIds)) {
        std::optional<Goal> goal;
        try {
            goal = goalStore->getById(id);
        } catch (const std::exception &) {
        }
        if (!goal || goal->status() != GoalStatus::active)
            continue;
        // Declared and read for one goal at a time, so a failed read gives the fallbacks to this
        // row alone. In build() and rebuild() one failure affects every row.
        std::optional<Completions> completions;
        try {
            QCoro::Task<Completions> reading = completionsOf(habitStore, {*goal}, items);
            completions = co_await std::move(reading);
        } catch (const std::exception &) {
        }
        rows.append(rowFrom(progressOf.get(), connectionsOf.get(), *goal, *items, completions, date));
    }
    sortRows(rows, date);
    co_return rows;
}

// The items must not be null, as they are dereferenced for each row. They are only read, so the
// caller can go on using the same ones.
QCoro::Task<QList<DashboardGoalOverview>> GetDashboardGoals::rebuild(std::shared_ptr<const DashboardGoalItems> items,
                                                                     DateTime date)
{
    const std::shared_ptr<CalculateGoalProgress> progressOf = _progress;
    const std::shared_ptr<GetGoalConnections> connectionsOf = _connections;
    const std::shared_ptr<HabitRepository> habitStore = _habits;
    QList<DashboardGoalOverview> rows;
    const std::optional<QList<Goal>> goals = activeGoals();
    if (!goals || goals->isEmpty())
        co_return rows;
    std::optional<Completions> completions;
    try {
        QCoro::Task<Completions> reading = completionsOf(habitStore, *goals, items);
        completions = co_await std::move(reading);
    } catch (const std::exception &) {
    }
    rows.reserve(goals->size());
    for (const Goal &goal : *goals)
        rows.append(rowFrom(progressOf.get(), connectionsOf.get(), goal, *items, completions, date));
    sortRows(rows, date);
    co_return rows;
}

} // namespace vevuvi
