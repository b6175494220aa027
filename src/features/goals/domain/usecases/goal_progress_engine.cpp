/*
 * Works out how far a goal has come, today and on earlier days, from its milestones, tasks, habits
 * and progress entries. GoalProgressEngine::calculate builds one Calculation, whose constructor
 * turns date-times into calendar days and sums the habit counts per day; its const methods then
 * answer for a day or a range without going through the habits again. A day's result merges one
 * ratio per criterion, and today's is set against the planned line to give the route status.
 * Nothing is stored, and the present moment comes in as an argument.
 */
#include "features/goals/domain/usecases/goal_progress_engine.h"

#include "core/datetime/civil_calendar.h"
#include "core/datetime/week_boundary.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace vevuvi {

namespace {

// Slightly below 1, because sums of fractions can miss it: ten times 0.1 adds up to
// 0.9999999999999999 in doubles and should still count as done.
constexpr double doneRatio = 0.999999;

double clamp01(double v)
{
    // std::clamp would hand a NaN through, as comparisons with it are false, so it is turned into
    // 0 first.
    if (std::isnan(v))
        return 0.0;
    return std::clamp(v, 0.0, 1.0);
}

// Halves round away from zero, for negative values too: 0.125 gives 13 and -0.125 gives -13.
int roundedPercent(double ratio)
{
    return int(std::round(ratio * 100.0));
}

// The calendar day of a date-time's own fields (HabitDay::of) from one offset look-up.
HabitDay ownDay(const DateTime &t)
{
    constexpr qint64 usPerDay = 86'400'000'000;
    // Adding the offset turns the instant into wall-clock microseconds. The floor division then
    // keeps moments before 1970 on the right day: -1 falls on day -1, where plain division would
    // give 0.
    const qint64 wall = t.microsecondsSinceEpoch() + t.timeZoneOffset().count();
    const civil::Date d = civil::civilFromDays(civil::floorDiv(wall, usPerDay));
    return {int(d.year), d.month, d.day};
}

// A UTC time is moved to local time first, while another keeps its own fields. At an offset of
// +03:30, 22:30 UTC belongs to the next day.
HabitDay dayOf(const DateTime &t)
{
    return ownDay(t.isUtc() ? t.toLocal() : t);
}

qint64 dayNumber(HabitDay d)
{
    return civil::daysFromCivil(d.year, d.month, d.day);
}

// Whole days with a sign: 0 for the same day, negative when `to` comes before `from`.
qint64 daysBetween(HabitDay from, HabitDay to)
{
    return dayNumber(to) - dayNumber(from);
}

// A task reduced to calendar days. The completion day answers for past days, completedNow only for
// the present status, so the two are kept apart.
struct TaskInput {
    std::optional<HabitDay> date;
    std::optional<HabitDay> completion;
    bool completedNow = false;
    std::optional<QString> milestoneId;
};

// The counts of one day over the habits in use. Planned and completed cover habits scheduled for
// that day; anyDone also counts a habit done on a day off.
struct HabitDayCounts {
    int planned = 0;
    int completed = 0;
    bool anyDone = false;
};

struct Snapshot {
    double result = 0.0;
    QMap<GoalSuccessCriterion, double> criteria;
    QMap<QString, double> milestones;
};

struct Adherence {
    int plannedTasks = 0;
    int completedTasks = 0;
    int plannedHabits = 0;
    int completedHabits = 0;

    double ratio() const
    {
        // Tasks and habit occurrences weigh the same: 2 of 4 tasks and 5 of 6 habits give 7 / 10 =
        // 0.7. Nothing planned gives 0.
        const int planned = plannedTasks + plannedHabits;
        if (planned <= 0)
            return 0.0;
        return clamp01(double(completedTasks + completedHabits) / planned);
    }
};

// The goal's own criteria, or the default for its type if it has none, so that a result can be
// worked out for such a goal too.
QList<GoalSuccessCriterion> effectiveCriteria(const Goal &goal)
{
    if (!goal.successCriteria().isEmpty())
        return goal.successCriteria();
    switch (goal.type()) {
    case GoalType::numeric:
        return {GoalSuccessCriterion::numericTarget};
    case GoalType::habitBased:
        return {GoalSuccessCriterion::habitConsistency};
    case GoalType::milestoneBased:
    case GoalType::hybrid:
        break;
    }
    return {GoalSuccessCriterion::allMilestones};
}

// The decoded inputs of one calculation, with per-day habit counts from `first` to today.
class Calculation {
public:
    // The goal counts from its anchor, which is the start date or, without one, the day it was
    // created. Everything that depends on habits is prepared here once, since the history and the
    // weeks ask for many days.
    Calculation(const Goal &goal, const QList<Task> &tasks, const QList<Habit> &habits,
                const QHash<QString, QList<HabitCompletion>> &completions, const DateTime &now, int lookbackDays)
        : _goal(goal),
          _today(dayOf(now)),
          _anchor(dayOf(goal.startDate().value_or(goal.createdAt()))),
          _criteria(effectiveCriteria(goal))
    {
        for (const Task &t : tasks) {
            // Archived and cancelled tasks are left out altogether, so they count neither as done
            // nor in the totals.
            if (t.status() == TaskStatus::archived || t.status() == TaskStatus::cancelled)
                continue;
            TaskInput in;
            // The scheduled day goes before the due day. A task with neither still counts in the
            // totals, but not in adherence.
            if (t.scheduledAt())
                in.date = dayOf(*t.scheduledAt());
            else if (t.dueAt())
                in.date = dayOf(*t.dueAt());
            // A completed task without a completion time gets the day of its last update,
            // otherwise it would be missing from every past day.
            if (t.completedAt())
                in.completion = dayOf(*t.completedAt());
            else if (t.status() == TaskStatus::completed)
                in.completion = dayOf(t.updatedAt());
            in.completedNow = t.status() == TaskStatus::completed;
            in.milestoneId = t.milestoneId();
            _tasks.push_back(std::move(in));
        }
        for (const Milestone &m : goal.milestones()) {
            int linked = 0;
            for (const TaskInput &t : _tasks)
                linked += t.milestoneId == m.id() ? 1 : 0;
            _milestoneTaskCounts.push_back(linked);
        }

        // The counted days must reach back to the anchor and also cover the longest window. With
        // today as day 100 and a lookback of 40, an anchor on day 30 starts at 30 and one on day
        // 80 starts at 60.
        _first = std::min(_anchor, _today.plusDays(-lookbackDays));
        _firstNumber = dayNumber(_first);
        // Both ends count, so days 60 to 100 make 41 entries. Index 0 is the first day and the
        // last index is today.
        const qint64 span = std::max<qint64>(0, dayNumber(_today) - _firstNumber + 1);
        _habitDays.assign(std::size_t(span), HabitDayCounts{});
        std::vector<std::vector<char>> doneDays;
        QList<const Habit *> active;
        for (const Habit &h : habits) {
            if (h.isArchived())
                continue;
            active.push_back(&h);
            // Only the days counted here matter: those from `first` to today.
            std::vector<char> done(_habitDays.size(), 0);
            const auto found = completions.constFind(h.id());
            if (found != completions.cend()) {
                for (const HabitCompletion &c : *found) {
                    // A record below the habit's target value does not make the day done.
                    if (!meetsTarget(c.value, h.targetValue()))
                        continue;
                    // A completion's date is taken by its own fields, without a change to local
                    // time, so the day it was entered for stays the same.
                    const qint64 i = dayNumber(ownDay(c.date)) - _firstNumber;
                    if (i >= 0 && i < qint64(done.size()))
                        done[std::size_t(i)] = 1;
                }
            }
            doneDays.push_back(std::move(done));
        }
        _hasHabits = !active.isEmpty();
        HabitDay d = _first;
        // The index and the date have to advance together, as the schedule is asked by date and
        // the done marks are read by index.
        for (std::size_t i = 0; i < _habitDays.size(); ++i, d = d.plusDays(1)) {
            HabitDayCounts &counts = _habitDays[i];
            for (qsizetype h = 0; h < active.size(); ++h) {
                const bool done = doneDays[std::size_t(h)][i] != 0;
                counts.anyDone = counts.anyDone || done;
                if (active[h]->schedule().isScheduledOnDay(d)) {
                    ++counts.planned;
                    counts.completed += done ? 1 : 0;
                }
            }
        }
        // Running sums, so a range of days costs two look-ups.
        _sums.assign(_habitDays.size() + 1, RunningSums{});
        // Entry i holds the total before day i, hence the extra entry at the front. Planned counts
        // of 2, 1 and 3 give 0, 2, 3, 6, and the last two days are 6 - 2 = 4.
        for (std::size_t i = 0; i < _habitDays.size(); ++i) {
            const HabitDayCounts &c = _habitDays[i];
            _sums[i + 1] = {_sums[i].planned + c.planned, _sums[i].completed + c.completed,
                            _sums[i].anyDoneDays + (c.anyDone ? 1 : 0)};
        }
        for (const GoalProgressEntry &e : goal.progressEntries())
            _entryDays.push_back(dayOf(e.recordedAt()));
        const QList<Milestone> &milestones = goal.milestones();
        // With the ids a, b, a this gives 2, 1, 2. It matches the map in snapshot, where a later
        // milestone with the same id replaces the earlier one.
        for (qsizetype i = 0; i < milestones.size(); ++i) {
            qsizetype last = i;
            for (qsizetype j = i + 1; j < milestones.size(); ++j)
                if (milestones[j].id() == milestones[i].id())
                    last = j;
            _sameIdLast.push_back(last);
        }
        for (const Milestone &m : goal.milestones())
            _milestoneDoneDays.push_back(m.completedAt() ? std::optional<HabitDay>(dayOf(*m.completedAt()))
                                                         : std::nullopt);
        // A planned line needs both ends; with one of them missing, both stay unset and
        // plannedRatio gives 0.
        if (goal.startDate() && goal.targetDate()) {
            _plannedStart = dayOf(*goal.startDate());
            _plannedEnd = dayOf(*goal.targetDate());
        }
    }

    HabitDay today() const { return _today; }
    HabitDay anchor() const { return _anchor; }
    int activeTaskCount() const { return int(_tasks.size()); }
    int completedTaskCount() const
    {
        return int(std::count_if(_tasks.begin(), _tasks.end(), [](const TaskInput &t) { return t.completedNow; }));
    }

    Snapshot snapshot(HabitDay d) const
    {
        Snapshot s;
        // Before the anchor the goal has made no progress, so a goal that starts in the future
        // reads as 0 today.
        if (d < _anchor) {
            for (GoalSuccessCriterion c : _goal.successCriteria())
                s.criteria.insert(c, 0.0);
            for (const Milestone &m : _goal.milestones())
                s.milestones.insert(m.id(), 0.0);
            return s;
        }
        const std::vector<double> milestones = milestoneRatios(d);
        for (qsizetype i = 0; i < _goal.milestones().size(); ++i)
            s.milestones.insert(_goal.milestones()[i].id(), milestones[std::size_t(i)]);
        // The ratios by criterion are collected through the callback, which lets resultAt run the
        // same calculation without filling a map.
        s.result = resultOf(d, milestones, [&](GoalSuccessCriterion c, double r) { s.criteria.insert(c, r); });
        return s;
    }

    // snapshot(d).result without the ratios by criterion and milestone.
    double resultAt(HabitDay d) const
    {
        if (d < _anchor)
            return 0.0;
        return resultOf(d, milestoneRatios(d), [](GoalSuccessCriterion, double) {});
    }

    double plannedRatio(HabitDay d) const
    {
        if (!_plannedStart || !_plannedEnd)
            return 0.0;
        const HabitDay start = *_plannedStart;
        const HabitDay end = *_plannedEnd;
        // A span without length cannot be divided, so the plan becomes a step: 0 before the end
        // day and 1 from that day on.
        if (end <= start)
            return d < end ? 0.0 : 1.0;
        if (d < start)
            return 0.0;
        if (d >= end)
            return 1.0;
        // The plan rises evenly by days: from 1 March to 11 March, 6 March stands at 5 / 10 = 0.5.
        return clamp01(double(daysBetween(start, d)) / double(daysBetween(start, end)));
    }

    // Counts what was planned in the range, both ends included. A task counts as completed by its
    // present status, whenever it was finished; habitRatio leaves the tasks out.
    Adherence adherence(HabitDay from, HabitDay to, bool withTasks) const
    {
        Adherence a;
        if (to < from)
            return a;
        if (withTasks) {
            for (const TaskInput &t : _tasks) {
                if (!t.date || *t.date < from || to < *t.date)
                    continue;
                ++a.plannedTasks;
                a.completedTasks += t.completedNow ? 1 : 0;
            }
        }
        addHabits(a, from, to);
        return a;
    }

    // Unlike adherence, a task counts as completed here only if it was finished within the same
    // week, so finishing it later does not change an earlier week. Days before the anchor are left
    // out.
    Adherence week(HabitDay start, HabitDay end) const
    {
        Adherence a;
        for (const TaskInput &t : _tasks) {
            if (!t.date || *t.date < _anchor || *t.date < start || end < *t.date)
                continue;
            ++a.plannedTasks;
            a.completedTasks += t.completion && start <= *t.completion && *t.completion <= end ? 1 : 0;
        }
        addHabits(a, std::max(start, _anchor), end);
        return a;
    }

private:
    // The counted days' indexes within [from, to], as a half-open range; empty when none.
    std::pair<qint64, qint64> countedRange(HabitDay from, HabitDay to) const
    {
        const qint64 size = qint64(_habitDays.size());
        // Days outside the counted span are cut off. With a first day of 100 and ten counted days,
        // 103 to 105 gives the indexes 3 up to but not including 6.
        const qint64 begin = std::clamp<qint64>(dayNumber(from) - _firstNumber, 0, size);
        const qint64 end = std::clamp<qint64>(dayNumber(to) - _firstNumber + 1, 0, size);
        return {begin, std::max(begin, end)};
    }

    void addHabits(Adherence &a, HabitDay from, HabitDay to) const
    {
        if (to < from)
            return;
        const auto [begin, end] = countedRange(from, to);
        a.plannedHabits += _sums[std::size_t(end)].planned - _sums[std::size_t(begin)].planned;
        a.completedHabits += _sums[std::size_t(end)].completed - _sums[std::size_t(begin)].completed;
    }

    double milestoneRatio(qsizetype index, HabitDay d) const
    {
        const Milestone &m = _goal.milestones()[index];
        const int linked = _milestoneTaskCounts[std::size_t(index)];
        // Linked tasks decide alone, and the milestone's own status is ignored: one of three
        // finished by that day gives 1/3.
        if (linked > 0) {
            int done = 0;
            for (const TaskInput &t : _tasks)
                done += t.milestoneId == m.id() && t.completion && *t.completion <= d ? 1 : 0;
            return clamp01(double(done) / linked);
        }
        if (const std::optional<HabitDay> &done = _milestoneDoneDays[std::size_t(index)]; done && *done <= d)
            return 1.0;
        // Status and progress carry no date, so they can speak for today only. On an earlier day a
        // milestone without a completion day counts as not done.
        if (d != _today)
            return 0.0;
        // Without linked tasks a milestone is either done or not: a progress of 0.6 gives 0.
        return m.status() == MilestoneStatus::completed || m.progress() >= doneRatio ? 1.0 : 0.0;
    }

    // Each milestone's ratio at `d`, in the goal's order.
    std::vector<double> milestoneRatios(HabitDay d) const
    {
        std::vector<double> ratios;
        ratios.reserve(std::size_t(_goal.milestones().size()));
        for (qsizetype i = 0; i < _goal.milestones().size(); ++i)
            ratios.push_back(milestoneRatio(i, d));
        return ratios;
    }

    // The result at `d` (on or after the anchor) from the milestones' ratios there; `each`
    // hears every criterion's ratio.
    template <typename Each>
    double resultOf(HabitDay d, const std::vector<double> &milestones, Each &&each) const
    {
        int completedByD = 0;
        for (const TaskInput &t : _tasks)
            completedByD += t.completion && *t.completion <= d ? 1 : 0;
        double sum = 0.0;
        double largest = 0.0;
        int count = 0;
        for (GoalSuccessCriterion c : _criteria) {
            double r = 0.0;
            switch (c) {
            case GoalSuccessCriterion::allMilestones:
                // A goal without milestones is measured by its finished tasks instead, so this
                // criterion does not stay at 0 for lack of them.
                r = milestones.empty() ? activityRatio(completedByD) : weightedMilestones(milestones);
                break;
            case GoalSuccessCriterion::numericTarget:
                r = numericRatio(d);
                break;
            case GoalSuccessCriterion::habitConsistency:
                r = habitRatio(d);
                break;
            case GoalSuccessCriterion::activityCount:
                r = activityRatio(completedByD);
                break;
            case GoalSuccessCriterion::manual:
                r = manualRatio(d);
                break;
            }
            each(c, r);
            // The first ratio sets the maximum and later ones can only raise it.
            largest = count == 0 ? r : std::max(largest, r);
            sum += r;
            ++count;
        }
        double result = 0.0;
        // Ratios of 0.2 and 0.8 give 0.8 when one criterion is enough, and their mean of 0.5
        // otherwise.
        if (count > 0)
            result = _goal.criteriaMatchPolicy() == GoalCriteriaMatchPolicy::any ? largest : sum / double(count);
        return clamp01(result);
    }

    // Weights of 3 and 1 with ratios of 1 and 0 give 0.75. If the weights add up to nothing, each
    // milestone counts the same and the result is 0.5. The caller makes sure that the list is not
    // empty, as the last division needs.
    double weightedMilestones(const std::vector<double> &ratios) const
    {
        const QList<Milestone> &milestones = _goal.milestones();
        double total = 0.0;
        for (const Milestone &m : milestones)
            total += m.weight();
        double sum = 0.0;
        for (qsizetype i = 0; i < milestones.size(); ++i) {
            // Milestones that share an id share the last one's ratio.
            const double ratio = ratios[std::size_t(_sameIdLast[std::size_t(i)])];
            sum += ratio * (total > 0.0 ? milestones[i].weight() : 1.0);
        }
        return total > 0.0 ? sum / total : sum / double(milestones.size());
    }

    double activityRatio(int completedByD) const
    {
        // The number of active tasks serves only when no target count is set. A target of 10 with
        // 4 finished gives 0.4, and a set target of 0 gives 0.
        const int divisor = _goal.targetActivityCount().value_or(activeTaskCount());
        if (divisor <= 0)
            return 0.0;
        return clamp01(double(completedByD) / divisor);
    }

    double numericRatio(HabitDay d) const
    {
        if (!_goal.targetValue())
            return 0.0;
        std::optional<double> value;
        const QList<GoalProgressEntry> &entries = _goal.progressEntries();
        // The last fitting entry in the list's order wins, whatever its day, so the result depends
        // on the order in which the goal keeps its entries.
        for (qsizetype i = 0; i < entries.size(); ++i)
            if (entries[i].numericValue() && _entryDays[std::size_t(i)] <= d)
                value = entries[i].numericValue();
        // Without an entry, today uses the goal's current value. An earlier day falls back to the
        // start value, because the current one says nothing about the past.
        const double v = value.value_or(d == _today ? _goal.currentValue() : _goal.startValue());
        const double target = *_goal.targetValue();
        const double start = _goal.startValue();
        // Dividing the signed distances also works for goals that go down: from 90 to 80, a value
        // of 85 gives -5 / -10 = 0.5.
        if (target != start)
            return clamp01((v - start) / (target - start));
        return v == target ? 1.0 : 0.0;
    }

    double manualRatio(HabitDay d) const
    {
        std::optional<double> ratio;
        const QList<GoalProgressEntry> &entries = _goal.progressEntries();
        for (qsizetype i = 0; i < entries.size(); ++i)
            if (entries[i].resultRatio() && _entryDays[std::size_t(i)] <= d)
                ratio = entries[i].resultRatio();
        // An entry that states a ratio goes before the status. Without one, only a completed goal
        // counts as done, and only today, since the status carries no date.
        if (ratio)
            return clamp01(*ratio);
        return d == _today && _goal.status() == GoalStatus::completed ? 1.0 : 0.0;
    }

    double habitRatio(HabitDay d) const
    {
        if (!_hasHabits || d < _anchor)
            return 0.0;
        const double adherenceRatio = adherence(_anchor, d, false).ratio();
        std::optional<double> part;
        // The ratio is measured against the wanted percentage: an adherence of 0.6 with a target
        // of 80 gives 60 / 80 = 0.75.
        if (const auto percent = _goal.targetHabitAdherencePercent())
            part = clamp01(adherenceRatio * 100.0 / *percent);
        if (const auto targetDays = _goal.targetHabitDays()) {
            const auto [begin, end] = countedRange(_anchor, d);
            const int days = _sums[std::size_t(end)].anyDoneDays - _sums[std::size_t(begin)].anyDoneDays;
            const double daysPart = *targetDays > 0 ? clamp01(double(days) / *targetDays) : 0.0;
            // With both targets set, the weaker part decides: 0.75 from the percentage and 10 of
            // 20 days give 0.5. With neither set, the plain adherence is the result.
            part = part ? std::min(*part, daysPart) : daysPart;
        }
        return part.value_or(adherenceRatio);
    }

    // This is a reference, so the goal has to outlive the Calculation. It does in calculate, where
    // the object is a local and the goal is the caller's argument.
    const Goal &_goal;
    HabitDay _today;
    HabitDay _anchor;
    HabitDay _first;
    QList<GoalSuccessCriterion> _criteria;
    std::vector<TaskInput> _tasks;
    std::vector<int> _milestoneTaskCounts;
    std::vector<HabitDayCounts> _habitDays;
    // _sums[i]: the counts of the first i counted days.
    struct RunningSums {
        int planned = 0;
        int completed = 0;
        int anyDoneDays = 0;
    };
    std::vector<RunningSums> _sums;
    qint64 _firstNumber = 0;
    // The days of the goal's progress entries (in their order) and of its milestones'
    // completions, and of its planned span.
    std::vector<HabitDay> _entryDays;
    std::vector<std::optional<HabitDay>> _milestoneDoneDays;
    // For each milestone, the last one with its id.
    std::vector<qsizetype> _sameIdLast;
    std::optional<HabitDay> _plannedStart;
    std::optional<HabitDay> _plannedEnd;
    bool _hasHabits = false;
};

} // namespace

QString goalRouteStatusLabel(GoalRouteStatus status)
{
    switch (status) {
    case GoalRouteStatus::noSchedule:
        return QStringLiteral("بدون برنامه زمانی");
    case GoalRouteStatus::ahead:
        return QStringLiteral("جلوتر از برنامه");
    case GoalRouteStatus::onTrack:
        return QStringLiteral("مطابق برنامه");
    case GoalRouteStatus::behind:
        return QStringLiteral("نیازمند بازتنظیم");
    case GoalRouteStatus::completed:
        break;
    }
    // The completed status leaves the switch and gets this label. The escape is the zero-width
    // non-joiner, which Persian spelling needs between the two parts of the word and which cannot
    // be seen as a plain character.
    return QStringLiteral("تکمیل\u200cشده");
}

int GoalProgress::percentage() const
{
    return roundedPercent(clamp01(resultRatio));
}

int GoalProgress::adherencePercentage() const
{
    return roundedPercent(clamp01(adherenceRatio));
}

int GoalProgress::routeDeltaPercentage() const
{
    // The difference keeps its sign and is not clamped: a result of 0.3 against a plan of 0.5
    // gives -20.
    return roundedPercent(resultRatio - plannedRatio);
}

GoalProgress GoalProgressEngine::calculate(const Goal &goal, const QList<Task> &tasks, const QList<Habit> &habits,
                                           const QHash<QString, QList<HabitCompletion>> &completionsByHabitId,
                                           const DateTime &now, Series series) const
{
    const int weeks = std::max(1, _settings.weeklyPerformanceWeeks);
    // One Calculation serves every window, so it reaches back for the longest. With 4 weeks, the
    // oldest starts at most 27 days ago, which the 35 days taken here cover.
    const int lookback = std::max({_settings.adherenceWindowDays, _settings.historyDays, weeks * 7 + 7});
    const Calculation calc(goal, tasks, habits, completionsByHabitId, now, lookback);
    const HabitDay today = calc.today();
    const HabitDay anchor = calc.anchor();

    GoalProgress p;
    const Snapshot snap = calc.snapshot(today);
    p.resultRatio = snap.result;
    p.criterionRatios = snap.criteria;
    p.milestoneRatios = snap.milestones;
    p.plannedRatio = calc.plannedRatio(today);

    // A goal marked as completed counts as such even with a lower result, and a full result is
    // enough without the mark. This goes before the test for dates, so a finished goal without a
    // schedule is not shown as unscheduled.
    if (goal.status() == GoalStatus::completed || p.resultRatio >= doneRatio) {
        p.routeStatus = GoalRouteStatus::completed;
    } else if (!goal.startDate() || !goal.targetDate()) {
        p.routeStatus = GoalRouteStatus::noSchedule;
    } else {
        const double delta = p.resultRatio - p.plannedRatio;
        // The edges of the tolerance belong to being on track. With a tolerance of 0.1, a delta of
        // 0.15 is ahead, 0.05 is on track and -0.15 is behind.
        p.routeStatus = delta > _settings.routeTolerance     ? GoalRouteStatus::ahead
                        : delta >= -_settings.routeTolerance ? GoalRouteStatus::onTrack
                                                             : GoalRouteStatus::behind;
    }

    // Today is part of the window, hence the minus one: 30 days run from 29 days ago to today. The
    // window never begins before the anchor, so a young goal is not measured on days it did not
    // exist for.
    const Adherence window =
        calc.adherence(std::max(anchor, today.plusDays(-(_settings.adherenceWindowDays - 1))), today, true);
    p.adherenceRatio = window.ratio();
    p.windowPlannedTasks = window.plannedTasks;
    p.windowCompletedTasks = window.completedTasks;
    p.plannedHabitOccurrences = window.plannedHabits;
    p.completedHabitOccurrences = window.completedHabits;
    p.adherenceWindowDays = _settings.adherenceWindowDays;

    const bool withSeries = series == Series::included;
    // One point per day, oldest first. Today's result is already known and is used again; a goal
    // that starts in the future gets no points.
    for (HabitDay d = std::max(anchor, today.plusDays(-(_settings.historyDays - 1))); withSeries && d <= today;
         d = d.plusDays(1))
        p.history.push_back({d.start(), d == today ? p.resultRatio : calc.resultAt(d), calc.plannedRatio(d)});

    const HabitDay week0 = HabitDay::of(WeekBoundary::startOf(now.isUtc() ? now.toLocal() : now));
    for (int n = weeks - 1; withSeries && n >= 0; --n) {
        const HabitDay start = week0.plusDays(-7 * n);
        // The running week ends today, so days still to come do not count as planned and missed.
        const HabitDay end = std::min(start.plusDays(6), today);
        const Adherence a = calc.week(start, end);
        p.weeklyPerformance.push_back(
            {start.start(), a.plannedTasks, a.completedTasks, a.plannedHabits, a.completedHabits});
        // The gain runs from the day before the week to its end: 0.40 to 0.55 gives 0.15. A
        // falling result is shown as 0, and since days before the anchor stand at 0, the first
        // week gets its full gain.
        const double delta = calc.resultAt(end) - calc.resultAt(start.plusDays(-1));
        p.velocity.push_back({start.start(), std::max(0.0, delta)});
    }

    if (goal.targetDate())
        p.daysRemaining = int(daysBetween(today, dayOf(*goal.targetDate())));

    QList<Milestone> ordered = goal.milestones();
    // The stable sort keeps milestones with an equal order in the goal's own sequence, so the
    // choice of the current one does not waver.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const Milestone &a, const Milestone &b) { return a.order() < b.order(); });
    const auto ratioOf = [&](const Milestone &m) {
        const auto it = snap.milestones.constFind(m.id());
        return it != snap.milestones.cend() ? *it : m.progress();
    };
    // A milestone already in progress goes before an earlier one that has not been started. Its
    // ratio is checked as well, because linked tasks may have finished it while the status still
    // says in progress.
    for (const Milestone &m : ordered) {
        if (m.status() == MilestoneStatus::inProgress && ratioOf(m) < doneRatio) {
            p.currentMilestoneId = m.id();
            break;
        }
    }
    // If none is under way, the first unfinished one is current. With all of them done, or none at
    // all, the id stays unset.
    if (!p.currentMilestoneId) {
        for (const Milestone &m : ordered) {
            if (ratioOf(m) < doneRatio) {
                p.currentMilestoneId = m.id();
                break;
            }
        }
    }

    for (double r : snap.milestones)
        p.completedMilestones += r >= doneRatio ? 1 : 0;
    p.totalMilestones = int(goal.milestones().size());
    p.completedTasks = calc.completedTaskCount();
    p.totalTasks = calc.activeTaskCount();
    return p;
}

} // namespace vevuvi
