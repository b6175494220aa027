/*
 * Turns shared tasks, events, goals and habits into labels, sort orders and yes-or-no answers, and
 * holds the editing rules of an event draft. The functions work on their arguments and keep no
 * state between calls. Dates are compared and built from local calendar fields. An all-day event
 * ends at the midnight after its last day, so the end is moved back a day for display and forward
 * again when picked.
 */
#include "features/partner/shared/presentation/shared_life_texts.h"

#include "core/datetime/date_formatter.h"
#include "core/datetime/time_formatter.h"
#include "core/extensions/string_x.h"

#include <algorithm>
#include <chrono>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

const QString separator = u" • "_s;

DateTime atTime(const DateTime &date, TimeOfDay time)
{
    const DateTime local = date.toLocal();
    return DateTime::local(local.year(), local.month(), local.day(), time.hour, time.minute);
}

// The previous calendar date of a local midnight (the last day of an exclusive end).
DateTime previousCalendarDay(const DateTime &date)
{
    // Stepping by calendar field instead of by 24 hours stays right when the clocks change. On 1
    // March the day becomes 0, which rolls back to the last day of February.
    const DateTime local = date.toLocal();
    return DateTime::local(local.year(), local.month(), local.day() - 1);
}

bool sameLocalDate(const DateTime &a, const DateTime &b)
{
    const DateTime x = a.toLocal();
    const DateTime y = b.toLocal();
    return x.year() == y.year() && x.month() == y.month() && x.day() == y.day();
}

// Prefers the schedule, then the due time; createdAt has a value in each task, so there is always
// something to sort by.
DateTime taskReferenceTime(const PartnerSharedTask &task)
{
    if (task.scheduledAt)
        return *task.scheduledAt;
    if (task.dueAt)
        return *task.dueAt;
    return task.createdAt;
}

} // namespace

DateTime localMidnight(const DateTime &date)
{
    const DateTime local = date.toLocal();
    return DateTime::local(local.year(), local.month(), local.day());
}

DateTime nextLocalMidnight(const DateTime &date)
{
    // Day 31 plus one rolls over into the next month, and a day of 23 or 25 hours still ends at
    // its own midnight.
    const DateTime local = date.toLocal();
    return DateTime::local(local.year(), local.month(), local.day() + 1);
}

QString sharedAssignmentText(PartnerSharedTaskAssignment assignment)
{
    switch (assignment) {
    case PartnerSharedTaskAssignment::me:
        return u"برای من"_s;
    case PartnerSharedTaskAssignment::partner:
        return u"برای همراه"_s;
    case PartnerSharedTaskAssignment::anyone:
        return u"هرکدام انجام داد"_s;
    case PartnerSharedTaskAssignment::together:
        return u"باهم"_s;
    }
    // Reached only by a value outside the enumerators.
    return {};
}

QString sharedDateTimeLabel(const DateTime &time)
{
    const DateTime local = time.toLocal();
    return DateFormatter::format(local, AppDateFormatStyle::compact) + separator + TimeFormatter::formatClock(local);
}

QString sharedTaskMetaLine(const PartnerSharedTask &task)
{
    QStringList parts;
    // Once the user has declined, the line no longer says whom the task is for.
    if (!sharedTaskDeclinedByMe(task))
        parts << sharedAssignmentText(task.assignment);
    if (task.scheduledAt)
        parts << sharedDateTimeLabel(*task.scheduledAt);
    if (task.assignmentStatus == PartnerSharedAssignmentStatus::pending)
        parts << (task.assignedToMe ? u"منتظر پذیرش تو"_s : u"منتظر پذیرش همراه"_s);
    if (task.assignmentStatus == PartnerSharedAssignmentStatus::declined)
        parts << u"واگذاری پذیرفته نشد"_s;
    // A task done together shows both shares until its status is completed.
    if (task.assignment == PartnerSharedTaskAssignment::together && task.status != PartnerSharedTaskStatus::completed)
        parts << (task.completedByMe ? u"سهم تو ثبت شده"_s : u"سهم تو مانده"_s) + separator
                     + (task.completedByPartner ? u"سهم همراه ثبت شده"_s : u"سهم همراه مانده"_s);
    return parts.join(separator);
}

QList<PartnerSharedTask> sortedSharedTasks(QList<PartnerSharedTask> tasks)
{
    std::stable_sort(tasks.begin(), tasks.end(), [](const PartnerSharedTask &a, const PartnerSharedTask &b) {
        const bool aDone = a.status == PartnerSharedTaskStatus::completed;
        const bool bDone = b.status == PartnerSharedTaskStatus::completed;
        // Returning bDone puts the unfinished task first. Within a group the earlier reference
        // time leads, and the stable sort keeps ties in their given order.
        if (aDone != bDone)
            return bDone;
        return taskReferenceTime(a).isBefore(taskReferenceTime(b));
    });
    return tasks;
}

bool sharedTaskCanComplete(const PartnerSharedTask &task)
{
    return task.status != PartnerSharedTaskStatus::completed
           && task.assignmentStatus == PartnerSharedAssignmentStatus::accepted;
}

bool sharedTaskAwaitsMyAnswer(const PartnerSharedTask &task)
{
    return task.assignedToMe && task.assignmentStatus == PartnerSharedAssignmentStatus::pending;
}

bool sharedTaskDeclinedByMe(const PartnerSharedTask &task)
{
    return task.assignedToMe && task.assignmentStatus == PartnerSharedAssignmentStatus::declined;
}

QString sharedEventTimeLabel(const PartnerSharedEvent &event)
{
    const DateTime start = event.startsAt.toLocal();
    if (!event.isAllDay)
        return TimeFormatter::formatClock(start);
    // An all-day event from 10 March 00:00 to 12 March 00:00 has 11 March as its last day and
    // shows a range. With an end on 11 March, both dates are equal and no range is added.
    const DateTime last = previousCalendarDay(event.endsAt);
    // A last day before the start (a malformed record) reads as one day.
    if (sameLocalDate(start, last) || last.isBefore(localMidnight(start)))
        return u"تمام‌روز"_s;
    return u"تمام‌روز"_s + separator + DateFormatter::formatRange(start, last);
}

SharedEventSplit splitSharedEvents(QList<PartnerSharedEvent> events, const DateTime &now)
{
    std::stable_sort(events.begin(), events.end(), [](const PartnerSharedEvent &a, const PartnerSharedEvent &b) {
        return a.startsAt.isBefore(b.startsAt);
    });
    SharedEventSplit split;
    for (const PartnerSharedEvent &event : std::as_const(events)) {
        // An event still running counts as upcoming; one ending exactly now is past. Past events
        // are prepended, so starts at 8, 9 and 10 come out as 10, 9, 8.
        if (event.endsAt.isAfter(now))
            split.upcoming << event;
        else
            split.past.prepend(event);
    }
    return split;
}

QString sharedDayHeader(const DateTime &day, const DateTime &now)
{
    if (sameLocalDate(day, now))
        return u"امروز"_s;
    if (sameLocalDate(day, nextLocalMidnight(now)))
        return u"فردا"_s;
    return DateFormatter::format(day.toLocal(), AppDateFormatStyle::weekdayLong);
}

SharedLifeEventDraft SharedLifeEventDraft::fresh(const DateTime &now)
{
    const DateTime local = now.toLocal();
    return {.startsAt = local.add(1h), .endsAt = local.add(2h), .isAllDay = false};
}

SharedLifeEventDraft SharedLifeEventDraft::of(const PartnerSharedEvent &event)
{
    return {.startsAt = event.startsAt.toLocal(), .endsAt = event.endsAt.toLocal(), .isAllDay = event.isAllDay};
}

void SharedLifeEventDraft::setAllDay(bool on)
{
    isAllDay = on;
    if (on) {
        startsAt = localMidnight(startsAt);
        // A draft from 14:00 to 15:00 on 10 March becomes 10 March 00:00 to 11 March 00:00. The
        // next line ensures at least one day if the end lies before the start.
        const DateTime end = nextLocalMidnight(endsAt);
        endsAt = end.isAfter(startsAt) ? end : nextLocalMidnight(startsAt);
    } else {
        // Switching back gives 9:00 to 10:00 on the start day, whatever the length was. The start
        // must be set first, as the end is derived from it.
        startsAt = atTime(startsAt, {9, 0});
        endsAt = startsAt.add(1h);
    }
}

void SharedLifeEventDraft::pickStart(const DateTime &date, std::optional<TimeOfDay> time)
{
    startsAt = isAllDay ? localMidnight(date) : atTime(date, time.value_or(TimeOfDay{}));
    // The end moves only when it no longer follows the start. For 10:00 to 11:00, a new start at
    // 10:30 keeps the end, while 12:00 moves it to 13:00.
    if (!endsAt.isAfter(startsAt))
        endsAt = isAllDay ? nextLocalMidnight(startsAt) : startsAt.add(1h);
}

void SharedLifeEventDraft::pickEnd(const DateTime &date, std::optional<TimeOfDay> time)
{
    // For an all-day event the picked date is the last day included, so 11 March is stored as 12
    // March 00:00; endPickerDate reverses this.
    endsAt = isAllDay ? nextLocalMidnight(date) : atTime(date, time.value_or(TimeOfDay{}));
}

DateTime SharedLifeEventDraft::endPickerDate() const
{
    return isAllDay ? previousCalendarDay(endsAt) : endsAt;
}

QString SharedLifeEventDraft::startLabel() const
{
    QString label = DateFormatter::format(startsAt.toLocal(), AppDateFormatStyle::weekdayLong);
    if (!isAllDay)
        label += separator + TimeFormatter::formatClock(startsAt.toLocal());
    return label;
}

QString SharedLifeEventDraft::endLabel() const
{
    const DateTime shown = endPickerDate().toLocal();
    QString label = DateFormatter::format(shown, AppDateFormatStyle::weekdayLong);
    if (!isAllDay)
        label += separator + TimeFormatter::formatClock(shown);
    return label;
}

QString sharedGoalProgressText(int progress)
{
    return StringX::persianNumber(progress) + u"٪"_s;
}

double sharedGoalProgressShare(int progress)
{
    // Keeps the share between 0 and 1: 130 gives 1.0 and -5 gives 0.0.
    return std::clamp(progress, 0, 100) / 100.0;
}

int snappedGoalProgress(int value)
{
    // Rounds to the nearest multiple of five by integer division: 52 gives 54 / 5 * 5 = 50, and 53
    // gives 55.
    return std::clamp((value + 2) / 5 * 5, 0, 100);
}

QList<PartnerSharedGoal> sortedSharedGoals(QList<PartnerSharedGoal> goals)
{
    std::stable_sort(goals.begin(), goals.end(), [](const PartnerSharedGoal &a, const PartnerSharedGoal &b) {
        if (a.completed != b.completed)
            return b.completed;
        // A goal without an update time counts as 0 and so normally falls behind the dated ones in
        // its group.
        const qint64 au = a.updatedAt ? a.updatedAt->microsecondsSinceEpoch() : 0;
        const qint64 bu = b.updatedAt ? b.updatedAt->microsecondsSinceEpoch() : 0;
        return au > bu;
    });
    return goals;
}

QString sharedHabitModeText(PartnerSharedHabitMode mode)
{
    return mode == PartnerSharedHabitMode::together ? u"ثبت هر دو نفر"_s : u"ثبت یکی از شما کافی است"_s;
}

QString sharedWeekdayShort(int day)
{
    static const QStringList names{u"دوشنبه"_s, u"سه‌شنبه"_s, u"چهارشنبه"_s, u"پنج‌شنبه"_s, u"جمعه"_s,
                                   u"شنبه"_s,   u"یک‌شنبه"_s};
    return day >= 1 && day <= 7 ? names[day - 1] : QString();
}

// The last remaining day cannot be removed: toggling 3 in [3] leaves [3], while in [1, 3] it
// leaves [1].
QList<int> toggledHabitDay(QList<int> days, int day)
{
    if (days.contains(day)) {
        if (days.size() > 1)
            days.removeAll(day);
    } else {
        days << day;
    }
    std::sort(days.begin(), days.end());
    return days;
}

QString sharedHabitTodayText(const PartnerSharedHabit &habit, const DateTime &now)
{
    const PartnerSharedHabitDayCompletion today = habit.completionFor(now.toLocal());
    const bool done =
        habit.mode == PartnerSharedHabitMode::anyone ? (today.me || today.partner) : (today.me && today.partner);
    if (done)
        return u"امروز ثبت شده"_s;
    // Reached while the day is still open. In a habit needing both, a check-in by the partner
    // alone still shows the prompt.
    return today.me ? u"ثبت من انجام شد"_s : u"ثبت امروز"_s;
}

} // namespace vevuvi
