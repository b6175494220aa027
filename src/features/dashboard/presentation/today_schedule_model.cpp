/*
 * Builds the day's schedule from events, tasks, habits and education entries, and picks from it
 * what the now card and the panel of unscheduled items show. Timed records go through
 * `buildTodayScheduleItems`; tasks and habits without a time of day go to the two unscheduled
 * lists, by matching tests, so for one day a record lands in one place at most. The sorted items
 * then feed the marker index and `todayNowAndNext`, which rely on that order. Days are passed as
 * local midnight, as `todayScheduleDay` gives it. Nothing is kept between calls.
 */
#include "features/dashboard/presentation/today_schedule_model.h"

#include "core/datetime/time_formatter.h"
#include "core/extensions/display_text.h"
#include "core/extensions/string_x.h"
#include "features/education/domain/education_timeline.h"

#include <QHash>

#include <algorithm>
#include <chrono>

namespace vevuvi {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// Compares the fields as they stand without converting, so both times must already be local.
bool sameDay(const DateTime &a, const DateTime &b)
{
    return a.year() == b.year() && a.month() == b.month() && a.day() == b.day();
}

// The local calendar day of `day`'s own fields, as the instants it spans: whether a time falls
// on it costs two comparisons instead of a conversion to local fields.
struct LocalDay {
    explicit LocalDay(const DateTime &day)
        : start(DateTime::local(day.year(), day.month(), day.day())), end(nextMidnight(start))
    {
    }
    // Whether the local date of `time` is this day.
    bool holds(const DateTime &time) const noexcept { return !time.isBefore(start) && time.isBefore(end); }

    // `end` is computed from `start`, and members are initialised in the order of declaration, so
    // `start` must stay first.
    DateTime start;
    DateTime end;

private:
    // A day can last 23 or 25 hours when the clocks change, so adding 24 could miss the next date.
    // 36 hours after midnight is 13:00 or 11:00 of the next day in those cases, and its date then
    // gives the midnight.
    static DateTime nextMidnight(const DateTime &midnight)
    {
        // Within the next day however long the day is.
        const DateTime later = midnight.add(std::chrono::hours(36));
        return DateTime::local(later.year(), later.month(), later.day());
    }
};

// Tasks in these states appear neither in the schedule nor among the unscheduled ones.
bool isClosedOff(TaskStatus status)
{
    return status == TaskStatus::cancelled || status == TaskStatus::archived;
}

// There is no default case, so a compiler that checks switches can point out a kind added later.
// Review leaves the switch and shares the final return.
CalendarDayItemType educationItemType(EducationTimelineEntryKind kind)
{
    switch (kind) {
    case EducationTimelineEntryKind::assignment:
        return CalendarDayItemType::educationAssignment;
    case EducationTimelineEntryKind::exam:
        return CalendarDayItemType::educationExam;
    case EducationTimelineEntryKind::classSession:
        return CalendarDayItemType::educationClass;
    case EducationTimelineEntryKind::studyPlan:
        return CalendarDayItemType::educationStudyPlan;
    case EducationTimelineEntryKind::review:
        break;
    }
    return CalendarDayItemType::educationReview;
}

double targetOf(const QList<Habit> &habits, const QString &habitId)
{
    for (const Habit &habit : habits) {
        if (habit.id() == habitId)
            return habit.targetValue();
    }
    return 1.0;
}

} // namespace

// Converts before reading the date, since the local day can differ from the stored one: 21:00 UTC
// is 00:30 of the next day at +03:30.
DateTime todayScheduleDay(const DateTime &time)
{
    const DateTime local = time.toLocal();
    return DateTime::local(local.year(), local.month(), local.day());
}

// Midnight stands for "a date without a time", so a task set to exactly 00:00 counts as untimed.
// Seconds are not looked at.
bool todayHasExplicitTime(const DateTime &time)
{
    const DateTime local = time.toLocal();
    return local.hour() != 0 || local.minute() != 0;
}

QString todayClock(const DateTime &time)
{
    return TimeFormatter::formatClock(time.toLocal());
}

// Two items equal in all three respects compare false both ways, as sorting requires. An open item
// at 14:00 comes before an open all-day one, and both before a completed one at 09:00.
bool todayScheduleItemLess(const CalendarDayItem &a, const CalendarDayItem &b)
{
    if (a.isCompleted != b.isCompleted)
        return !a.isCompleted;
    if (a.isAllDay != b.isAllDay)
        return !a.isAllDay;
    return a.start.isBefore(b.start);
}

// `day` must be local midnight: its date fields bound the day, and habit reminders are added to it
// as offsets.
QList<CalendarDayItem> buildTodayScheduleItems(const DateTime &day, const TodayScheduleSources &sources)
{
    const LocalDay localDay(day);
    QList<CalendarDayItem> items;
    for (const CalendarEvent &event : sources.events) {
        // Events that stand for tasks are skipped, because tasks are added from their own list
        // below and would show twice.
        if (event.source() == CalendarEventSource::task || !event.occursOn(day))
            continue;
        CalendarDayItem item;
        // The prefix keeps ids of different kinds apart even when the records share one;
        // `sourceId` holds the plain id for finding the record.
        item.id = u"event:"_s + event.id();
        item.sourceId = event.id();
        item.title = event.title();
        item.subtitle = event.location() ? *event.location() : event.description();
        item.start = event.start();
        item.end = event.end();
        item.type = CalendarDayItemType::calendarEvent;
        item.isAllDay = event.isAllDay();
        item.colorValue = event.colorValue();
        items.append(std::move(item));
    }
    for (const Task &task : sources.tasks) {
        if (isClosedOff(task.status()) || !task.scheduledAt())
            continue;
        // Comparing instants first spares the conversion to local fields for tasks of other days.
        if (!localDay.holds(*task.scheduledAt()))
            continue;
        const DateTime at = task.scheduledAt()->toLocal();
        // A task on this day without a clock time is left to `todayUnscheduledTasks`, which makes
        // the opposite test.
        if (!todayHasExplicitTime(at))
            continue;
        const bool done = task.status() == TaskStatus::completed;
        CalendarDayItem item;
        item.id = u"task:"_s + task.id();
        item.sourceId = task.id();
        item.title = task.title();
        item.subtitle = done                                      ? u"انجام‌شده"_s
                        : task.status() == TaskStatus::inProgress ? u"در حال انجام"_s
                                                                  : u"کار برنامه‌ریزی‌شده"_s;
        item.start = at;
        // Without an estimate the task takes 30 minutes: 09:00 ends at 09:30.
        item.end = at.add(task.estimatedDuration().value_or(Duration(30min)));
        item.type = CalendarDayItemType::task;
        item.isCompleted = done;
        item.goalId = task.goalId();
        item.milestoneId = task.milestoneId();
        items.append(std::move(item));
    }
    for (const Habit &habit : sources.habits) {
        const std::optional<Duration> &reminder = habit.schedule().reminderTime();
        // A habit due without a reminder has no place on the clock; `todayUnscheduledHabits` lists
        // it.
        if (habit.isArchived() || !reminder || !habit.schedule().isScheduledOn(day))
            continue;
        bool done = false;
        for (const HabitCompletion &completion : sources.completions) {
            // A single record has to meet the target; values are not added up. With a target of 3,
            // records of 2 and 1 leave the habit open.
            if (completion.habitId == habit.id() && localDay.holds(completion.date)
                && meetsTarget(completion.value, habit.targetValue())) {
                done = true;
                break;
            }
        }
        CalendarDayItem item;
        // The day is part of the id because the same habit comes back on other days.
        item.id = u"habit:"_s + habit.id() + u':' + day.toIso8601String();
        item.sourceId = habit.id();
        item.title = habit.title();
        item.subtitle = done ? u"انجام‌شده"_s : u"عادت روزانه"_s;
        // The reminder is an offset from midnight: 7 h 30 min gives 07:30 on an ordinary day, and
        // the item ends at 07:50.
        item.start = day.add(*reminder);
        item.end = item.start.add(Duration(20min));
        item.type = CalendarDayItemType::habit;
        item.isCompleted = done;
        item.colorValue = habit.colorValue();
        item.goalId = habit.goalId();
        item.milestoneId = habit.milestoneId();
        items.append(std::move(item));
    }
    for (const EducationTimelineEntry &entry : EducationTimelineBuilder::forDay(day, sources.education, true)) {
        CalendarDayItem item;
        item.id = entry.id;
        item.sourceId = entry.sourceId;
        item.title = entry.title;
        item.subtitle = entry.subtitle;
        item.start = entry.start;
        item.end = entry.end;
        item.type = educationItemType(entry.kind);
        item.isAllDay = entry.isAllDay;
        item.isCompleted = entry.isCompleted;
        item.colorValue = entry.colorValue;
        items.append(std::move(item));
    }
    // A stable sort keeps ties in the order they were added: events, tasks, habits, then
    // education.
    std::stable_sort(items.begin(), items.end(), todayScheduleItemLess);
    return items;
}

QList<Task> todayUnscheduledTasks(const QList<Task> &tasks, const DateTime &day)
{
    const LocalDay localDay(day);
    QList<Task> open;
    QList<Task> done;
    for (const Task &task : tasks) {
        if (isClosedOff(task.status()))
            continue;
        const bool completed = task.status() == TaskStatus::completed;
        // A completed task needs a completion time within this day; one without any is left out.
        if (completed && !(task.completedAt() && localDay.holds(*task.completedAt())))
            continue;
        const std::optional<DateTime> &at = task.scheduledAt();
        // A task with no scheduled time passes for whichever day is asked; a scheduled one must
        // fall on this day at 00:00.
        if (at && (!localDay.holds(*at) || todayHasExplicitTime(*at)))
            continue;
        (completed ? done : open).append(task);
    }
    // Strictly newer, so tasks updated at the same instant keep their given order.
    const auto newer = [](const Task &a, const Task &b) { return a.updatedAt().isAfter(b.updatedAt()); };
    std::stable_sort(open.begin(), open.end(), newer);
    std::stable_sort(done.begin(), done.end(), newer);
    return open + done;
}

// Completion is not checked here, so habits already done stay in the list;
// `todayCompletedHabitIds` tells which they are.
QList<Habit> todayUnscheduledHabits(const QList<Habit> &habits, const DateTime &day)
{
    QList<Habit> result;
    for (const Habit &habit : habits) {
        if (!habit.isArchived() && habit.schedule().isScheduledOn(day) && !habit.schedule().reminderTime())
            result.append(habit);
    }
    std::stable_sort(result.begin(), result.end(),
                     [](const Habit &a, const Habit &b) { return a.updatedAt().isAfter(b.updatedAt()); });
    return result;
}

QSet<QString> todayCompletedHabitIds(const QList<HabitCompletion> &completions, const QList<Habit> &habits,
                                     const DateTime &day)
{
    QSet<QString> ids;
    const DateTime midnight = todayScheduleDay(day);
    for (const HabitCompletion &completion : completions) {
        // Here the record's normalized date must equal local midnight exactly. Several matching
        // records of one habit leave one id in the set.
        if (completion.normalizedDate() == midnight
            && meetsTarget(completion.value, targetOf(habits, completion.habitId)))
            ids.insert(completion.habitId);
    }
    return ids;
}

// With open items at 09:00 and 11:00, a `now` of 10:00 gives 1 and a `now` of 12:00 gives 2, the
// end. An item starting exactly now has the marker before it; all-day items are passed over.
int todayMarkerIndex(const QList<CalendarDayItem> &items, const DateTime &day, const DateTime &now)
{
    if (!sameDay(day, now.toLocal()))
        return -1;
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (!items[i].isAllDay && !items[i].start.isBefore(now))
            return int(i);
    }
    return int(items.size());
}

QString todayTimeRange(const CalendarDayItem &item)
{
    QString text = leftToRightText(todayClock(item.start)) + u" تا "_s + leftToRightText(todayClock(item.end))
                   + u" • "_s + calendarDayItemTypeLabel(item.type);
    const QString subtitle = item.subtitle.trimmed();
    if (!subtitle.isEmpty())
        text += u" • "_s + subtitle;
    return text;
}

// The earlier status is not remembered: a task in progress that is ticked and unticked comes back
// as planned or inbox.
TaskStatus todayToggledStatus(const Task &task)
{
    if (task.status() == TaskStatus::completed)
        return task.scheduledAt() ? TaskStatus::planned : TaskStatus::inbox;
    return TaskStatus::completed;
}

// Expects the items in schedule order and the open tasks first. Each field is filled on its own,
// so `current` and `education` can hold the same item.
TodayNowAndNext todayNowAndNext(const QList<CalendarDayItem> &items, const QList<Task> &unscheduledTasks,
                                const QList<Habit> &unscheduledHabits, const DateTime &now,
                                const QSet<QString> &completedHabitIds)
{
    TodayNowAndNext result;
    const qint64 at = now.microsecondsSinceEpoch();
    qsizetype currentIndex = -1;
    for (qsizetype i = 0; i < items.size(); ++i) {
        const CalendarDayItem &item = items[i];
        if (item.isAllDay || item.isCompleted)
            continue;
        // The end is exclusive: an item until 09:30 is over at 09:30. The loop runs on, so of
        // overlapping items the last wins: at 10:15, one from 10:00 to 10:30 beats one from 09:00
        // to 11:00.
        if (item.start.microsecondsSinceEpoch() <= at && item.end.microsecondsSinceEpoch() > at)
            currentIndex = i;
    }
    if (currentIndex >= 0)
        result.current = items[currentIndex];
    for (qsizetype i = 0; i < items.size(); ++i) {
        const CalendarDayItem &item = items[i];
        if (i == currentIndex || item.isAllDay || item.isCompleted)
            continue;
        // The first hit is the earliest, as open timed items are sorted by start.
        if (item.start.microsecondsSinceEpoch() > at) {
            result.next = item;
            break;
        }
    }
    std::optional<CalendarDayItem> plan;
    for (const CalendarDayItem &item : items) {
        if (item.isCompleted || !item.isEducation())
            continue;
        // A review ends the search at once; the first study plan is only held back in case no
        // review follows. The clock plays no part in this choice.
        if (item.type == CalendarDayItemType::educationReview) {
            result.education = item;
            break;
        }
        if (item.type == CalendarDayItemType::educationStudyPlan && !plan)
            plan = item;
    }
    if (!result.education)
        result.education = plan;
    for (const Task &task : unscheduledTasks) {
        if (task.status() != TaskStatus::completed) {
            result.task = task;
            break;
        }
    }
    for (const Habit &habit : unscheduledHabits) {
        if (!completedHabitIds.contains(habit.id())) {
            result.habit = habit;
            break;
        }
    }
    return result;
}

// The order of these checks is the priority, not the order of the enumerators. `next` is not
// consulted: with only that set, the row shows free time.
TodayNowRowKind todayNowRowKind(const TodayNowAndNext &value)
{
    if (value.current)
        return TodayNowRowKind::current;
    if (value.education)
        return TodayNowRowKind::education;
    if (value.task)
        return TodayNowRowKind::task;
    return value.habit ? TodayNowRowKind::habit : TodayNowRowKind::freeTime;
}

// Tasks fill the collapsed places first and habits take what is left: 4 tasks and 5 habits show 4
// and 2, 8 tasks show 6 and no habits. Capping the tasks first keeps the remainder from going
// negative. `toggle` depends on the totals alone, so the button stays while expanded; exactly 6
// need none.
TodayUnscheduledSlice todayUnscheduledSlice(int tasks, int habits, bool expanded)
{
    TodayUnscheduledSlice slice;
    slice.toggle = tasks + habits > todayUnscheduledCollapsedMax;
    if (expanded) {
        slice.tasks = tasks;
        slice.habits = habits;
        return slice;
    }
    slice.tasks = std::min(tasks, todayUnscheduledCollapsedMax);
    slice.habits = std::min(habits, todayUnscheduledCollapsedMax - slice.tasks);
    return slice;
}

} // namespace vevuvi
