/*
 * Merges calendar, partner, task, habit, fitness and education data into one list of day items,
 * then splits such lists by day. buildCalendarDayItems works out the days of the range once,
 * passes the same list through one helper per source and sorts it at the end, so the helpers may
 * append in their own order. CalendarDayBuckets places a finished list on consecutive days, and
 * calendarDayMarkers condenses a single day. Days run from one local midnight up to, but not
 * including, the next. No state outlives a call except what a CalendarDayBuckets object holds.
 */
#include "features/calendar/presentation/models/calendar_day_items.h"

#include "core/datetime/persian_date_converter.h"
#include "core/shared/plain_value.h"
#include "core/shared/value.h"
#include "features/education/domain/education_timeline.h"
#include "features/fitness/presentation/fitness_activity_ui.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstddef>
#include <utility>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {

namespace {

DateTime midnightOf(const DateTime &date)
{
    return DateTime::local(date.year(), date.month(), date.day());
}

// Adds to the day field instead of adding 24 hours, so the result is a midnight even when the
// clocks change that day. It counts on DateTime::local to carry over: 31 January plus one has to
// become 1 February.
DateTime nextMidnightOf(const DateTime &date)
{
    return DateTime::local(date.year(), date.month(), date.day() + 1);
}

// Both comparisons are strict, so an item that ends exactly at range.start or starts exactly at
// range.end is out.
bool overlapsRange(const DateTime &start, const DateTime &end, const CalendarItemRange &range)
{
    return start.isBefore(range.end) && end.isAfter(range.start);
}

// One day of the range with what every habit asks of it, worked out once.
struct RangeDay {
    HabitDay day;
    DateTime start;
    // Ends the id of a habit's item, which keeps the ids of one habit distinct from day to day.
    QString text;
    int weekday = 1;
    int jalaliDay = 1;
    // The length of the Jalali month this day lies in; isDue clamps monthly days to it.
    int jalaliLength = 31;
};

QList<RangeDay> rangeDays(const CalendarItemRange &range)
{
    QList<RangeDay> days;
    // The walk starts at the local day that holds range.start, even if the range begins later in
    // that day. From 10:00 on the 3rd to midnight of the 5th it yields the 3rd and the 4th; the
    // 5th starts at the exclusive end.
    for (HabitDay day = HabitDay::of(range.start.toLocal()); day.start().isBefore(range.end); day = day.plusDays(1)) {
        RangeDay d;
        d.day = day;
        d.start = day.start();
        d.text = DateTime::local(day.year, day.month, day.day).toIso8601String();
        d.weekday = day.weekday();
        // Only the date fields matter to the conversion, and a UTC value carries them without any
        // local clock change.
        const PersianDate jalali = PersianDateConverter::fromGregorian(DateTime::utc(day.year, day.month, day.day));
        d.jalaliDay = jalali.day();
        d.jalaliLength = PersianDateConverter::daysInMonth(jalali.year(), jalali.month());
        days.append(std::move(d));
    }
    return days;
}

// HabitSchedule::isScheduledOnDay over the day's precomputed weekday and Jalali day.
bool isDue(const HabitSchedule &schedule, const RangeDay &day)
{
    if (schedule.recurrenceType() == HabitRecurrenceType::weekly)
        return schedule.weekdays().contains(day.weekday);
    const QList<int> &days = schedule.monthlyDays();
    // Clamping moves a day the month lacks to its last day: 31 is due on the 30th of a 30-day
    // month and on the 29th of a 29-day one. If both 30 and 31 are chosen, any_of still makes the
    // habit due once.
    return std::any_of(days.cbegin(), days.cend(),
                       [&](int d) { return std::clamp(d, 1, day.jalaliLength) == day.jalaliDay; });
}

// Absent, null and unreadable values all give nullopt, so callers can go on to their next key
// without telling the cases apart.
std::optional<DateTime> parsedLocal(const Value *value)
{
    if (!value || value->isNull())
        return std::nullopt;
    const std::optional<DateTime> parsed = DateTime::tryParse(plainText(*value).trimmed());
    if (!parsed)
        return std::nullopt;
    return parsed->toLocal();
}

void addEvents(QList<CalendarDayItem> &items, const CalendarItemSources &s)
{
    for (const CalendarEvent &event : s.events) {
        // addTasks builds its items from the tasks themselves, so an event that stems from a task
        // would show the same work a second time.
        if (event.source() == CalendarEventSource::task)
            continue;
        CalendarDayItem item;
        item.id = u"event:"_s + event.id();
        item.sourceId = event.id();
        item.title = event.title();
        item.subtitle = event.location().value_or(event.description());
        item.start = event.start();
        item.end = event.end();
        item.isAllDay = event.isAllDay();
        item.type = CalendarDayItemType::calendarEvent;
        item.colorValue = event.colorValue();
        items.append(std::move(item));
    }
}

// Adds two kinds of partner items: events shared by both, which carry typed times, and the
// partner's own items, whose times must be read out of a projection map. Both are kept only if
// they overlap the range, so one that began before the range and runs into it stays.
void addPartner(QList<CalendarDayItem> &items, const CalendarItemRange &range, const CalendarItemSources &s)
{
    for (const PartnerSharedEvent &event : s.partner.sharedEvents) {
        if (!overlapsRange(event.startsAt, event.endsAt, range))
            continue;
        CalendarDayItem item;
        item.id = u"partner-shared-event:"_s + event.id;
        item.sourceId = event.id;
        item.title = event.title;
        const QString location = event.location ? event.location->trimmed() : QString();
        item.subtitle = location.isEmpty() ? u"برنامه مشترک"_s : u"برنامه مشترک • "_s + location;
        item.start = event.startsAt;
        item.end = event.endsAt;
        item.isAllDay = event.isAllDay;
        item.type = CalendarDayItemType::sharedEvent;
        items.append(std::move(item));
    }
    QString name = s.partner.space && s.partner.space->partnerDisplayName
                       ? s.partner.space->partnerDisplayName->trimmed()
                       : QString();
    // A missing space, a missing name and a blank name all end up here, so the subtitle below has
    // some name to show.
    if (name.isEmpty())
        name = u"همراهت"_s;
    const QString subtitle = u"از "_s + name + u" • فقط مشاهده"_s;
    for (const PartnerShareItem &shared : s.partner.receivedEvents) {
        const std::optional<DateTime> start = partnerProjectionDate(shared.projection);
        // Without a readable start the item has no place on a day and is left out.
        if (!start)
            continue;
        const DateTime end = partnerProjectionEnd(shared.projection, *start);
        if (!overlapsRange(*start, end, range))
            continue;
        CalendarDayItem item;
        item.id = u"partner-personal-event:"_s + shared.recordId;
        item.sourceId = shared.recordId;
        item.title = shared.title();
        item.subtitle = subtitle;
        item.start = *start;
        item.end = end;
        item.isAllDay = partnerProjectionAllDay(shared.projection);
        item.type = CalendarDayItemType::partnerEvent;
        items.append(std::move(item));
    }
}

// Places a task by its scheduled time, or by its due time if it has none. A task scheduled outside
// the range is left out even when its due time lies inside.
void addTasks(QList<CalendarDayItem> &items, const CalendarItemRange &range, const CalendarItemSources &s)
{
    for (const Task &task : s.tasks) {
        if (task.status() == TaskStatus::cancelled || task.status() == TaskStatus::archived)
            continue;
        const std::optional<DateTime> &when = task.scheduledAt() ? task.scheduledAt() : task.dueAt();
        // Only the start is tested, unlike overlapsRange: a task that begins before the range and
        // runs into it is not added.
        if (!when || when->isBefore(range.start) || !when->isBefore(range.end))
            continue;
        const DateTime time = when->toLocal();
        CalendarDayItem item;
        item.id = u"task:"_s + task.id();
        item.sourceId = task.id();
        item.title = task.title();
        // Exact local midnight stands for a date without a time. The conversion to local time
        // above has to come first, since midnight in another zone is usually some other hour here.
        item.isAllDay = time.hour() == 0 && time.minute() == 0 && time.second() == 0 && time.millisecond() == 0
                        && time.microsecond() == 0;
        if (item.isAllDay) {
            item.start = midnightOf(time);
            item.end = nextMidnightOf(time);
        } else {
            item.start = time;
            // A timed task without an estimate takes half an hour: 14:00 gives 14:00 to 14:30.
            item.end = time.add(task.estimatedDuration().value_or(Duration(30min)));
        }
        item.type = CalendarDayItemType::task;
        item.isCompleted = task.status() == TaskStatus::completed;
        item.subtitle = item.isCompleted      ? u"انجام‌شده"_s
                        : !task.scheduledAt() ? u"موعد انجام"_s
                                              : u"کار برنامه‌ریزی‌شده"_s;
        item.goalId = task.goalId();
        item.milestoneId = task.milestoneId();
        items.append(std::move(item));
    }
}

// Adds one item per habit and due day, completed or not. Completions are indexed first, so the
// inner loop over days needs just a hash lookup.
void addHabits(QList<CalendarDayItem> &items, const QList<RangeDay> &days, const CalendarItemSources &s)
{
    // The best value of each habit's day among the loaded completions.
    QHash<QString, QHash<int, double>> done;
    for (const HabitCompletion &completion : s.completions) {
        // operator[] creates a missing entry as 0. The maximum is kept, not the sum: values 3 and
        // 5 on one day give 5, not 8.
        double &best = done[completion.habitId][completion.day().key()];
        best = std::max(best, completion.value);
    }
    for (const Habit &habit : s.habits) {
        if (habit.isArchived())
            continue;
        const HabitSchedule &schedule = habit.schedule();
        const QHash<int, double> habitDone = done.value(habit.id());
        const QString prefix = u"habit:"_s + habit.id() + u':';
        for (const RangeDay &day : days) {
            if (!isDue(schedule, day))
                continue;
            CalendarDayItem item;
            item.id = prefix + day.text;
            item.sourceId = habit.id();
            item.title = habit.title();
            if (schedule.reminderTime()) {
                // The reminder is an offset from local midnight: 7 h 30 min gives an item from
                // 07:30 to 07:50. Without a reminder the habit fills the day as an all-day item.
                item.start = day.start.add(*schedule.reminderTime());
                item.end = item.start.add(Duration(20min));
            } else {
                item.start = day.start;
                item.end = DateTime::local(day.day.year, day.day.month, day.day.day + 1);
                item.isAllDay = true;
            }
            const auto value = habitDone.constFind(day.day.key());
            // The end check must come first, as the iterator may not be dereferenced there. A day
            // without a completion therefore stays open whatever the target is.
            item.isCompleted = value != habitDone.cend() && meetsTarget(*value, habit.targetValue());
            item.subtitle = item.isCompleted ? u"انجام‌شده"_s : u"عادت روزانه"_s;
            item.type = CalendarDayItemType::habit;
            item.colorValue = habit.colorValue();
            item.goalId = habit.goalId();
            item.milestoneId = habit.milestoneId();
            items.append(std::move(item));
        }
    }
}

// Adds routine occurrences, logged activities and workouts without testing the range, so the
// caller's fitness state decides which of them appear. Logged activities and workouts count as
// completed; planned occurrences do not.
void addFitness(QList<CalendarDayItem> &items, const CalendarItemSources &s)
{
    for (const RoutineOccurrence &occurrence : s.fitness.occurrences) {
        CalendarDayItem item;
        // A routine can occur several times, so the start time joins the routine's id to tell the
        // occurrences apart.
        item.id = u"fitness-routine:"_s + occurrence.routineId + u':' + occurrence.startsAt.toIso8601String();
        item.sourceId = occurrence.routineId;
        item.title = occurrence.title;
        item.subtitle = u"برنامه من • فعالیت بدنی"_s;
        item.start = occurrence.startsAt;
        item.end = occurrence.endsAt;
        item.type = CalendarDayItemType::fitnessRoutine;
        items.append(std::move(item));
    }
    for (const FitnessActivity &activity : s.fitness.activities) {
        CalendarDayItem item;
        item.id = u"fitness-activity:"_s + activity.id;
        item.sourceId = activity.id;
        const QString title = activity.title ? activity.title->trimmed() : QString();
        item.title = title.isEmpty() ? FitnessActivityUi::typeLabel(activity.type, activity.customTypeLabel) : title;
        item.subtitle = u"ثبت‌شده • فعالیت بدنی"_s;
        item.start = activity.startedAt;
        const DateTime end = activity.startedAt.add(activity.duration);
        // A zero or negative duration becomes one minute. An item of no length at exactly midnight
        // would fall in no day of CalendarDayBuckets.
        item.end = end.isAfter(activity.startedAt) ? end : activity.startedAt.add(Duration(60s));
        item.type = CalendarDayItemType::fitnessActivity;
        item.isCompleted = true;
        items.append(std::move(item));
    }
    for (const WorkoutSession &workout : s.fitness.workouts) {
        CalendarDayItem item;
        item.id = u"fitness-workout:"_s + workout.id;
        item.sourceId = workout.id;
        item.title = workout.title;
        item.subtitle = u"جلسه ثبت‌شده • فعالیت بدنی"_s;
        item.start = workout.startedAt;
        if (workout.endedAt) {
            item.end = *workout.endedAt;
        } else {
            // A workout without an end runs to its last update: started 18:00 and updated 18:40,
            // it ends at 18:40. An update before the start counts as zero and gets the one-minute
            // minimum below.
            item.end = workout.startedAt.add(std::max(Duration(0), workout.updatedAt.difference(workout.startedAt)));
        }
        if (!item.start.isBefore(item.end))
            item.end = workout.startedAt.add(Duration(60s));
        item.type = CalendarDayItemType::fitnessWorkout;
        item.isCompleted = true;
        items.append(std::move(item));
    }
}

CalendarDayItemType educationType(EducationTimelineEntryKind kind)
{
    // There is no default label, so compilers that check enum switches can report a kind that is
    // not handled. Review leaves the switch and shares the final return.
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

void addEducation(QList<CalendarDayItem> &items, const QList<RangeDay> &days, const CalendarItemSources &s)
{
    for (const RangeDay &day : days) {
        // Entries are built day by day from the local midnights in `days`, and their ids are taken
        // over without a prefix.
        for (const EducationTimelineEntry &entry : EducationTimelineBuilder::forDay(day.start, s.education, false)) {
            CalendarDayItem item;
            item.id = entry.id;
            item.sourceId = entry.sourceId;
            item.title = entry.title;
            item.subtitle = entry.subtitle;
            item.start = entry.start;
            item.end = entry.end;
            item.isAllDay = entry.isAllDay;
            item.isCompleted = entry.isCompleted;
            item.colorValue = entry.colorValue;
            item.type = educationType(entry.kind);
            items.append(std::move(item));
        }
    }
}

} // namespace

QList<CalendarDayItem> buildCalendarDayItems(const CalendarItemRange &range, const CalendarItemSources &sources)
{
    QList<CalendarDayItem> items;
    const QList<RangeDay> days = rangeDays(range);
    // Room for the three sources whose upper bound is known here; partner, fitness and education
    // items may still make the list grow.
    items.reserve(sources.events.size() + sources.tasks.size() + sources.habits.size() * days.size());
    addEvents(items, sources);
    addPartner(items, range, sources);
    addTasks(items, range, sources);
    addHabits(items, days, sources);
    addFitness(items, sources);
    addEducation(items, days, sources);
    // Stability makes the order of the calls above matter: with equal starts, a calendar event
    // comes before a task, and a task before a habit.
    std::stable_sort(items.begin(), items.end(), calendarItemLess);
    return items;
}

bool calendarItemLess(const CalendarDayItem &a, const CalendarDayItem &b)
{
    if (a.isAllDay != b.isAllDay)
        return a.isAllDay;
    return a.start.isBefore(b.start);
}

int calendarItemSort(const CalendarDayItem &a, const CalendarDayItem &b)
{
    if (calendarItemLess(a, b))
        return -1;
    return calendarItemLess(b, a) ? 1 : 0;
}

bool scheduleItemLess(const CalendarDayItem &a, const CalendarDayItem &b)
{
    if (a.isAllDay != b.isAllDay)
        return !a.isAllDay;
    if (!a.start.isAtSameMomentAs(b.start))
        return a.start.isBefore(b.start);
    // QString's operator< compares code units, not the alphabetical order of a language.
    return a.title < b.title;
}

QList<CalendarDayItem> calendarItemsOn(const QList<CalendarDayItem> &items, const DateTime &date)
{
    CalendarDayBuckets day(items, date, 1);
    day.sortEachDay(calendarItemLess);
    return day.itemsOfDay(0);
}

// Fills `_bounds` with days + 1 midnights in ascending order, which the binary searches here and
// in indexOf depend on. A count of zero or less leaves both lists empty.
CalendarDayBuckets::CalendarDayBuckets(const QList<CalendarDayItem> &items, const DateTime &firstDay, int days)
{
    if (days <= 0)
        return;
    // The date's own fields, as occursOn reads them.
    const int year = firstDay.year();
    const int month = firstDay.month();
    const int day = firstDay.day();
    _bounds.reserve(days + 1);
    for (int i = 0; i <= days; ++i)
        _bounds.append(DateTime::local(year, month, day + i));
    _days.resize(days);
    const auto before = [](const DateTime &a, const DateTime &b) { return a.isBefore(b); };
    for (const CalendarDayItem &item : items) {
        // Day i holds the item when it starts before bound i + 1 and ends after bound i.
        const auto firstAfterStart = std::upper_bound(_bounds.cbegin() + 1, _bounds.cend(), item.start, before);
        // The search ranges clamp items that reach past the run: `from` is at least 0 and `to` at
        // most `days`. An item from 22:00 on day 0 to 01:00 on day 1 gives from 0 and to 2, so
        // both days hold it. If it ends at midnight instead, `to` is 1 and only day 0 does.
        const auto firstFromEnd = std::lower_bound(_bounds.cbegin(), _bounds.cend() - 1, item.end, before);
        const qsizetype from = firstAfterStart - _bounds.cbegin() - 1;
        const qsizetype to = firstFromEnd - _bounds.cbegin();
        for (qsizetype i = from; i < to; ++i)
            _days[i].append(item);
    }
}

int CalendarDayBuckets::indexOf(const DateTime &instant) const
{
    // The empty check guards front() and back(), which need an element. The last bound is
    // exclusive, so the result below stays within the days.
    if (_days.isEmpty() || instant.isBefore(_bounds.front()) || !instant.isBefore(_bounds.back()))
        return -1;
    const auto next = std::upper_bound(_bounds.cbegin(), _bounds.cend(), instant,
                                       [](const DateTime &a, const DateTime &b) { return a.isBefore(b); });
    return int(next - _bounds.cbegin()) - 1;
}

QList<CalendarDayItem> CalendarDayBuckets::itemsOn(const DateTime &instant) const
{
    const int index = indexOf(instant);
    return index < 0 ? QList<CalendarDayItem>() : _days.at(index);
}

void CalendarDayBuckets::sortEachDay(bool (*less)(const CalendarDayItem &, const CalendarDayItem &))
{
    for (QList<CalendarDayItem> &day : _days) {
        // An ordered day is skipped because begin() on a shared QList would first copy its items.
        if (!std::is_sorted(day.cbegin(), day.cend(), less))
            std::stable_sort(day.begin(), day.end(), less);
    }
}

CalendarDayMarkers calendarDayMarkers(const QList<CalendarDayItem> &dayItems)
{
    CalendarDayMarkers markers;
    std::array<bool, calendarDayItemTypeCount> seen{};
    int types = 0;
    for (const CalendarDayItem &item : dayItems) {
        // at() throws for an index outside the array, so calendarDayItemTypeCount must exceed the
        // value of each type passed in.
        bool &was = seen.at(std::size_t(item.type));
        if (was)
            continue;
        was = true;
        // The loop goes on after the fourth type to count the rest: six types give four markers
        // and a `more` of 2.
        if (++types <= 4)
            markers.shown.append(item);
    }
    markers.more = std::max(0, types - 4);
    return markers;
}

std::optional<DateTime> partnerProjectionDate(const ValueMap &projection)
{
    for (const QString &key :
         {u"startsAt"_s, u"startedAt"_s, u"start"_s, u"scheduledAt"_s, u"startDate"_s, u"date"_s}) {
        if (std::optional<DateTime> date = parsedLocal(projection.find(Value(key))))
            return date;
    }
    return std::nullopt;
}

DateTime partnerProjectionEnd(const ValueMap &projection, const DateTime &start)
{
    for (const QString &key : {u"endsAt"_s, u"endedAt"_s, u"end"_s}) {
        const std::optional<DateTime> end = parsedLocal(projection.find(Value(key)));
        // An end at or before the start is passed over and the next key gets its turn, so the
        // result lies after the start.
        if (end && end->isAfter(start))
            return *end;
    }
    if (partnerProjectionAllDay(projection))
        return nextMidnightOf(start);
    return start.add(Duration(1h));
}

bool partnerProjectionAllDay(const ValueMap &projection)
{
    const Value *flag = projection.find(Value(u"isAllDay"_s));
    // Only an absent or null "isAllDay" gives way to "allDay"; an explicit false stands even if
    // "allDay" is true.
    if (!flag || flag->isNull())
        flag = projection.find(Value(u"allDay"_s));
    if (!flag || flag->isNull())
        return false;
    if (flag->isBool())
        return flag->toBool();
    return plainText(*flag).toLower() == u"true";
}

} // namespace vevuvi
