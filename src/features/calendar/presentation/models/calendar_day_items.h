#pragma once

#include "features/calendar/domain/entities/calendar_day_item.h"
#include "features/calendar/domain/entities/calendar_event.h"
#include "features/calendar/presentation/partner/calendar_partner_state.h"
#include "features/education/domain/education_setup.h"
#include "features/fitness/presentation/fitness_machine_ports.h"
#include "features/habit_tracker/domain/entities/habit.h"
#include "features/tasks/domain/entities/task.h"

#include <QList>

#include <optional>

namespace vevuvi {

class ValueMap;

// A span of local time: `start` inclusive, `end` exclusive.
struct CalendarItemRange {
    DateTime start;
    DateTime end;
};

// What the merge reads: the current states of every feature the calendar shows.
struct CalendarItemSources {
    // The calendar events of the loaded range.
    QList<CalendarEvent> events;
    // Every task.
    QList<Task> tasks;
    QList<Habit> habits;
    // The loaded completions of those habits.
    QList<HabitCompletion> completions;
    FitnessRoutineCalendarState fitness;
    CalendarPartnerState partner;
    EducationSetup education;
};

// Every item of the range from every source, sorted by calendarItemLess. Pure: the clock is
// not read.
QList<CalendarDayItem> buildCalendarDayItems(const CalendarItemRange &range, const CalendarItemSources &sources);

// All-day items first, then the earlier start; nothing further.
bool calendarItemLess(const CalendarDayItem &a, const CalendarDayItem &b);
// Negative, zero or positive, as calendarItemLess orders.
int calendarItemSort(const CalendarDayItem &a, const CalendarDayItem &b);
// The day planner's order: timed items first, then the earlier start, then the title.
bool scheduleItemLess(const CalendarDayItem &a, const CalendarDayItem &b);

// The items that occur on the date's day, in calendarItemSort order (stable).
QList<CalendarDayItem> calendarItemsOn(const QList<CalendarDayItem> &items, const DateTime &date);

// The items of each day of a run of consecutive local days, placed in one pass over the items:
// day i holds, in the items' order, those that occur on it as CalendarDayItem::occursOn tells.
// The day bounds are worked out once; each item costs two searches among them.
class CalendarDayBuckets {
public:
    CalendarDayBuckets() = default;
    // `days` days from the calendar day of `firstDay` (its fields, as occursOn reads a date).
    CalendarDayBuckets(const QList<CalendarDayItem> &items, const DateTime &firstDay, int days);

    int dayCount() const noexcept { return int(_days.size()); }
    // The local midnight that starts day `index` (0 … dayCount()).
    const DateTime &dayStart(int index) const { return _bounds.at(index); }
    const QList<CalendarDayItem> &itemsOfDay(int index) const { return _days.at(index); }
    // The index of the day that holds the instant, or -1 outside the run.
    int indexOf(const DateTime &instant) const;
    // The items of the day that holds the instant; empty outside the run.
    QList<CalendarDayItem> itemsOn(const DateTime &instant) const;
    // Sorts every day's items, stable.
    void sortEachDay(bool (*less)(const CalendarDayItem &, const CalendarDayItem &));

private:
    QList<DateTime> _bounds;
    QList<QList<CalendarDayItem>> _days;
};

// The markers of one day: the first item of each type in order of first occurrence, at most
// four, and how many types are beyond those four.
struct CalendarDayMarkers {
    QList<CalendarDayItem> shown;
    int more = 0;
};
CalendarDayMarkers calendarDayMarkers(const QList<CalendarDayItem> &dayItems);

// The start of a partner's shared item: the first of "startsAt", "startedAt", "start",
// "scheduledAt", "startDate", "date" that parses, in local time.
std::optional<DateTime> partnerProjectionDate(const ValueMap &projection);
// The first of "endsAt", "endedAt", "end" that parses and lies after the start; else the next
// local midnight for an all-day item, or the start plus one hour.
DateTime partnerProjectionEnd(const ValueMap &projection, const DateTime &start);
// "isAllDay", or "allDay" when that is absent or null: a boolean, or a text that reads "true".
bool partnerProjectionAllDay(const ValueMap &projection);

} // namespace vevuvi
