/*
 * Checks the rules behind the program schedule: which source an item type belongs to, how a day's
 * items are filtered and ordered, and how a week is laid out and counted. Items pass through the
 * source filter first and then through the day selection. Weeks start on Saturday, and all dates
 * are fixed values.
 */
#include "features/calendar/presentation/models/program_schedule_model.h"

#include <QSet>

#include <gtest/gtest.h>

#include <chrono>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// The title doubles as the id, so a test names an item once and can compare plain title lists.
CalendarDayItem item(const QString &title, CalendarDayItemType type, const DateTime &start, const DateTime &end,
                     bool allDay = false)
{
    CalendarDayItem i;
    i.id = title;
    i.title = title;
    i.type = type;
    i.start = start;
    i.end = end;
    i.isAllDay = allDay;
    return i;
}

TEST(ProgramScheduleModelTest, Sources_GroupTheItemTypes)
{
    EXPECT_EQ(programScheduleSourceFor(CalendarDayItemType::partnerEvent), ProgramScheduleSource::calendar);
    EXPECT_EQ(programScheduleSourceFor(CalendarDayItemType::fitnessWorkout), ProgramScheduleSource::fitness);
    EXPECT_EQ(programScheduleSourceFor(CalendarDayItemType::educationReview), ProgramScheduleSource::education);
    EXPECT_EQ(programScheduleSourceFor(CalendarDayItemType::habit), ProgramScheduleSource::habits);
}

TEST(ProgramScheduleModelTest, DayItems_TimedFirstThenStartThenTitle)
{
    const DateTime day = DateTime::local(2025, 6, 15);
    const QList<CalendarDayItem> items{
        item(u"allday"_s, CalendarDayItemType::calendarEvent, day, DateTime::local(2025, 6, 16), true),
        item(u"late"_s, CalendarDayItemType::task, DateTime::local(2025, 6, 15, 23),
             DateTime::local(2025, 6, 15, 23, 30)),
        item(u"b"_s, CalendarDayItemType::task, DateTime::local(2025, 6, 15, 9), DateTime::local(2025, 6, 15, 10)),
        item(u"a"_s, CalendarDayItemType::habit, DateTime::local(2025, 6, 15, 9), DateTime::local(2025, 6, 15, 10)),
        item(u"fit"_s, CalendarDayItemType::fitnessActivity, DateTime::local(2025, 6, 15, 7),
             DateTime::local(2025, 6, 15, 8))};
    // Hiding the fitness source removes the 07:00 item, which would otherwise come first in the
    // day.
    QSet<ProgramScheduleSource> shown = allProgramScheduleSources();
    shown.remove(ProgramScheduleSource::fitness);
    const QList<CalendarDayItem> day1 = programDayItems(programVisibleItems(items, shown), day);
    QStringList titles;
    for (const CalendarDayItem &i : day1)
        titles << i.title;
    // The items a and b both start at 09:00, so the title decides between them. The all-day item
    // starts at midnight, before all the others, yet comes last because timed items go ahead of
    // it.
    EXPECT_EQ(titles, (QStringList{u"a"_s, u"b"_s, u"late"_s, u"allday"_s}));
}

TEST(ProgramScheduleModelTest, WeekTrend_CountsASpanOnEachOfItsDays)
{
    // Saturday 2025-06-14 to Monday 2025-06-16.
    const QList<CalendarDayItem> items{item(u"trip"_s, CalendarDayItemType::calendarEvent,
                                            DateTime::local(2025, 6, 14, 10), DateTime::local(2025, 6, 16, 12))};
    // June 18 is a Wednesday, and its week runs from Saturday the 14th to Friday the 20th. The
    // total adds up the daily counts, so one trip over three days gives 3, not 1.
    const ProgramWeekTrend trend = programWeekTrend(items, DateTime::local(2025, 6, 18));
    EXPECT_EQ(trend.values, (QList<double>{1, 1, 1, 0, 0, 0, 0}));
    EXPECT_EQ(trend.total, 3);
    EXPECT_EQ(trend.labels, (QStringList{u"ش"_s, u"ی"_s, u"د"_s, u"س"_s, u"چ"_s, u"پ"_s, u"ج"_s}));
}

TEST(ProgramScheduleModelTest, WeekOf2021September18_HasSevenDistinctDays)
{
    // The 15:00 start must be cut back to midnight. In a zone whose clocks go back during this
    // week one day lasts 25 hours, and stepping by a fixed 24 hours would then land on the same
    // date twice, leaving fewer than seven weekdays.
    const QList<DateTime> days = programWeekDays(DateTime::local(2021, 9, 18, 15));
    ASSERT_EQ(days.size(), 7);
    EXPECT_EQ(days.first(), DateTime::local(2021, 9, 18));
    QSet<int> weekdays;
    for (const DateTime &day : days)
        weekdays.insert(day.weekday());
    EXPECT_EQ(weekdays.size(), 7);
    EXPECT_EQ(days.last(), DateTime::local(2021, 9, 24));
}

} // namespace
} // namespace vevuvi
