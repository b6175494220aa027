/*
 * Checks the day, week, range and date-only helpers against plain DateTime arithmetic, both on
 * hand-picked dates and in sweeps over several years. Small predicates in the unnamed namespace
 * probe the machine's own local zone, so expectations about clock changes follow that zone instead
 * of assuming one. DayBoundary is tested first and then serves as the reference: week starts and
 * date-only values are compared with the day start it gives. No state is shared between tests, so
 * they can run in any order.
 */
#include "core/datetime/date_only.h"
#include "core/datetime/date_range.h"
#include "core/datetime/date_time.h"
#include "core/datetime/day_boundary.h"
#include "core/datetime/week_boundary.h"

#include "core/errors/core_error.h"

#include <gtest/gtest.h>

#include <chrono>
#include <unordered_set>

using namespace vevuvi;
using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

// All five fields are compared because the tests step by single microseconds: 00:00:00.000001 must
// not pass as midnight.
bool isMidnight(const DateTime &dt)
{
    return dt.hour() == 0 && dt.minute() == 0 && dt.second() == 0 && dt.millisecond() == 0 && dt.microsecond() == 0;
}

// Compares the displayed fields, not the instants, so both arguments should be of the same kind.
// One instant can show different days in UTC and in local time.
bool sameCalendarDay(const DateTime &a, const DateTime &b)
{
    return a.year() == b.year() && a.month() == b.month() && a.day() == b.day();
}

// The first instant of a local day: midnight, or the end of a gap that swallowed it.
bool isFirstInstantOfLocalDay(const DateTime &dt)
{
    // Subtracting moves by elapsed time, so after a gap that ends at 01:00 the previous
    // microsecond reads 23:59:59.999999 of the day before. The hour limit rejects a day that seems
    // to start at 02:00 or later.
    return !sameCalendarDay(dt.subtract(1us), dt) && (isMidnight(dt) || dt.hour() < 2);
}

// Whether the zone skips local midnight at the start of the given day.
bool midnightSkipped(int year, int month, int day)
{
    // Steps one microsecond of real time past the previous day's last one. An ordinary day then
    // reads hour 0, while a day whose first hour is missing reads 01:00.
    return DateTime::local(year, month, day - 1, 23, 59, 59, 999, 999).add(1us).hour() != 0;
}

} // namespace

// --- DayBoundary --------------------------------------------------------------------

TEST(DayBoundary_ForDate_MidnightsOfOwnKind, Examples)
{
    // The end is the start of the next day, not the last instant of this one, so 15:30 on the 24th
    // yields the 24th up to but excluding the 25th.
    const DayBoundary local = DayBoundary::forDate(DateTime::local(2024, 3, 24, 15, 30));
    EXPECT_EQ(local.start(), DateTime::local(2024, 3, 24));
    EXPECT_EQ(local.endExclusive(), DateTime::local(2024, 3, 25));
    EXPECT_FALSE(local.start().isUtc());

    // 23:59 UTC already falls on 1 April in zones ahead of UTC, so this fails there if the day is
    // taken from local fields. It also rolls the end into the next month.
    const DayBoundary utc = DayBoundary::forDate(DateTime::utc(2024, 3, 31, 23, 59));
    EXPECT_EQ(utc.start(), DateTime::utc(2024, 3, 31));
    EXPECT_EQ(utc.endExclusive(), DateTime::utc(2024, 4, 1));
    EXPECT_EQ(utc.toString(),
              u"DayBoundary(start: 2024-03-31 00:00:00.000Z, endExclusive: 2024-04-01 00:00:00.000Z)"_s);

    EXPECT_EQ(DayBoundary::forDate(DateTime::utc(2024, 12, 31, 12)).endExclusive(), DateTime::utc(2025, 1, 1));
    // The clock is passed in as a callable, which keeps the result independent of the day the test
    // runs. The leap day must end on 1 March.
    EXPECT_EQ(DayBoundary::today([] { return DateTime::utc(2024, 2, 29, 8); }),
              DayBoundary(DateTime::utc(2024, 2, 29), DateTime::utc(2024, 3, 1)));
}

TEST(DayBoundary_Equality_ByInstantsWhateverTheKind, EqualsAndHash)
{
    const DayBoundary utc = DayBoundary::forDate(DateTime::utc(2024, 3, 31, 10));
    // Same two instants, other kind. Equality ignores the kind, so the hash must ignore it too, or
    // the set below would keep two entries.
    const DayBoundary local(utc.start().toLocal(), utc.endExclusive().toLocal());
    EXPECT_EQ(utc, local);
    EXPECT_EQ(utc.hash(), local.hash());
    // Each end is moved alone, so a comparison that looked at one end only would fail. The swapped
    // pair further down also relies on the constructor accepting an end before its start, which
    // DateRange refuses.
    EXPECT_NE(utc, DayBoundary(utc.start(), utc.endExclusive().add(1us)));
    EXPECT_NE(utc, DayBoundary(utc.start().add(1us), utc.endExclusive()));
    // Start and end are not interchangeable.
    EXPECT_NE(utc.hash(), DayBoundary(utc.endExclusive(), utc.start()).hash());
    std::unordered_set<DayBoundary> set{utc, local};
    EXPECT_EQ(set.size(), 1u);
}

TEST(DayBoundary_LocalDays_TileTimeAndHoldTheirInstants, EveryDay1970To2030)
{
    // Holds in every zone: consecutive local days meet exactly, each starts at its first
    // instant, and everything inside shows the same calendar day.
    DateTime day = DateTime::local(1970, 1, 1, 12);
    // Empty on the first pass, when there is no earlier day to join up with.
    std::optional<DayBoundary> previous;
    while (day.year() < 2031) {
        const DayBoundary b = DayBoundary::forDate(day);
        // Noon must lie inside the half-open span: start <= noon < end. ASSERT stops at the first
        // bad day instead of reporting thousands.
        ASSERT_FALSE(b.start().isAfter(day));
        ASSERT_TRUE(b.endExclusive().isAfter(day));
        ASSERT_TRUE(sameCalendarDay(b.start(), day)) << day.toString().toStdString();
        ASSERT_TRUE(sameCalendarDay(b.endExclusive().subtract(1us), day));
        ASSERT_TRUE(isFirstInstantOfLocalDay(b.start())) << b.toString().toStdString();
        // Elapsed time, not a difference of clock readings: a day running from 01:00 to the next
        // midnight measures 23 hours.
        const Duration length = b.endExclusive().difference(b.start());
        // Changes of up to an hour either way (some were half an hour).
        ASSERT_TRUE(length >= 23h && length <= 25h) << b.toString().toStdString();
        if (previous) {
            ASSERT_EQ(previous->endExclusive(), b.start());
        }
        previous = b;
        // Rebuilds noon from the fields, since adding 24 hours would shift the time of day at each
        // clock change. Day numbers past the month's end roll over, so 32 January becomes 1
        // February.
        day = DateTime::local(day.year(), day.month(), day.day() + 1, 12);
    }
}

TEST(DayBoundary_DaylightSavingDays_23And25Hours, Tehran2022)
{
    const DayBoundary spring = DayBoundary::forDate(DateTime::local(2022, 3, 22, 12));
    const DayBoundary autumn = DayBoundary::forDate(DateTime::local(2022, 9, 21, 12));
    // A control day away from both clock changes, which must measure exactly 24 hours.
    const DayBoundary plain = DayBoundary::forDate(DateTime::local(2022, 6, 1, 12));
    EXPECT_EQ(plain.endExclusive().difference(plain.start()), 24h);
    // Branches on observed behaviour rather than on a zone name, so the exact hours are demanded
    // only where this midnight is really missing.
    if (midnightSkipped(2022, 3, 22)) {
        // Asia/Tehran: the day begins at 01:00 and has 23 hours; the autumn day has 25.
        EXPECT_EQ(spring.start().hour(), 1);
        EXPECT_EQ(spring.endExclusive().difference(spring.start()), 23h);
        EXPECT_EQ(autumn.endExclusive().difference(autumn.start()), 25h);
    } else {
        // In other zones the length is 24 hours minus the growth of the UTC offset. Going from +1
        // to +2 during the day gives 24 - 1 = 23 hours; with no change the term is zero.
        EXPECT_EQ(spring.endExclusive().difference(spring.start()),
                  24h - (spring.endExclusive().timeZoneOffset() - spring.start().timeZoneOffset()));
        EXPECT_EQ(autumn.endExclusive().difference(autumn.start()),
                  24h - (autumn.endExclusive().timeZoneOffset() - autumn.start().timeZoneOffset()));
    }
    // The round trip: forDate of the day's own start is that same day.
    EXPECT_EQ(DayBoundary::forDate(spring.start()), spring);
    // A local time that does not exist must resolve to the same first instant that DayBoundary
    // reports.
    EXPECT_EQ(spring.start(), DateTime::local(2022, 3, 22));
}

// --- WeekBoundary -------------------------------------------------------------------

TEST(WeekBoundary_StartOf_SaturdayOrMonday, Examples)
{
    const DateTime friday = DateTime::local(2024, 3, 29, 17, 45);
    // 29 March 2024 ends a Saturday-based week, so the start is six days back, on the 23rd. In a
    // Monday-based week it is the fifth day, so the start is the 25th. Without a calendar argument
    // the Persian week applies.
    EXPECT_EQ(WeekBoundary::startOf(friday), DateTime::local(2024, 3, 23));
    EXPECT_EQ(WeekBoundary::startOf(friday, DateCalendarSystem::persian), DateTime::local(2024, 3, 23));
    EXPECT_EQ(WeekBoundary::startOf(friday, DateCalendarSystem::gregorian), DateTime::local(2024, 3, 25));
    EXPECT_EQ(WeekBoundary::startOf(DateTime::local(2024, 3, 23, 23, 59)), DateTime::local(2024, 3, 23));
    // Sunday is the last day of a Monday-based week and goes back six days, not forward one.
    EXPECT_EQ(WeekBoundary::startOf(DateTime::local(2024, 3, 24), DateCalendarSystem::gregorian),
              DateTime::local(2024, 3, 18));
    EXPECT_EQ(WeekBoundary::startOf(DateTime::utc(2024, 3, 29, 23, 30)), DateTime::utc(2024, 3, 23));
    EXPECT_EQ(WeekBoundary::startOf(DateTime::utc(2024, 3, 2), DateCalendarSystem::gregorian),
              DateTime::utc(2024, 2, 26));
    // Across a year end.
    EXPECT_EQ(WeekBoundary::startOf(DateTime::utc(2025, 1, 2)), DateTime::utc(2024, 12, 28));
}

TEST(WeekBoundary_StartOf_FirstDayAtMidnightWithinSixDays, EveryDay2020To2024)
{
    for (const auto calendar : {DateCalendarSystem::persian, DateCalendarSystem::gregorian}) {
        const int first = calendar == DateCalendarSystem::persian ? DateTime::saturday : DateTime::monday;
        // 1830 steps cover the 1827 days of 2020 to 2024 and run three days into 2025. The growing
        // day number relies on DateTime carrying it into later months and years.
        for (int offset = 0; offset < 5 * 366; ++offset) {
            for (const DateTime date :
                 {DateTime::local(2020, 1, 1 + offset, 9, 15), DateTime::utc(2020, 1, 1 + offset, 23, 59)}) {
                const DateTime start = WeekBoundary::startOf(date, calendar);
                ASSERT_EQ(start.isUtc(), date.isUtc());
                ASSERT_EQ(start.weekday(), first) << date.toString().toStdString();
                ASSERT_EQ(start, DayBoundary::forDate(start).start()) << date.toString().toStdString();
                // Both dates are rebuilt as UTC midnights, where days are 24 hours long, so the
                // division is exact. With local values, six days less an hour would truncate to 5.
                const qint64 days = DateTime::utc(date.year(), date.month(), date.day())
                                        .difference(DateTime::utc(start.year(), start.month(), start.day()))
                                        .count()
                                    / (24LL * 3600 * 1'000'000);
                ASSERT_GE(days, 0);
                ASSERT_LE(days, 6);
                // Adding 7 keeps the remainder from going negative. For a Monday (1) in a week
                // starting on Saturday (6): (1 - 6 + 7) % 7 = 2 days back.
                ASSERT_EQ(days, (date.weekday() - first + 7) % 7);
            }
        }
    }
}

TEST(WeekBoundary_StartOf_AcrossClockChange_StillLandsOnMidnight, Tehran2022)
{
    // Weeks that contain the spring and autumn changes of Asia/Tehran.
    const DateTime springStart = WeekBoundary::startOf(DateTime::local(2022, 3, 25, 12));
    // Going back six times 24 hours from midnight on the 25th would land at 23:00 on 18 March in
    // Tehran, so the step has to be made in calendar days. In autumn the same shortcut would give
    // 01:00.
    EXPECT_EQ(springStart, DateTime::local(2022, 3, 19));
    EXPECT_TRUE(isMidnight(springStart));
    const DateTime autumnStart = WeekBoundary::startOf(DateTime::local(2022, 9, 23, 12));
    EXPECT_EQ(autumnStart, DateTime::local(2022, 9, 17));
    EXPECT_TRUE(isMidnight(autumnStart));
    EXPECT_EQ(WeekBoundary::startOf(DateTime::local(2022, 9, 27), DateCalendarSystem::gregorian),
              DateTime::local(2022, 9, 26));
}

TEST(WeekBoundary_StartOf_SkippedMidnight_FirstInstantOfThatDay, Tehran2021)
{
    // Monday 2021-03-22: Asia/Tehran had no 00:00–01:00 that day.
    const DateTime start = WeekBoundary::startOf(DateTime::local(2021, 3, 24, 10), DateCalendarSystem::gregorian);
    // The expected value comes from DayBoundary, so the check also holds where this midnight
    // exists.
    EXPECT_EQ(start, DayBoundary::forDate(DateTime::local(2021, 3, 22, 12)).start());
    EXPECT_EQ(start.day(), 22);
    EXPECT_EQ(start.hour(), midnightSkipped(2021, 3, 22) ? 1 : 0);
    // Applying startOf to its own result must change nothing, even when the week begins at 01:00.
    EXPECT_EQ(WeekBoundary::startOf(start, DateCalendarSystem::gregorian), start);
}

// --- DateRange ----------------------------------------------------------------------

TEST(DateRange_Contains_BothEndsIncluded, Closed)
{
    const DateTime start = DateTime::local(2024, 3, 24, 8);
    const DateTime end = DateTime::local(2024, 3, 26, 17, 30);
    const DateRange range(start, end);
    EXPECT_TRUE(range.contains(start));
    EXPECT_TRUE(range.contains(end));
    EXPECT_TRUE(range.contains(start.add(1h)));
    // Containment goes by instant, so a UTC value can be tested against a local range.
    EXPECT_TRUE(range.contains(start.toUtc()));
    EXPECT_FALSE(range.contains(start.subtract(1us)));
    EXPECT_FALSE(range.contains(end.add(1us)));

    // Equal ends are valid and make a range that holds exactly one instant.
    const DateRange point(start, start);
    EXPECT_TRUE(point.contains(start));
    EXPECT_FALSE(point.contains(start.add(1us)));
}

TEST(DateRange_EndBeforeStart_ThrowsArgumentError, Construction)
{
    const DateTime start = DateTime::utc(2024, 3, 24);
    try {
        // One microsecond is enough to be refused; the check works on instants, not on calendar
        // days.
        DateRange(start, start.subtract(1us));
        FAIL() << "no error";
    } catch (const ArgumentError &e) {
        EXPECT_EQ(e.message(), u"DateRange.end must not be before DateRange.start."_s);
    }
    // Same instant in the other kind is not before.
    EXPECT_NO_THROW(DateRange(start, start.toLocal()));
}

TEST(DateRange_Equality_SameInstantsAndKinds, Equals)
{
    const DateTime start = DateTime::utc(2024, 3, 24);
    const DateTime end = DateTime::utc(2024, 3, 25);
    EXPECT_EQ(DateRange(start, end), DateRange(start, end));
    // Unlike DayBoundary, the kind counts here: the same instants in local form make a different
    // range, even if only one end differs in kind.
    EXPECT_NE(DateRange(start, end), DateRange(start.toLocal(), end.toLocal()));
    EXPECT_NE(DateRange(start, end), DateRange(start, end.toLocal()));
    EXPECT_NE(DateRange(start, end), DateRange(start, end.add(1us)));
}

// --- date-only normalisation --------------------------------------------------------

TEST(DateOnly_LocalMidnightOfOwnFields, AnyZone)
{
    // The fields are copied, not converted: 23:30 UTC is already the 25th in zones an hour ahead,
    // yet the result is local midnight of the 24th.
    EXPECT_EQ(dateOnly(DateTime::utc(2024, 3, 24, 23, 30)), DateTime::local(2024, 3, 24));
    EXPECT_EQ(dateOnly(DateTime::local(2024, 3, 24, 15, 30)), DateTime::local(2024, 3, 24));
    EXPECT_EQ(dateOnly(DateTime::local(2024, 3, 24)), DateTime::local(2024, 3, 24));
    // The last microsecond before 1970, where a count from the Unix epoch is negative and rounding
    // toward zero would give 1 January.
    EXPECT_EQ(dateOnly(DateTime::utc(1969, 12, 31, 23, 59, 59, 999, 999)), DateTime::local(1969, 12, 31));
    EXPECT_FALSE(dateOnly(DateTime::utc(2024, 3, 24)).isUtc());
    // A skipped midnight gives the day's first instant.
    EXPECT_EQ(dateOnly(DateTime::local(2022, 3, 22, 18)),
              DayBoundary::forDate(DateTime::local(2022, 3, 22, 18)).start());
}
