#pragma once

#include "features/calendar/domain/entities/calendar_day_item.h"

#include <QList>
#include <QString>

namespace vevuvi {

// One summary chip of a day: a kind, how many of its items the day has and the first of them
// (whose colour tints the chip).
struct CalendarSummaryChip {
    // "کار", "عادت", "برنامه تمرین", "فعالیت", "تمرین ثبت‌شده" or "تحصیل".
    QString label;
    int count = 0;
    CalendarDayItem first;
    bool education = false;
};

// What the selected-day panel shows of a day's items (already in calendarItemSort order).
struct CalendarDayTimeline {
    // All-day items that are neither tasks nor habits, at the top of the timeline.
    QList<CalendarDayItem> allDayOther;
    QList<CalendarDayItem> timed;
    // All-day tasks and habits.
    QList<CalendarDayItem> unscheduled;
    // Where the "now" rule stands among the timed entries: before timed[markerIndex], or after the
    // last one when it equals timed.size(); -1 when there is none (another day, or an empty
    // timeline).
    int markerIndex = -1;
    QList<CalendarSummaryChip> chips;

    bool timelineEmpty() const { return allDayOther.isEmpty() && timed.isEmpty(); }
};

CalendarDayTimeline buildCalendarDayTimeline(const QList<CalendarDayItem> &dayItems, const DateTime &selectedDate,
                                             const DateTime &now);

} // namespace vevuvi
