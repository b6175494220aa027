// Month arithmetic of the cycle calendar in both calendars: bounds, shifts, lengths and the
// leading blanks of a week that starts on Saturday.
#include "features/cycle_tracker/presentation/cycle_calendar_month.h"

#include "core/datetime/persian_date.h"
#include "core/datetime/persian_date_converter.h"

#include <gtest/gtest.h>

namespace vevuvi {
namespace {

// Runs tables of anchor dates through the month functions of the cycle calendar, once for bounds,
// length, blanks and day number, and once for shifts. Jalali dates are written as Jalali year,
// month and day and turned into Gregorian ones here, so rows of both calendars compare as plain
// DateTime values. Each row runs under a trace with its name, so a failure tells which month
// broke.
DateTime jalaliDay(int year, int month, int day)
{
    return PersianDateConverter::toGregorian(PersianDate(year, month, day));
}

TEST(CycleCalendarMonth, BoundsLengthsAndBlanks)
{
    struct Case {
        const char *name;
        DateTime anchor;
        CycleCalendarSystem system;
        DateTime first;
        // Exclusive: the first day of the following month, so Farvardin 1404 ends on day 1 of
        // month 2, not on day 31.
        DateTime end;
        int length;
        // Empty cells before day 1. Rows that compute it use (weekday + 1) % 7, which turns a
        // Friday numbered 5 into 6 and a Saturday numbered 6 into 0.
        int blanks;
    };
    const Case cases[] = {
        // 1 Farvardin 1404 is a Friday.
        {"farvardin 1404", jalaliDay(1404, 1, 17), CycleCalendarSystem::persian, jalaliDay(1404, 1, 1),
         jalaliDay(1404, 2, 1), 31, 6},
        {"esfand 1403 leap", jalaliDay(1403, 12, 30), CycleCalendarSystem::persian, jalaliDay(1403, 12, 1),
         jalaliDay(1404, 1, 1), 30, (jalaliDay(1403, 12, 1).weekday() + 1) % 7},
        {"esfand 1402", jalaliDay(1402, 12, 5), CycleCalendarSystem::persian, jalaliDay(1402, 12, 1),
         jalaliDay(1403, 1, 1), 29, (jalaliDay(1402, 12, 1).weekday() + 1) % 7},
        {"mehr", jalaliDay(1404, 7, 30), CycleCalendarSystem::persian, jalaliDay(1404, 7, 1), jalaliDay(1404, 8, 1), 30,
         (jalaliDay(1404, 7, 1).weekday() + 1) % 7},
        // 1 February 2025 is a Saturday: no blank.
        {"february 2025", DateTime::local(2025, 2, 14), CycleCalendarSystem::gregorian, DateTime::local(2025, 2, 1),
         DateTime::local(2025, 3, 1), 28, 0},
        {"december", DateTime::local(2025, 12, 31), CycleCalendarSystem::gregorian, DateTime::local(2025, 12, 1),
         DateTime::local(2026, 1, 1), 31, 2},
        {"february 2024", DateTime::local(2024, 2, 29), CycleCalendarSystem::gregorian, DateTime::local(2024, 2, 1),
         DateTime::local(2024, 3, 1), 29, 5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto [first, end] = cycleMonthBounds(c.anchor, c.system);
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(end, c.end);
        // Length and blanks are asked of the computed first day, not of the anchor, so a wrong
        // lower bound shows up here too.
        EXPECT_EQ(cycleMonthLength(first, c.system), c.length);
        EXPECT_EQ(cycleMonthLeadingBlanks(first), c.blanks);
        EXPECT_EQ(cycleDayOfMonth(first, c.system), 1);
    }
}

TEST(CycleCalendarMonth, ShiftsAlwaysGiveTheFirstOfAMonth)
{
    struct Case {
        const char *name;
        DateTime anchor;
        // Months to move, negative for the past. 25 back from month 3 of 1404 is two years and one
        // month, which gives month 2 of 1402.
        int delta;
        CycleCalendarSystem system;
        DateTime expected;
    };
    // Late anchors matter: 31 Farvardin moved back by one lands in Esfand 1403, which has 30 days,
    // so keeping the day number would run over. A delta of 0 still cuts 17 May to 1 May.
    const Case cases[] = {
        {"esfand +1", jalaliDay(1403, 12, 20), 1, CycleCalendarSystem::persian, jalaliDay(1404, 1, 1)},
        {"farvardin -1", jalaliDay(1404, 1, 31), -1, CycleCalendarSystem::persian, jalaliDay(1403, 12, 1)},
        {"two years back", jalaliDay(1404, 3, 9), -25, CycleCalendarSystem::persian, jalaliDay(1402, 2, 1)},
        {"december +1", DateTime::local(2025, 12, 24), 1, CycleCalendarSystem::gregorian, DateTime::local(2026, 1, 1)},
        {"january -1", DateTime::local(2025, 1, 31), -1, CycleCalendarSystem::gregorian, DateTime::local(2024, 12, 1)},
        {"zero", DateTime::local(2025, 5, 17), 0, CycleCalendarSystem::gregorian, DateTime::local(2025, 5, 1)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(shiftCycleMonth(c.anchor, c.delta, c.system), c.expected);
    }
}

} // namespace
} // namespace vevuvi
