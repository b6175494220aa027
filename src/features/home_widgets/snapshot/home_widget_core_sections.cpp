/*
 * Turns records read beforehand into the today, tasks, habits, calendar, focus, goals and notes
 * sections. Nothing is read or stored here; lists are filtered, put in order and cut, and the item
 * functions shape single records. For calendar, focus, goals and notes an absent optional means
 * not read yet and gives "dataReady" false with empty content, while an empty list that was read
 * counts as ready. The today section joins tasks, habits and focus, and there only features that
 * are switched on can hold it back.
 */
#include "features/home_widgets/snapshot/home_widget_core_sections.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

bool isUnarchived(const Task &task)
{
    return task.status() != TaskStatus::archived;
}

// The planned time wins over the due time. Unlike the choice of today's tasks, this does not fall
// back to the creation time, so a task without dates stays recognisable as such when sorting.
std::optional<DateTime> taskTime(const Task &task)
{
    return task.scheduledAt() ? task.scheduledAt() : task.dueAt();
}

Value optionalTime(const std::optional<DateTime> &time)
{
    return time ? Value(*time) : Value();
}

// Cuts but does not sort: callers order the list first, or the limit would drop the wrong tasks.
ValueList taskItems(const QList<Task> &ordered, qsizetype limit)
{
    ValueList items;
    for (qsizetype i = 0; i < ordered.size() && i < limit; ++i)
        items.append(homeWidgetTaskItem(ordered.at(i)));
    return items;
}

ValueList habitItems(const QList<HomeWidgetDueHabit> &due, qsizetype limit)
{
    ValueList items;
    for (qsizetype i = 0; i < due.size() && i < limit; ++i)
        items.append(homeWidgetHabitItem(due.at(i)));
    return items;
}

qint64 completedTasks(const QList<Task> &tasks)
{
    return std::count_if(tasks.begin(), tasks.end(),
                         [](const Task &task) { return task.status() == TaskStatus::completed; });
}

qint64 completedHabits(const QList<HomeWidgetDueHabit> &due)
{
    return std::count_if(due.begin(), due.end(), [](const HomeWidgetDueHabit &each) { return each.completedToday(); });
}

// An empty whole gives 0.0 and no division, so callers may pass the size of an empty list.
double rate(qint64 part, qint64 whole)
{
    return whole > 0 ? std::clamp(double(part) / double(whole), 0.0, 1.0) : 0.0;
}

QList<Task> unarchived(const QList<Task> &tasks)
{
    QList<Task> kept;
    kept.reserve(tasks.size());
    for (const Task &task : tasks) {
        if (isUnarchived(task))
            kept.append(task);
    }
    return kept;
}

} // namespace

QList<Task> homeWidgetTodayTasks(const QList<Task> &tasks, const DayBoundary &day)
{
    QList<Task> today;
    for (const Task &task : tasks) {
        if (!isUnarchived(task))
            continue;
        // Only the first time present decides: a task planned for tomorrow but due today is not in
        // today's list, and one without either time shows on the day it was created.
        const DateTime at =
            task.scheduledAt() ? *task.scheduledAt() : (task.dueAt() ? *task.dueAt() : task.createdAt());
        if (!at.isBefore(day.start()) && at.isBefore(day.endExclusive()))
            today.append(task);
    }
    return today;
}

QList<Task> homeWidgetOrderedTasks(QList<Task> tasks)
{
    // Open tasks come before completed ones, then tasks with a time before those without, then the
    // earlier time; the board order decides only between tasks without a time. So a done task at
    // 08:00, an open one at 10:00 and an open one without a time come out as 10:00, no time, done.
    std::stable_sort(tasks.begin(), tasks.end(), [](const Task &a, const Task &b) {
        const bool aDone = a.status() == TaskStatus::completed;
        const bool bDone = b.status() == TaskStatus::completed;
        if (aDone != bDone)
            return !aDone;
        const std::optional<DateTime> aTime = taskTime(a);
        const std::optional<DateTime> bTime = taskTime(b);
        // Past this test both times are present or both absent, which makes reading bTime below
        // valid whenever aTime is set.
        if (aTime.has_value() != bTime.has_value())
            return aTime.has_value();
        if (aTime)
            return aTime->isBefore(*bTime);
        return a.kanbanOrder() < b.kanbanOrder();
    });
    return tasks;
}

ValueMap homeWidgetTaskItem(const Task &task)
{
    return ValueMap{{u"id"_s, task.id()},
                    {u"title"_s, task.title()},
                    {u"completed"_s, task.status() == TaskStatus::completed},
                    {u"scheduledAt"_s, optionalTime(task.scheduledAt())},
                    {u"dueAt"_s, optionalTime(task.dueAt())}};
}

ValueMap homeWidgetHabitItem(const HomeWidgetDueHabit &due)
{
    return ValueMap{{u"id"_s, due.habit.id()},
                    {u"title"_s, due.habit.title()},
                    {u"targetValue"_s, due.habit.targetValue()},
                    {u"completed"_s, due.completedToday()}};
}

ValueMap homeWidgetTodaySection(const HomeWidgetCoreInputs &inputs)
{
    const bool tasksRead = inputs.tasks.has_value();
    const bool habitsReady = inputs.habitsReady();
    const bool focusRead = inputs.focus.has_value();
    // A feature that is switched off counts as ready, so its missing data does not keep the
    // section waiting.
    const bool ready =
        (!inputs.tasksOn || tasksRead) && (!inputs.habitsOn || habitsReady) && (!inputs.focusOn || focusRead);

    QList<Task> todayTasks;
    if (inputs.tasksOn && tasksRead)
        todayTasks = homeWidgetOrderedTasks(homeWidgetTodayTasks(*inputs.tasks, inputs.today));
    QList<HomeWidgetDueHabit> due;
    if (inputs.habitsOn && habitsReady)
        due = *inputs.dueHabits;
    // Nothing read and nothing done both show as 0 minutes; "dataReady" is what tells them apart.
    const qint64 focusMinutes = inputs.focusOn && focusRead ? inputs.focus->minutes : 0;

    const qint64 doneTasks = completedTasks(todayTasks);
    const qint64 doneHabits = completedHabits(due);
    // The overall rate is the plain average of the parts that take part, each with the same weight
    // however many entries it has. With focus off, 1 of 2 tasks and 3 of 4 habits give (0.5 +
    // 0.75) / 2 = 0.625.
    double rateSum = 0.0;
    int rates = 0;
    // A day without tasks leaves the average alone; counting it as 0 would pull the rate down for
    // nothing to do. Habits follow the same rule.
    if (!todayTasks.isEmpty()) {
        rateSum += rate(doneTasks, todayTasks.size());
        ++rates;
    }
    if (!due.isEmpty()) {
        rateSum += rate(doneHabits, due.size());
        ++rates;
    }
    // Focus takes part as soon as it is read, even at 0 minutes, because its target stands every
    // day. Minutes beyond the target add no more than 1.0, so they cannot make up for open tasks.
    if (inputs.focusOn && focusRead) {
        rateSum += std::clamp(double(focusMinutes) / homeWidgetTargetFocusMinutes, 0.0, 1.0);
        ++rates;
    }

    // The totals cover all of the day's entries, while the two lists stop at five, so a total can
    // be larger than its list. "nextTask" relies on the ordering above, which puts open tasks
    // first.
    return ValueMap{
        {u"date"_s, inputs.today.start()},
        {u"dataReady"_s, ready},
        {u"completedTasks"_s, doneTasks},
        {u"totalTasks"_s, qint64(todayTasks.size())},
        {u"completedHabits"_s, doneHabits},
        {u"totalHabits"_s, qint64(due.size())},
        {u"focusMinutes"_s, focusMinutes},
        {u"targetFocusMinutes"_s, qint64(inputs.focusOn ? homeWidgetTargetFocusMinutes : 0)},
        {u"overallRate"_s, rates > 0 ? rateSum / rates : 0.0},
        {u"nextTask"_s, todayTasks.isEmpty() ? Value() : Value(homeWidgetTaskItem(todayTasks.first()))},
        {u"tasks"_s, taskItems(todayTasks, 5)},
        {u"habits"_s, habitItems(due, 5)},
    };
}

ValueMap homeWidgetTasksSection(const HomeWidgetCoreInputs &inputs)
{
    // Takes in tasks of all days, not just today's; archived ones count neither as done nor in the
    // total.
    const QList<Task> all = inputs.tasks ? unarchived(*inputs.tasks) : QList<Task>{};
    const qint64 done = completedTasks(all);
    // The switch governs only the items: tasks that were read are counted even with the feature
    // off. The list is not shortened, as the limit passed is its own size.
    return ValueMap{
        {u"dataReady"_s, inputs.tasks.has_value()},
        {u"completed"_s, done},
        {u"total"_s, qint64(all.size())},
        {u"rate"_s, rate(done, all.size())},
        {u"items"_s, inputs.tasksOn ? taskItems(homeWidgetOrderedTasks(all), all.size()) : ValueList{}},
    };
}

ValueMap homeWidgetHabitsSection(const HomeWidgetCoreInputs &inputs)
{
    // Counts come from the due habits whenever they are present; the items below also need the
    // feature switched on and its data ready.
    const QList<HomeWidgetDueHabit> due = inputs.dueHabits.value_or(QList<HomeWidgetDueHabit>{});
    const qint64 done = completedHabits(due);
    return ValueMap{
        {u"dataReady"_s, inputs.habitsReady()},
        {u"completed"_s, done},
        {u"total"_s, qint64(due.size())},
        {u"rate"_s, rate(done, due.size())},
        {u"items"_s, inputs.habitsOn && inputs.habitsReady() ? habitItems(due, 6) : ValueList{}},
    };
}

namespace {

constexpr qsizetype kCalendarEventLimit = 6;
constexpr qsizetype kPinnedNoteLimit = 3;

// Drops fractions and never goes below zero: 1.9 seconds give 1, and a phase already past its end
// gives 0 and not a negative rest.
qint64 wholeSeconds(Duration duration)
{
    return std::max<qint64>(0, std::chrono::duration_cast<std::chrono::seconds>(duration).count());
}

// Any one of the three signs is enough, so a milestone at full progress counts as finished even if
// its status was not changed.
bool isFinishedMilestone(const Milestone &milestone)
{
    return milestone.status() == MilestoneStatus::completed || milestone.completedAt().has_value()
           || milestone.progress() >= 1.0;
}

} // namespace

ValueMap homeWidgetEventItem(const CalendarEvent &event)
{
    return ValueMap{{u"id"_s, event.id()},
                    {u"title"_s, event.title()},
                    {u"start"_s, event.start()},
                    {u"end"_s, event.end()},
                    {u"allDay"_s, event.isAllDay()}};
}

ValueMap homeWidgetCalendarSection(const DayBoundary &today, const std::optional<QList<CalendarEvent>> &events)
{
    QList<CalendarEvent> kept;
    if (events) {
        for (const CalendarEvent &event : *events) {
            // Overlap with the day is what counts, not the start, so an event need not begin today
            // to be listed.
            if (event.status() != CalendarEventStatus::cancelled && event.overlaps(today.start(), today.endExclusive()))
                kept.append(event);
        }
    }
    // Sorting comes before the cut to six, so the earliest events are the ones kept; those with
    // the same start keep their incoming order.
    std::stable_sort(kept.begin(), kept.end(),
                     [](const CalendarEvent &a, const CalendarEvent &b) { return a.start().isBefore(b.start()); });
    ValueList items;
    for (qsizetype i = 0; i < kept.size() && i < kCalendarEventLimit; ++i)
        items.append(homeWidgetEventItem(kept.at(i)));
    return ValueMap{{u"date"_s, today.start()}, {u"dataReady"_s, events.has_value()}, {u"events"_s, items}};
}

Value homeWidgetActiveFocusItem(const std::optional<FocusSession> &session, const DateTime &now)
{
    // A session in any other state gives an empty value, the same as no session at all.
    if (!session || (session->status != FocusSessionStatus::active && session->status != FocusSessionStatus::paused))
        return Value();
    return ValueMap{{u"id"_s, session->id},
                    {u"status"_s, enumName(session->status)},
                    {u"sourceLabel"_s, session->sourceLabel ? Value(*session->sourceLabel) : Value()},
                    {u"remainingSeconds"_s, wholeSeconds(session->phaseRemainingAt(now))},
                    {u"phaseDurationSeconds"_s, wholeSeconds(session->phaseDuration())},
                    {u"phase"_s, enumName(session->currentPhase)},
                    {u"round"_s, qint64(session->currentRound)},
                    {u"totalRounds"_s, qint64(session->totalRounds)}};
}

// The active session is passed apart from the day's figures, so it can be shown while those are
// not read yet and "dataReady" is false.
ValueMap homeWidgetFocusSection(const std::optional<HomeWidgetFocusToday> &focus,
                                const std::optional<FocusSession> &active, const DateTime &now)
{
    return ValueMap{{u"dataReady"_s, focus.has_value()},
                    {u"todayMinutes"_s, qint64(focus ? focus->minutes : 0)},
                    {u"completedSessions"_s, qint64(focus ? focus->completedSessions : 0)},
                    {u"active"_s, homeWidgetActiveFocusItem(active, now)}};
}

// The goal to show first: the earlier target date wins, a goal with a date goes before one
// without, and between two without dates the one updated last wins. Equal goals must give false
// both ways, as the search for the smallest element requires.
bool homeWidgetGoalBefore(const Goal &a, const Goal &b)
{
    if (a.targetDate() && b.targetDate())
        return a.targetDate()->isBefore(*b.targetDate());
    if (a.targetDate() || b.targetDate())
        return a.targetDate().has_value();
    return a.updatedAt().isAfter(b.updatedAt());
}

double homeWidgetGoalRate(const Goal &goal)
{
    // Measured from the start value, which also works for goals that count down: from 80 to 70,
    // now at 75, is -5 / -10 = 0.5. A target equal to the start would divide by zero, so such a
    // goal is judged by its milestones.
    if (goal.targetValue() && *goal.targetValue() != goal.startValue())
        return std::clamp((goal.currentValue() - goal.startValue()) / (*goal.targetValue() - goal.startValue()), 0.0,
                          1.0);
    if (!goal.milestones().isEmpty()) {
        // Milestones weigh the same whatever their order: progress of 1.0, 0.5 and 0.0 gives 0.5.
        // A goal with neither a usable target nor milestones stays at 0.0.
        double sum = 0.0;
        for (const Milestone &milestone : goal.milestones())
            sum += milestone.progress();
        return std::clamp(sum / double(goal.milestones().size()), 0.0, 1.0);
    }
    return 0.0;
}

Value homeWidgetNextMilestone(const QList<Milestone> &milestones)
{
    const Milestone *next = nullptr;
    for (const Milestone &milestone : milestones) {
        // The lowest order among the unfinished wins, wherever it stands in the list; with equal
        // orders the first one met stays.
        if (!isFinishedMilestone(milestone) && (!next || milestone.order() < next->order()))
            next = &milestone;
    }
    if (!next)
        return Value();
    return ValueMap{
        {u"id"_s, next->id()}, {u"title"_s, next->title()}, {u"rate"_s, std::clamp(next->progress(), 0.0, 1.0)}};
}

ValueMap homeWidgetGoalItem(const Goal &goal)
{
    return ValueMap{{u"id"_s, goal.id()},
                    {u"title"_s, goal.title()},
                    {u"rate"_s, homeWidgetGoalRate(goal)},
                    {u"targetDate"_s, optionalTime(goal.targetDate())},
                    {u"nextMilestone"_s, homeWidgetNextMilestone(goal.milestones())}};
}

ValueMap homeWidgetGoalsSection(const std::optional<QList<Goal>> &goals)
{
    QList<Goal> active;
    if (goals) {
        for (const Goal &goal : *goals) {
            if (goal.status() == GoalStatus::active)
                active.append(goal);
        }
    }
    // One pass finds the first goal without sorting the rest. For an empty list the result is
    // end(), which must be tested before it is dereferenced, as is done below.
    const auto primary = std::min_element(active.begin(), active.end(), homeWidgetGoalBefore);
    return ValueMap{{u"dataReady"_s, goals.has_value()},
                    {u"activeCount"_s, qint64(active.size())},
                    {u"primary"_s, primary == active.end() ? Value() : Value(homeWidgetGoalItem(*primary))}};
}

ValueMap homeWidgetNotesSection(const std::optional<QList<Note>> &notes)
{
    QList<Note> pinned;
    if (notes) {
        for (const Note &note : *notes) {
            if (note.isPinned() && !note.isArchived())
                pinned.append(note);
        }
    }
    // The notes updated last come first, so they are the ones left after the cut to three.
    std::stable_sort(pinned.begin(), pinned.end(),
                     [](const Note &a, const Note &b) { return a.updatedAt().isAfter(b.updatedAt()); });
    ValueList items;
    for (qsizetype i = 0; i < pinned.size() && i < kPinnedNoteLimit; ++i) {
        const Note &note = pinned.at(i);
        // The trimmed title serves only for the test: a title of nothing but spaces gets the
        // general name, any other is passed on with its spaces.
        const QString title = note.title().trimmed().isEmpty() ? u"یادداشت"_s : note.title();
        // Says only that a preview exists; its text is not put into the document.
        items.append(ValueMap{{u"id"_s, note.id()},
                              {u"title"_s, title},
                              {u"hasPrivatePreview"_s, !note.preview().isEmpty()},
                              {u"updatedAt"_s, note.updatedAt()}});
    }
    return ValueMap{{u"dataReady"_s, notes.has_value()}, {u"pinned"_s, items}};
}

} // namespace vevuvi
