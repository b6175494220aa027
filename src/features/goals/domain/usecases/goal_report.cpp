/*
 * Gathers a goal's computed numbers and writes one goal out as JSON text.
 * `BuildGoalAdvancedSummary` looks the goal up, waits for its progress, then feeds the goal, that
 * progress and a single clock reading to the forecast and the schedule planner. `ExportGoalReport`
 * waits for that summary first and for the goal's connections second, then lays both out as one
 * tree of `Value` objects that `toJson` prints. Both calls are coroutines that share no state with
 * each other beyond the services they were given, and neither calls an update on the goal
 * repository.
 */
#include "features/goals/domain/usecases/goal_report.h"

#include "core/shared/clock_service.h"
#include "core/shared/json.h"
#include "core/shared/value.h"
#include "features/goals/domain/repositories/goal_repository.h"
#include "features/goals/domain/usecases/calculate_goal_progress.h"
#include "features/goals/domain/usecases/get_goal_connections.h"
#include "features/goals/domain/usecases/goal_use_case_support.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

using namespace goal_use_cases;

namespace {

// The moment is converted to UTC first, so the dates in the report don't depend on the time zone
// of the device that wrote it. A missing date gives an empty `Value` and its key stays in the
// report.
Value time(const std::optional<DateTime> &t)
{
    return t ? Value(t->toUtc().toIso8601String()) : Value();
}

// Keeps "not known" apart from zero: 0 days remaining is written as the number 0, while a missing
// count becomes an empty `Value`.
Value count(std::optional<int> n)
{
    return n ? Value(qint64(*n)) : Value();
}

// Keeps the order and the numbering of the days as the goal or habit holds them. No days gives an
// empty list, not an empty `Value`.
Value weekdays(const QList<int> &days)
{
    ValueList list;
    for (int d : days)
        list.push_back(Value(qint64(d)));
    return Value(list);
}

// Writes an enum as its text name, not its number. Changing a name's text therefore changes the
// exported report.
template <typename E>
Value name(E value)
{
    return Value(enumName(value));
}

} // namespace

// The forecast and the planner are held by value, so a caller can pass a planner with its own
// allocation length and this object keeps a separate copy.
BuildGoalAdvancedSummary::BuildGoalAdvancedSummary(std::shared_ptr<GoalRepository> goals,
                                                   std::shared_ptr<CalculateGoalProgress> progress,
                                                   std::shared_ptr<ClockService> clock, GoalForecastService forecast,
                                                   GoalSchedulePlanner planner)
    : _goals(std::move(goals)),
      _progress(std::move(progress)),
      _clock(std::move(clock)),
      _forecast(forecast),
      _planner(planner)
{
}

// The members needed after the wait are copied into locals first. The coroutine's frame holds
// `goalId` and these copies, but only a pointer to this object, which may be gone by the time the
// call resumes. Code added after the `co_await` should use locals too.
QCoro::Task<GoalAdvancedSummary> BuildGoalAdvancedSummary::call(QString goalId)
{
    const std::shared_ptr<ClockService> clock = _clock;
    const GoalForecastService forecast = _forecast;
    const GoalSchedulePlanner planner = _planner;
    const std::optional<Goal> goal = _goals->getById(goalId);
    // An unknown id ends the call before progress is requested. As this is a coroutine, the
    // exception reaches the caller when it awaits the task.
    if (!goal)
        throwGoalNotFound();
    QCoro::Task<GoalProgress> calculating = _progress->call(goalId);
    GoalAdvancedSummary s;
    s.progress = co_await std::move(calculating);
    // The clock is read once, after the wait, so the forecast and the plan count from the same
    // moment and can't land on different days around midnight.
    const DateTime now = clock->now();
    s.forecast = forecast.calculate(*goal, now, s.progress);
    s.schedulePlan = planner.calculate(*goal, now, s.progress);
    co_return s;
}

ExportGoalReport::ExportGoalReport(std::shared_ptr<GoalRepository> goals,
                                   std::shared_ptr<BuildGoalAdvancedSummary> summary,
                                   std::shared_ptr<GetGoalConnections> connections, std::shared_ptr<ClockService> clock)
    : _goals(std::move(goals)),
      _summary(std::move(summary)),
      _connections(std::move(connections)),
      _clock(std::move(clock))
{
}

// Checks that the goal exists, waits for the summary, then for the connections, and builds the
// report from the two results without further waiting.
QCoro::Task<QString> ExportGoalReport::call(QString goalId)
{
    // Only the services used after the first wait are copied. `_goals` and `_summary` are used
    // before the coroutine can suspend, so they are reached through the object directly.
    const std::shared_ptr<GetGoalConnections> connecting = _connections;
    const std::shared_ptr<ClockService> clock = _clock;
    const std::optional<Goal> found = _goals->getById(goalId);
    if (!found)
        throwGoalNotFound();
    QCoro::Task<GoalAdvancedSummary> summarizing = _summary->call(goalId);
    const GoalAdvancedSummary s = co_await std::move(summarizing);
    QCoro::Task<GoalConnections> reading = connecting->call(goalId);
    const GoalConnections c = co_await std::move(reading);
    // The goal's own fields come from the connections result, as do the linked tasks and habits;
    // `found` serves only the existence check. The references stay valid because `s` and `c` live
    // in the coroutine frame until the report is returned.
    const Goal &g = c.goal;
    const GoalProgress &p = s.progress;
    const GoalForecast &f = s.forecast;
    const GoalSchedulePlan &plan = s.schedulePlan;

    ValueList milestones;
    for (const Milestone &m : g.milestones()) {
        // The ratio computed with the summary wins over the one stored on the milestone. With 0.2
        // stored and 0.5 computed the report says 0.5; if the summary has no entry for this id, it
        // says 0.2.
        const auto ratio = p.milestoneRatios.constFind(m.id());
        milestones.push_back(ValueMap{{u"id"_s, m.id()},
                                      {u"title"_s, m.title()},
                                      {u"status"_s, name(m.status())},
                                      {u"weight"_s, m.weight()},
                                      {u"progress"_s, ratio != p.milestoneRatios.cend() ? *ratio : m.progress()},
                                      {u"startDate"_s, time(m.startDate())},
                                      {u"targetDate"_s, time(m.targetDate())}});
    }
    ValueList tasks;
    for (const Task &t : c.linkedTasks)
        tasks.push_back(ValueMap{{u"id"_s, t.id()},
                                 {u"title"_s, t.title()},
                                 {u"status"_s, name(t.status())},
                                 {u"priority"_s, name(t.priority())},
                                 {u"milestoneId"_s, t.milestoneId()},
                                 {u"scheduledAt"_s, time(t.scheduledAt())},
                                 {u"dueAt"_s, time(t.dueAt())},
                                 {u"deferCount"_s, qint64(t.deferCount())}});
    ValueList habits;
    for (const Habit &h : c.linkedHabits)
        habits.push_back(ValueMap{{u"id"_s, h.id()},
                                  {u"title"_s, h.title()},
                                  {u"milestoneId"_s, h.milestoneId()},
                                  {u"weekdays"_s, weekdays(h.schedule().weekdays())},
                                  {u"targetDaysPerWeek"_s, qint64(h.schedule().targetDaysPerWeek())},
                                  {u"isArchived"_s, h.isArchived()}});
    ValueList reviews;
    for (const GoalWeeklyReview &r : g.weeklyReviews())
        reviews.push_back(ValueMap{{u"weekStart"_s, time(r.weekStart())},
                                   {u"resultRatio"_s, r.resultRatio()},
                                   {u"adherenceRatio"_s, r.adherenceRatio()},
                                   {u"adjustment"_s, name(r.fields().adjustment)},
                                   {u"note"_s, r.fields().note}});
    ValueList history;
    // Change records are written in the order the goal holds them, without sorting. Their metadata
    // is not exported.
    for (const GoalChangeRecord &r : g.changeHistory())
        history.push_back(ValueMap{{u"type"_s, name(r.type())},
                                   {u"occurredAt"_s, time(r.occurredAt())},
                                   {u"title"_s, r.title()},
                                   {u"description"_s, r.description()}});

    // The keys are the format a reader of the export depends on, and `schemaVersion` is a literal
    // that doesn't follow when they change. Ratios are written as fractions, while `requiredPace`
    // uses the unit of its measure: at a `resultRatio` of 0.25 a goal measured in percent has a
    // `remainingAmount` of 75. The planner's day-by-day allocations are left out; only the quotas
    // and the number of active days go in.
    const ValueMap report{
        {u"schemaVersion"_s, qint64(1)},
        {u"generatedAt"_s, time(clock->utcNow())},
        {u"goal"_s, ValueMap{{u"id"_s, g.id()},
                             {u"title"_s, g.title()},
                             {u"description"_s, g.description()},
                             {u"importanceReason"_s, g.importanceReason()},
                             {u"type"_s, name(g.type())},
                             {u"category"_s, name(g.category())},
                             {u"status"_s, name(g.status())},
                             {u"startDate"_s, time(g.startDate())},
                             {u"targetDate"_s, time(g.targetDate())},
                             {u"startValue"_s, g.startValue()},
                             {u"currentValue"_s, g.currentValue()},
                             {u"targetValue"_s, g.targetValue()},
                             {u"unit"_s, g.unit()},
                             {u"activeWeekdays"_s, weekdays(g.activeWeekdays())},
                             {u"preferredSessionMinutes"_s, qint64(g.preferredSessionMinutes())}}},
        {u"summary"_s, ValueMap{{u"resultRatio"_s, p.resultRatio},
                                {u"adherenceRatio"_s, p.adherenceRatio},
                                {u"plannedRatio"_s, p.plannedRatio},
                                {u"routeStatus"_s, name(p.routeStatus)},
                                {u"daysRemaining"_s, count(p.daysRemaining)},
                                {u"completedMilestones"_s, qint64(p.completedMilestones)},
                                {u"totalMilestones"_s, qint64(p.totalMilestones)},
                                {u"completedTasks"_s, qint64(p.completedTasks)},
                                {u"totalTasks"_s, qint64(p.totalTasks)},
                                {u"completedHabitOccurrences"_s, qint64(p.completedHabitOccurrences)},
                                {u"plannedHabitOccurrences"_s, qint64(p.plannedHabitOccurrences)}}},
        {u"forecast"_s, ValueMap{{u"status"_s, name(f.status)},
                                 {u"confidence"_s, name(f.confidence)},
                                 {u"estimatedCompletionDate"_s, time(f.estimatedCompletionDate)},
                                 {u"estimatedDaysRemaining"_s, count(f.estimatedDaysRemaining)},
                                 {u"averageWeeklyProgress"_s, f.averageWeeklyProgress},
                                 {u"sampleWeeks"_s, qint64(f.sampleWeeks)}}},
        {u"requiredPace"_s, ValueMap{{u"status"_s, name(plan.status)},
                                     {u"measure"_s, name(plan.measure)},
                                     {u"measureLabel"_s, plan.measureLabel},
                                     {u"remainingAmount"_s, plan.remainingAmount},
                                     {u"dailyQuota"_s, plan.dailyQuota},
                                     {u"weeklyQuota"_s, plan.weeklyQuota},
                                     {u"activeDaysRemaining"_s, qint64(plan.activeDaysRemaining)}}},
        {u"milestones"_s, Value(milestones)},
        {u"tasks"_s, Value(tasks)},
        {u"habits"_s, Value(habits)},
        {u"weeklyReviews"_s, Value(reviews)},
        {u"changeHistory"_s, Value(history)},
    };
    co_return toJson(Value(report), true);
}

} // namespace vevuvi
