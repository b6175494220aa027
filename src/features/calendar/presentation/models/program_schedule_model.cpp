/*
 * Prepares calendar items for the day planner: it filters them by kind, picks one day's list and
 * counts a week's load. Items first pass programVisibleItems, and its result is what
 * programDayItems and programWeekTrend expect, as neither filters by source itself. Both place
 * items on days through CalendarDayBuckets, so the day list and the week's counts follow the same
 * placing. Nothing is kept between calls.
 */
#include "features/calendar/presentation/models/program_schedule_model.h"

#include "core/datetime/week_boundary.h"
#include "features/calendar/presentation/models/calendar_day_items.h"
#include "features/calendar/presentation/models/calendar_month_math.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vevuvi {

ProgramScheduleSource programScheduleSourceFor(CalendarDayItemType type)
{
    switch (type) {
    case CalendarDayItemType::task:
        return ProgramScheduleSource::tasks;
    case CalendarDayItemType::habit:
        return ProgramScheduleSource::habits;
    case CalendarDayItemType::calendarEvent:
    case CalendarDayItemType::sharedEvent:
    case CalendarDayItemType::partnerEvent:
        return ProgramScheduleSource::calendar;
    case CalendarDayItemType::fitnessRoutine:
    case CalendarDayItemType::fitnessActivity:
    case CalendarDayItemType::fitnessWorkout:
        return ProgramScheduleSource::fitness;
    // Types not named above count as education, so a new item type lands here until it gets its
    // own case.
    default:
        return ProgramScheduleSource::education;
    }
}

QString programScheduleSourceLabel(ProgramScheduleSource source)
{
    switch (source) {
    case ProgramScheduleSource::tasks:
        return u"کارها"_s;
    case ProgramScheduleSource::habits:
        return u"عادت‌ها"_s;
    case ProgramScheduleSource::calendar:
        return u"رویدادهای تقویم"_s;
    case ProgramScheduleSource::education:
        return u"تحصیل"_s;
    // Leaves the switch for the return below, so the function has a value on every path. Without a
    // default label, a compiler that checks enum switches can report a source missing here.
    case ProgramScheduleSource::fitness:
        break;
    }
    return u"فعالیت بدنی"_s;
}

QSet<ProgramScheduleSource> allProgramScheduleSources()
{
    return {ProgramScheduleSource::tasks, ProgramScheduleSource::habits, ProgramScheduleSource::calendar,
            ProgramScheduleSource::education, ProgramScheduleSource::fitness};
}

QList<DateTime> programWeekDays(const DateTime &date)
{
    // The time of day is dropped first, so the seven entries are local midnights counted from the
    // week's start.
    const DateTime first = WeekBoundary::startOf(CalendarMonthMath::dayOf(date), DateCalendarSystem::persian);
    QList<DateTime> days;
    for (int i = 0; i < 7; ++i)
        days.append(CalendarMonthMath::dayAfter(first, i));
    return days;
}

QString programWeekdayLetter(int weekday)
{
    // Monday comes first, so weekday 1 reads index 0 and weekday 7 index 6. The clamp turns 0 into
    // Monday and 9 into Sunday.
    static const QStringList letters{u"د"_s, u"س"_s, u"چ"_s, u"پ"_s, u"ج"_s, u"ش"_s, u"ی"_s};
    return letters.value(std::clamp(weekday, 1, 7) - 1);
}

QList<CalendarDayItem> programVisibleItems(const QList<CalendarDayItem> &items,
                                           const QSet<ProgramScheduleSource> &shown)
{
    QList<CalendarDayItem> visible;
    for (const CalendarDayItem &item : items) {
        if (shown.contains(programScheduleSourceFor(item.type)))
            visible.append(item);
    }
    return visible;
}

QList<CalendarDayItem> programDayItems(const QList<CalendarDayItem> &visible, const DateTime &date)
{
    // One bucket, starting at the date, holds that day's items; its index is therefore 0.
    CalendarDayBuckets day(visible, date, 1);
    day.sortEachDay(scheduleItemLess);
    return day.itemsOfDay(0);
}

ProgramWeekTrend programWeekTrend(const QList<CalendarDayItem> &visible, const DateTime &date)
{
    ProgramWeekTrend trend;
    const QList<DateTime> days = programWeekDays(date);
    // One pass sorts the items into seven buckets, whose index matches the index in days.
    const CalendarDayBuckets week(visible, days.front(), int(days.size()));
    for (int i = 0; i < days.size(); ++i) {
        const int count = int(week.itemsOfDay(i).size());
        trend.values.append(count);
        trend.labels.append(programWeekdayLetter(days.at(i).weekday()));
        // The total adds up the daily counts and is not taken from visible.size(), so it agrees
        // with the values shown.
        trend.total += count;
    }
    return trend;
}

} // namespace vevuvi
