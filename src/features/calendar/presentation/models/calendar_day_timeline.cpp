/*
 * Arranges the items of one day for display: timed items, all-day tasks and habits, other all-day
 * items, the place of the current time and the summary chips. The caller passes `now` in, and the
 * input order is kept in all three lists.
 */
#include "features/calendar/presentation/models/calendar_day_timeline.h"

#include "features/calendar/presentation/models/calendar_month_math.h"

#include <functional>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

void addChip(QList<CalendarSummaryChip> &chips, const QList<CalendarDayItem> &items, const QString &label,
             const std::function<bool(const CalendarDayItem &)> &matches, bool education = false)
{
    CalendarSummaryChip chip;
    chip.label = label;
    chip.education = education;
    for (const CalendarDayItem &item : items) {
        if (!matches(item))
            continue;
        // The first match in list order is kept, and the count goes up for every match.
        if (chip.count++ == 0)
            chip.first = item;
    }
    if (chip.count > 0)
        chips.append(std::move(chip));
}

auto ofType(CalendarDayItemType type)
{
    return [type](const CalendarDayItem &item) { return item.type == type; };
}

} // namespace

CalendarDayTimeline buildCalendarDayTimeline(const QList<CalendarDayItem> &dayItems, const DateTime &selectedDate,
                                             const DateTime &now)
{
    CalendarDayTimeline t;
    for (const CalendarDayItem &item : dayItems) {
        if (!item.isAllDay)
            t.timed.append(item);
        else if (item.type == CalendarDayItemType::task || item.type == CalendarDayItemType::habit)
            t.unscheduled.append(item);
        else
            t.allDayOther.append(item);
    }
    // Runs after the lists are filled, since both timelineEmpty() and the index depend on them.
    if (CalendarMonthMath::sameDay(selectedDate, now) && !t.timelineEmpty()) {
        // The size stands for a place after the last item, used when all of them have started.
        // With starts at 08:00, 10:00 and 14:00, 10:30 gives index 2 and 15:00 gives 3. The search
        // stops at the first hit, so the timed items must come in start order.
        t.markerIndex = int(t.timed.size());
        for (int i = 0; i < t.timed.size(); ++i) {
            if (!t.timed[i].start.isBefore(now)) {
                t.markerIndex = i;
                break;
            }
        }
    }
    addChip(t.chips, dayItems, u"کار"_s, ofType(CalendarDayItemType::task));
    addChip(t.chips, dayItems, u"عادت"_s, ofType(CalendarDayItemType::habit));
    addChip(t.chips, dayItems, u"برنامه تمرین"_s, ofType(CalendarDayItemType::fitnessRoutine));
    addChip(t.chips, dayItems, u"فعالیت"_s, ofType(CalendarDayItemType::fitnessActivity));
    addChip(t.chips, dayItems, u"تمرین ثبت‌شده"_s, ofType(CalendarDayItemType::fitnessWorkout));
    addChip(
        t.chips, dayItems, u"تحصیل"_s, [](const CalendarDayItem &item) { return item.isEducation(); }, true);
    return t;
}

} // namespace vevuvi
