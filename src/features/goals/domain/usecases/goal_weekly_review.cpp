/*
 * Sums up a goal's current week, derives advice from it and stores the user's weekly review.
 * `BuildGoalWeeklyReviewSummary` collects progress, tasks, habits and recent completions, and
 * passes them to `buildInsights`, which works on those values alone. `SubmitGoalWeeklyReview`
 * takes the goal's write gate, checks the request, waits for that summary, reads the goal again
 * and saves the review with its history record in one update. The gate is released before open
 * work may be spread anew, so the review is already stored when that step runs.
 */
#include "features/goals/domain/usecases/goal_weekly_review.h"

#include "core/datetime/civil_calendar.h"
#include "core/datetime/week_boundary.h"
#include "core/errors/app_exception.h"
#include "core/extensions/string_x.h"
#include "core/shared/clock_service.h"
#include "core/shared/uuid_service.h"
#include "features/goals/domain/repositories/goal_repository.h"
#include "features/goals/domain/services/goal_number_text.h"
#include "features/goals/domain/usecases/calculate_goal_progress.h"
#include "features/goals/domain/usecases/goal_use_case_support.h"
#include "features/goals/domain/usecases/redistribute_goal_tasks.h"
#include "features/habit_tracker/domain/repositories/habit_repository.h"
#include "features/tasks/domain/repositories/task_repository.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {

using namespace goal_use_cases;

namespace {

// UTC moments are turned into local time first; otherwise something done shortly after local
// midnight could count for the neighbouring day.
HabitDay dayOf(const DateTime &t)
{
    return HabitDay::of(t.isUtc() ? t.toLocal() : t);
}

// Counts calendar days, not hours, so a day of 23 or 25 hours at a clock change still counts as
// one. The result is negative when `to` is earlier: from 30 January to 2 February gives 3, the
// other way round -3.
qint64 daysBetween(HabitDay from, HabitDay to)
{
    return civil::daysFromCivil(to.year, to.month, to.day) - civil::daysFromCivil(from.year, from.month, from.day);
}

QString number(qint64 n)
{
    return StringX::toPersianDigits(QString::number(n));
}

bool isOpen(const Task &t)
{
    return t.status() != TaskStatus::completed && t.status() != TaskStatus::cancelled
           && t.status() != TaskStatus::archived;
}

// Both ends belong to the window, and a missing moment is never inside it.
bool inWindow(const std::optional<DateTime> &t, HabitDay from, HabitDay to)
{
    if (!t)
        return false;
    const HabitDay d = dayOf(*t);
    return from <= d && d <= to;
}

// Expects `tasks` and `habits` already narrowed to this goal, and `completions` to reach back at
// least 14 days including today. The rules are independent, so several can fire at once. Goal-wide
// insights have a fixed id, while those about one item append the item's id, which keeps them
// apart and the same from one run to the next.
QList<GoalInsight> buildInsights(const Goal &goal, const GoalProgress &progress, const QList<Task> &tasks,
                                 const QList<Habit> &habits, const QHash<QString, QList<HabitCompletion>> &completions,
                                 HabitDay today)
{
    QList<GoalInsight> insights;
    const bool active = goal.status() == GoalStatus::active;
    const bool anyOpenTask = std::any_of(tasks.begin(), tasks.end(), isOpen);
    // Holds pointers into `habits`, which stays unchanged for the whole call.
    QList<const Habit *> activeHabits;
    for (const Habit &h : habits)
        if (!h.isArchived())
            activeHabits.push_back(&h);

    if (active && !anyOpenTask && activeHabits.isEmpty())
        insights.push_back({u"no-action"_s, GoalInsightType::noAction, GoalInsightSeverity::attention,
                            u"این هدف اقدام بعدی ندارد"_s,
                            u"برای اینکه هدف از حالت کلی خارج شود، یک کار یا عادت فعال به آن متصل کن."_s,
                            GoalInsightRecommendation::createAction, std::nullopt, std::nullopt});
    // A negative delta means behind the plan, and exactly -10 already counts. The text shows the
    // size without the sign, so -15 reads as 15 percent.
    if (active && progress.hasSchedule() && progress.routeDeltaPercentage() <= -10)
        insights.push_back(
            {u"behind-schedule"_s, GoalInsightType::behindSchedule, GoalInsightSeverity::attention,
             u"پیشرفت از برنامه عقب‌تر است"_s,
             u"پیشرفت واقعی "_s + number(std::abs(progress.routeDeltaPercentage()))
                 + u"٪ کمتر از مسیر برنامه‌ریزی‌شده است. بهتر است حجم هفته بعد بازبینی شود."_s,
             GoalInsightRecommendation::rebalancePlan, std::nullopt, std::nullopt});
    for (const Milestone &m : goal.milestones()) {
        if (!m.targetDate())
            continue;
        // A milestone without a computed ratio counts as not started.
        const double ratio = progress.milestoneRatios.value(m.id(), 0.0);
        const qint64 d = daysBetween(today, dayOf(*m.targetDate()));
        // At risk means under half done with at most seven days left. A ratio of 0.3 with 5 days
        // left is reported; 0.5 with 1 day left or 0.3 with 8 days left is not. Passed deadlines
        // have a negative `d` and get through too, with their own wording below.
        if (ratio >= 0.5 || d > 7)
            continue;
        const QString when = d < 0    ? number(-d) + u" روز از مهلت آن گذشته"_s
                             : d == 0 ? u"مهلت آن امروز است"_s
                                      : number(d) + u" روز تا مهلت آن مانده"_s;
        insights.push_back(
            {u"milestone-risk:"_s + m.id(), GoalInsightType::milestoneAtRisk, GoalInsightSeverity::attention,
             u"مرحله «"_s + m.title() + u"» در معرض تأخیر است"_s,
             when + u" و پیشرفت مرحله "_s + number(qint64(std::round(ratio * 100.0)))
                 + u"٪ است. کارهای باقی‌مانده این مرحله را مرور کن."_s,
             GoalInsightRecommendation::reviewMilestone, m.id(), m.id()});
    }
    // Today is included, so going back 13 days makes a window of 14.
    const HabitDay from = today.plusDays(-13);
    for (const Habit *h : activeHabits) {
        // Collects days rather than completions, so two entries on one day count once. Entries
        // below the habit's target don't count.
        QSet<int> doneDays;
        for (const HabitCompletion &c : completions.value(h->id()))
            if (meetsTarget(c.value, h->targetValue()))
                doneDays.insert(c.day().key());
        int due = 0;
        int done = 0;
        for (HabitDay d = from; d <= today; d = d.plusDays(1)) {
            if (!h->schedule().isScheduledOnDay(d))
                continue;
            ++due;
            done += doneDays.contains(d.key()) ? 1 : 0;
        }
        // Fewer than four scheduled days are too few to judge. With 10 due and 5 done, 5 is below
        // 6 and the habit is reported at 50 percent; with 6 done it is not.
        if (due < 4 || double(done) >= 0.6 * double(due))
            continue;
        insights.push_back(
            {u"hard-habit:"_s + h->id(), GoalInsightType::hardHabit, GoalInsightSeverity::suggestion,
             u"عادت «"_s + h->title() + u"» شاید بیش‌ازحد سخت باشد"_s,
             u"پایبندی ۱۴ روز اخیر "_s + number(qint64(std::round(double(done) * 100.0 / due)))
                 + u"٪ بوده است. کاهش دفعات یا استفاده از نسخه حداقلی می‌تواند مسیر را پایدارتر کند."_s,
             GoalInsightRecommendation::simplifyHabit, h->id(), h->milestoneId()});
    }
    for (const Task &t : tasks) {
        if (!isOpen(t) || t.deferCount() < 3)
            continue;
        insights.push_back(
            {u"deferred-task:"_s + t.id(), GoalInsightType::deferredTask, GoalInsightSeverity::suggestion,
             u"کار «"_s + t.title() + u"» چند بار عقب افتاده"_s,
             u"این کار "_s + number(t.deferCount())
                 + u" بار به تعویق افتاده است. خردکردن، سبک‌سازی یا حذف آگاهانه آن را بررسی کن."_s,
             GoalInsightRecommendation::decomposeTask, t.id(), t.milestoneId()});
    }
    const HabitDay recentFrom = today.plusDays(-6);
    const HabitDay anchor = dayOf(goal.startDate().value_or(goal.createdAt()));
    // The goal must have started, or been created if it has no start date, at least six days
    // before today. A newer goal has not yet had a full seven-day window in which to show
    // progress.
    if (active && progress.resultRatio < 0.999999 && anchor <= recentFrom) {
        bool recent = false;
        for (const GoalProgressEntry &e : goal.progressEntries())
            recent = recent || inWindow(e.recordedAt(), recentFrom, today);
        for (const Milestone &m : goal.milestones())
            recent = recent || inWindow(m.completedAt(), recentFrom, today);
        for (const Task &t : tasks) {
            // A completed task without a completion time is dated by its last update, so it can
            // still count as recent progress.
            const std::optional<DateTime> at = t.completedAt()                       ? t.completedAt()
                                               : t.status() == TaskStatus::completed ? std::optional(t.updatedAt())
                                                                                     : std::nullopt;
            recent = recent || inWindow(at, recentFrom, today);
        }
        // Goes through all of the goal's habits, archived ones included, unlike the adherence rule
        // above: a target met this week is progress even if the habit was archived since.
        for (const Habit &h : habits)
            for (const HabitCompletion &c : completions.value(h.id()))
                recent = recent || (meetsTarget(c.value, h.targetValue()) && inWindow(c.date, recentFrom, today));
        if (!recent)
            insights.push_back(
                {u"no-recent-progress"_s, GoalInsightType::noRecentProgress, GoalInsightSeverity::suggestion,
                 u"هفت روز است پیشرفتی ثبت نشده"_s,
                 u"یک مرور کوتاه انجام بده تا مشخص شود هدف نیاز به اقدام، ثبت پیشرفت یا تنظیم دوباره دارد."_s,
                 GoalInsightRecommendation::recordProgress, std::nullopt, std::nullopt});
    }
    // Compares enum values, so the declaration order of severities and types decides the display
    // order, with the greater severity first. The stable sort keeps equal ones as they were added,
    // for example milestones in the goal's order.
    std::stable_sort(insights.begin(), insights.end(), [](const GoalInsight &a, const GoalInsight &b) {
        if (a.severity != b.severity)
            return a.severity > b.severity;
        return a.type < b.type;
    });
    return insights;
}

[[noreturn]] void refuse(const QString &message)
{
    throw ValidationException(message);
}

} // namespace

// Tasks and habit occurrences weigh the same: 3 of 4 tasks and 3 of 6 occurrences give 6 / 10 =
// 0.6. With nothing planned the result is 0, which also avoids dividing by zero, and doing more
// than planned stops at 1.
double GoalWeeklyReviewSummary::currentWeekAdherenceRatio() const
{
    const int planned = plannedTasks + plannedHabitOccurrences;
    if (planned <= 0)
        return 0.0;
    return std::clamp(double(completedTasks + completedHabitOccurrences) / planned, 0.0, 1.0);
}

int GoalWeeklyReviewSummary::currentWeekAdherencePercentage() const
{
    return int(std::round(currentWeekAdherenceRatio() * 100.0));
}

// Not clamped, so a week that lost ground stays negative: -0.05 gives -5.
int GoalWeeklyReviewSummary::progressDeltaPercentage() const
{
    return int(std::round(progressDelta * 100.0));
}

BuildGoalWeeklyReviewSummary::BuildGoalWeeklyReviewSummary(std::shared_ptr<GoalRepository> goals,
                                                           std::shared_ptr<TaskRepository> tasks,
                                                           std::shared_ptr<HabitRepository> habits,
                                                           std::shared_ptr<CalculateGoalProgress> progress,
                                                           std::shared_ptr<ClockService> clock)
    : _goals(std::move(goals)),
      _tasks(std::move(tasks)),
      _habits(std::move(habits)),
      _progress(std::move(progress)),
      _clock(std::move(clock))
{
}

// Services needed after the first wait are copied into locals, as this object may not outlive the
// suspended call. The goal is a snapshot taken at the start, and the summary is built on it.
QCoro::Task<GoalWeeklyReviewSummary> BuildGoalWeeklyReviewSummary::call(QString goalId)
{
    const std::shared_ptr<TaskRepository> taskStore = _tasks;
    const std::shared_ptr<HabitRepository> habitStore = _habits;
    const std::shared_ptr<CalculateGoalProgress> calculate = _progress;
    const std::optional<Goal> goal = _goals->getById(goalId);
    if (!goal)
        throwGoalNotFound();
    // Fixed before the first wait, so the week, the completion window and the insights agree on
    // the day even if midnight passes meanwhile.
    const HabitDay today = dayOf(_clock->now());
    GoalWeeklyReviewSummary s;
    const HabitDay weekStart = HabitDay::of(WeekBoundary::startOf(today.start()));
    s.weekStart = weekStart.start();
    // The start of the week's seventh day, not its last moment.
    s.weekEnd = weekStart.plusDays(6).start();

    QCoro::Task<GoalProgress> calculating = calculate->call(goalId);
    s.progress = co_await std::move(calculating);
    QCoro::Task<QList<Task>> readingTasks = taskStore->getTasks(allTasks());
    QList<Task> tasks = co_await std::move(readingTasks);
    // The filter from `allTasks` names no goal, so other goals' tasks are dropped here. A task
    // linked to no goal goes too, since a missing id never equals this one.
    tasks.removeIf([&](const Task &t) { return t.goalId() != goal->id(); });
    QCoro::Task<QList<Habit>> readingHabits = habitStore->getHabits(true);
    QList<Habit> habits = co_await std::move(readingHabits);
    habits.removeIf([&](const Habit &h) { return h.goalId() != goal->id(); });
    QHash<QString, QList<HabitCompletion>> completions;
    for (const Habit &h : habits) {
        // The same 14 days that the habit rule in `buildInsights` walks through. Widening that
        // rule alone would make the added days look missed.
        QCoro::Task<QList<HabitCompletion>> reading =
            habitStore->getCompletions(h.id(), today.plusDays(-13).start(), today.lastMoment());
        completions.insert(h.id(), co_await std::move(reading));
    }

    s.insights = buildInsights(*goal, s.progress, tasks, habits, completions, today);
    for (const GoalWeeklyReview &r : goal->weeklyReviews()) {
        if (dayOf(r.weekStart()) == weekStart) {
            s.currentReview = r;
            break;
        }
    }
    // If no entry matches this week, the counts keep their initial values.
    for (const GoalWeeklyPerformance &w : s.progress.weeklyPerformance) {
        if (dayOf(w.weekStart) == weekStart) {
            s.plannedTasks = w.plannedTasks;
            s.completedTasks = w.completedTasks;
            s.plannedHabitOccurrences = w.plannedHabitOccurrences;
            s.completedHabitOccurrences = w.completedHabitOccurrences;
        }
    }
    for (const GoalVelocityPoint &v : s.progress.velocity)
        if (dayOf(v.weekStart) == weekStart)
            s.progressDelta = v.progressDelta;
    co_return s;
}

SubmitGoalWeeklyReview::SubmitGoalWeeklyReview(std::shared_ptr<GoalRepository> goals,
                                               std::shared_ptr<BuildGoalWeeklyReviewSummary> summary,
                                               std::shared_ptr<UuidService> uuid, std::shared_ptr<ClockService> clock,
                                               std::shared_ptr<RedistributeGoalTasks> redistribute)
    : _goals(std::move(goals)),
      _summary(std::move(summary)),
      _uuid(std::move(uuid)),
      _clock(std::move(clock)),
      _redistribute(std::move(redistribute))
{
}

// Saves the review for the current week, replacing an earlier one, and returns the goal as stored
// or, if its tasks were spread anew, as that step returns it.
QCoro::Task<Goal> SubmitGoalWeeklyReview::call(SubmitGoalWeeklyReviewInput input)
{
    const std::shared_ptr<GoalRepository> goals = _goals;
    const std::shared_ptr<BuildGoalWeeklyReviewSummary> summarize = _summary;
    const std::shared_ptr<UuidService> uuid = _uuid;
    const std::shared_ptr<ClockService> clock = _clock;
    const std::shared_ptr<RedistributeGoalTasks> redistribute = _redistribute;

    // Acquired before the first read and held until the update, so writers that use the same gate
    // for this goal wait until the review is saved.
    QCoro::Task<GoalWriteGate::Lock> locking = goals->writeGate().acquire({input.goalId});
    GoalWriteGate::Lock lock = co_await std::move(locking);
    const std::optional<Goal> found = goals->getById(input.goalId);
    if (!found)
        throwGoalNotFound();
    if (found->status() == GoalStatus::completed || found->status() == GoalStatus::abandoned
        || found->status() == GoalStatus::archived)
        refuse(u"برای هدف پایان‌یافته نمی‌توان مرور هفتگی ثبت کرد."_s);
    const DateTime now = clock->now();
    const HabitDay today = dayOf(now);
    // Cut down to the start of the local day. The review records it whatever the adjustment, but
    // it is checked and applied to the goal only for `changeDeadline`.
    const std::optional<DateTime> proposed =
        input.proposedTargetDate ? std::optional(dayOf(*input.proposedTargetDate).start()) : std::nullopt;
    if (input.adjustment == GoalReviewAdjustment::changeDeadline) {
        if (!proposed)
            refuse(u"برای تغییر مهلت، تاریخ جدید را انتخاب کن."_s);
        // Compares whole days, so today is still accepted as a deadline.
        if (dayOf(*proposed) < today)
            refuse(u"مهلت جدید نمی‌تواند در گذشته باشد."_s);
        if (found->startDate() && dayOf(*proposed) < dayOf(*found->startDate()))
            refuse(u"مهلت جدید نمی‌تواند قبل از تاریخ شروع باشد."_s);
    }

    QCoro::Task<GoalWeeklyReviewSummary> summarizing = summarize->call(input.goalId);
    const GoalWeeklyReviewSummary s = co_await std::move(summarizing);
    // The summary read the goal again; write over what is stored now.
    const std::optional<Goal> goal = goals->getById(input.goalId);
    // Checked a second time because the goal may have been removed while the summary was awaited.
    if (!goal)
        throwGoalNotFound();
    // A second review in the same week keeps the id of the first.
    const GoalWeeklyReview review({.id = s.currentReview ? s.currentReview->id() : uuid->generateSortable(),
                                   .goalId = goal->id(),
                                   .weekStart = s.weekStart,
                                   .weekEnd = s.weekEnd,
                                   .reviewedAt = now,
                                   .resultRatio = s.progress.resultRatio,
                                   .adherenceRatio = s.currentWeekAdherenceRatio(),
                                   .plannedRatio = s.progress.plannedRatio,
                                   .progressDelta = s.progressDelta,
                                   .completedTasks = s.completedTasks,
                                   .plannedTasks = s.plannedTasks,
                                   .completedHabitOccurrences = s.completedHabitOccurrences,
                                   .plannedHabitOccurrences = s.plannedHabitOccurrences,
                                   .currentMilestoneId = s.progress.currentMilestoneId,
                                   .adjustment = input.adjustment,
                                   .proposedTargetDate = proposed,
                                   .note = input.note.trimmed()});
    // Drops what was stored for this week before adding the new review, so the week ends up with
    // one entry, and then restores the order by week.
    QList<GoalWeeklyReview> reviews;
    const HabitDay weekStart = dayOf(s.weekStart);
    for (const GoalWeeklyReview &r : goal->weeklyReviews())
        if (dayOf(r.weekStart()) != weekStart)
            reviews.push_back(r);
    reviews.push_back(review);
    std::stable_sort(reviews.begin(), reviews.end(), [](const GoalWeeklyReview &a, const GoalWeeklyReview &b) {
        return a.weekStart().isBefore(b.weekStart());
    });
    QList<GoalChangeRecord> history = goal->changeHistory();
    // History only grows: submitting twice in one week leaves one review but two history records.
    history.append(GoalChangeRecord(uuid->generateSortable(), now, u"مرور هفتگی ثبت شد"_s,
                                    GoalChangeType::weeklyReviewed, input.note.trimmed(),
                                    {{u"adjustment"_s, enumName(input.adjustment)},
                                     {u"resultRatio"_s, goalMetadataNumber(review.resultRatio())},
                                     {u"adherenceRatio"_s, goalMetadataNumber(review.adherenceRatio())}}));
    GoalPatch patch;
    if (input.adjustment == GoalReviewAdjustment::pause)
        patch.status = GoalStatus::paused;
    // `proposed` is certain to hold a date here, because the check above refused `changeDeadline`
    // without one.
    if (input.adjustment == GoalReviewAdjustment::changeDeadline)
        patch.targetDate = *proposed;
    patch.weeklyReviews = reviews;
    patch.changeHistory = history;
    patch.updatedAt = now;
    // Counts on from the goal as read after the wait, not from `found`, which may be out of date
    // by now.
    patch.revision = goal->revision() + 1;
    const Goal stored = goals->update(goal->copyWith(patch));
    lock.release();

    const GoalReviewAdjustment a = input.adjustment;
    const bool spreads = a == GoalReviewAdjustment::lighten || a == GoalReviewAdjustment::intensify
                         || a == GoalReviewAdjustment::changeDeadline;
    // Tasks are spread only if the stored goal asks for it, has a deadline and the adjustment
    // changes the load or the date. Testing `stored` means a deadline set by this very review
    // counts.
    if (!stored.autoRedistribute() || !stored.targetDate() || !spreads)
        co_return stored;
    try {
        QCoro::Task<RedistributeGoalTasksResult> running = redistribute->call(stored.id(), a);
        const RedistributeGoalTasksResult result = co_await std::move(running);
        co_return result.goal;
    } catch (const ValidationException &) {
        // The review is already saved, so a refusal to spread the tasks doesn't fail the call; the
        // goal is returned as stored. Other exceptions still reach the caller, with the review
        // kept.
        co_return stored;
    }
}

} // namespace vevuvi
