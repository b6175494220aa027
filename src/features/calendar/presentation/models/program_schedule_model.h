#pragma once

#include "features/calendar/domain/entities/calendar_day_item.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

namespace vevuvi {

// The kinds the day planner can show or hide, in this order.
enum class ProgramScheduleSource { tasks, habits, calendar, education, fitness };
inline constexpr int programScheduleSourceCount = 5;

ProgramScheduleSource programScheduleSourceFor(CalendarDayItemType type);
// "کارها", "عادت‌ها", "رویدادهای تقویم", "تحصیل", "فعالیت بدنی".
QString programScheduleSourceLabel(ProgramScheduleSource source);
QSet<ProgramScheduleSource> allProgramScheduleSources();

// The seven days of the planner's week: the Saturday on or before the date, by calendar days.
QList<DateTime> programWeekDays(const DateTime &date);
// "ش", "ی", "د", "س", "چ", "پ", "ج" for 1 Monday … 7 Sunday.
QString programWeekdayLetter(int weekday);

// How full the planner's week is: the number of visible items on each of its days.
struct ProgramWeekTrend {
    QList<double> values;
    QStringList labels;
    int total = 0;
};

// The items whose source is shown, in the given order.
QList<CalendarDayItem> programVisibleItems(const QList<CalendarDayItem> &items,
                                           const QSet<ProgramScheduleSource> &shown);
// The visible items on the date, timed first, then by start, then by title.
QList<CalendarDayItem> programDayItems(const QList<CalendarDayItem> &visible, const DateTime &date);
ProgramWeekTrend programWeekTrend(const QList<CalendarDayItem> &visible, const DateTime &date);

} // namespace vevuvi
