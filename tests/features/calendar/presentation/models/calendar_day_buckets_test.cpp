// The month's day buckets against the per-day walk they replace: for every day of the month,
// the items for which CalendarDayItem::occursOn holds, in order. Runs under UTC, Tehran (with
// its former midnight DST changes of 2021) and Berlin (two DST changes a year).
#include "features/calendar/presentation/models/calendar_day_items.h"

#include "core/datetime/persian_date_converter.h"
#include "features/calendar/calendar_samples.h"
#include "features/calendar/presentation/models/calendar_month_math.h"

#include <gtest/gtest.h>

#include <chrono>
#include <random>

using namespace std::chrono_literals;

namespace vevuvi::day_buckets_test {
namespace {

// One month to test: inMonth may be any instant in it, since monthBounds finds the edges under the
// given calendar system. The name also becomes the test's suffix, so it must be unique and hold
// only letters, digits and underscores.
struct MonthCase {
    const char *name;
    DateCalendarSystem system;
    DateTime inMonth;
};

// GoogleTest prints a failing parameter through this operator; without it the output would be raw
// bytes.
std::ostream &operator<<(std::ostream &out, const MonthCase &c)
{
    return out << c.name;
}

DateTime jalali(int y, int m, int d)
{
    return PersianDateConverter::toGregorian(PersianDate(y, m, d));
}

// The id doubles as title, so sorting by either gives a fixed order and a failure names the item
// at once.
CalendarDayItem item(const QString &id, const DateTime &start, const DateTime &end, bool allDay = false)
{
    CalendarDayItem i;
    i.id = id;
    i.sourceId = id;
    i.title = id;
    i.start = start;
    i.end = end;
    i.isAllDay = allDay;
    return i;
}

// Created in 2020, before the earliest month tested, so the creation date does not cut off any
// occurrence. Without a reminder the habit gives all-day items.
Habit dailyHabit(const QString &id, std::optional<Duration> reminder)
{
    return Habit(HabitFields{
        .id = id,
        .title = id,
        .schedule = HabitSchedule(HabitSchedule::Fields{.weekdays = {1, 2, 3, 4, 5, 6, 7}, .reminderTime = reminder}),
        .createdAt = DateTime::local(2020, 1, 1),
        .updatedAt = DateTime::local(2020, 1, 1)});
}

// Long items across the month's edges, overnight, all-day and midnight-edged items on every
// day, items in the small hours of every day (where the zones change their clocks), UTC
// values, an empty and an inverted item, random spans, and the merge's own recurring habits.
QList<CalendarDayItem> itemsAround(const DateTime &monthStart, const DateTime &monthEnd, int days)
{
    // Days count from 0 at the month's start. Offsets below 0 or past the end rely on
    // DateTime::local carrying the overflow into the neighbouring month, and a Jalali month may
    // itself start on, say, 21 March.
    const auto at = [&](int day, int hour = 0, int minute = 0) {
        return DateTime::local(monthStart.year(), monthStart.month(), monthStart.day() + day, hour, minute);
    };
    QList<CalendarDayItem> items;
    items << item(u"across-both-edges"_s, at(-10, 9), at(days + 5, 9));
    items << item(u"from-the-month-before"_s, at(-3, 22), at(2, 1));
    items << item(u"into-the-next-month"_s, at(days - 2, 18), at(days + 1, 3));
    items << item(u"ends-at-the-month-start"_s, at(-1, 20), monthStart);
    items << item(u"starts-at-the-month-end"_s, monthEnd, monthEnd.add(1h));
    // Start equals end here, and the next item ends two days before it starts. The test does not
    // fix which days they fall on, only that the buckets agree with occursOn.
    items << item(u"empty-at-midnight"_s, at(3), at(3));
    items << item(u"inverted"_s, at(6, 12), at(4, 12));
    items << item(u"last-microsecond"_s, monthEnd.subtract(Duration(1)), monthEnd);
    // Runs from the day before the month to the day after its last, so items also press on both
    // edges from outside.
    for (int d = -1; d <= days; ++d) {
        const QString n = QString::number(d);
        items << item(u"overnight-"_s + n, at(d, 22, 30), at(d + 1, 6));
        items << item(u"all-day-"_s + n, at(d), at(d + 1), true);
        items << item(u"to-midnight-"_s + n, at(d, 20), at(d + 1));
        items << item(u"small-hours-"_s + n, at(d, 0, 30), at(d, 3, 30));
        if (d % 5 == 0)
            items << item(u"three-days-"_s + n, at(d), at(d + 3), true);
        // 21:00 to 01:00 UTC is 00:30 to 04:30 the next day in Tehran at +3:30, so the local day
        // differs from the UTC one.
        if (d % 7 == 0)
            items << item(u"utc-"_s + n, DateTime::utc(at(d).year(), at(d).month(), at(d).day(), 21),
                          DateTime::utc(at(d).year(), at(d).month(), at(d).day() + 1, 1));
    }
    // A fixed seed repeats the same number sequence on each run, so a failure can be reproduced.
    std::mt19937 random(7);
    for (int i = 0; i < 300; ++i) {
        // Starts range from 40 days before the month to 4 days after its last day plus one. The
        // casts to int come before the subtraction, which would otherwise wrap around as unsigned.
        const DateTime start = at(int(random() % (days + 45)) - 40, int(random() % 24), int(random() % 60));
        // Every third item lasts up to 1079 hours, just under 45 days, and can cover the whole
        // month; the others stay below 30 hours.
        const Duration length = i % 3 == 0 ? Duration(std::chrono::hours(random() % (45 * 24)))
                                           : Duration(std::chrono::minutes(random() % 1800));
        items << item(u"random-"_s + QString::number(i), start, start.add(length), i % 4 == 0);
    }
    CalendarItemSources sources;
    sources.habits = {dailyHabit(u"late"_s, Duration(23h + 50min)), dailyHabit(u"whole-day"_s, std::nullopt),
                      dailyHabit(u"dawn"_s, Duration(30min))};
    sources.events = {testing::event(u"night"_s, at(9, 23), at(10, 7)), testing::event(u"fortnight"_s, at(-7), at(7))};
    // The merged items are appended behind the hand-made ones, so the list as a whole is unsorted
    // and sorting each day has real work to do.
    items << buildCalendarDayItems({monthStart, monthEnd}, sources);
    return items;
}

QStringList ids(const QList<CalendarDayItem> &items)
{
    QStringList out;
    for (const CalendarDayItem &i : items)
        out << i.id;
    return out;
}

// The leading colons matter: inside vevuvi a plain testing would find the project's own namespace
// instead of GoogleTest's.
class CalendarDayBucketsTest : public ::testing::TestWithParam<MonthCase> {};

TEST_P(CalendarDayBucketsTest, EveryDayHoldsWhatThePerDayWalkFinds_InOrder)
{
    const MonthCase &c = GetParam();
    const auto [monthStart, monthEnd] = CalendarMonthMath::monthBounds(c.inMonth, c.system);
    const int days = CalendarMonthMath::daysInMonth(monthStart, c.system);
    const QList<CalendarDayItem> items = itemsAround(monthStart, monthEnd, days);

    CalendarDayBuckets buckets(items, monthStart, days);
    ASSERT_EQ(buckets.dayCount(), days);
    // The index one past the last day is valid for dayStart and gives the exclusive end of the
    // month; the loop below needs it for d + 1.
    EXPECT_EQ(buckets.dayStart(days), monthEnd);
    QList<QStringList> walked;
    for (int d = 0; d < days; ++d) {
        const DateTime day = CalendarMonthMath::dayAfter(monthStart, d);
        ASSERT_EQ(buckets.dayStart(d), day) << d;
        QList<CalendarDayItem> expected;
        for (const CalendarDayItem &i : items) {
            if (i.occursOn(day))
                expected << i;
        }
        // This comparison has to come before sortEachDay, which reorders the buckets in place.
        EXPECT_EQ(ids(buckets.itemsOfDay(d)), ids(expected)) << "day " << d << " in the items' order";
        // Stable, so items that compare equal keep the list's order; sortEachDay must do the same
        // to match.
        std::stable_sort(expected.begin(), expected.end(), calendarItemLess);
        walked << ids(expected);
        // Any instant of the day finds the day, its first and its last.
        EXPECT_EQ(buckets.indexOf(day), d);
        EXPECT_EQ(buckets.indexOf(buckets.dayStart(d + 1).subtract(Duration(1))), d);
        // Thirteen hours after its start is still the same day, even when a clock change leaves it
        // only 23 hours long.
        EXPECT_EQ(buckets.itemsOn(day.add(13h)), buckets.itemsOfDay(d));
    }
    buckets.sortEachDay(calendarItemLess);
    for (int d = 0; d < days; ++d)
        EXPECT_EQ(ids(buckets.itemsOfDay(d)), walked.at(d)) << "day " << d << " sorted";
    EXPECT_EQ(buckets.indexOf(monthStart.subtract(Duration(1))), -1);
    EXPECT_EQ(buckets.indexOf(monthEnd), -1);
    // An item does start at monthEnd, yet the result is empty because that instant belongs to no
    // bucket.
    EXPECT_TRUE(buckets.itemsOn(monthEnd).isEmpty());
}

// Each case runs in whatever zone the process has, with no skipping; the zone in a name tells
// where that month is hardest.
INSTANTIATE_TEST_SUITE_P(
    Months, CalendarDayBucketsTest,
    ::testing::Values(
        // Tehran's clocks went from 00:00 to 01:00 on 2021-03-22 and back from 00:00 to 23:00 on
        // 2021-09-22; Berlin's change on the last Sundays of March and October.
        MonthCase{"Farvardin1400_TehranMidnightGap", DateCalendarSystem::persian, jalali(1400, 1, 15)},
        MonthCase{"Shahrivar1400_TehranRepeatedHour", DateCalendarSystem::persian, jalali(1400, 6, 15)},
        MonthCase{"March2021_Gregorian", DateCalendarSystem::gregorian, DateTime::local(2021, 3, 10)},
        MonthCase{"Farvardin1404_BerlinSpringForward", DateCalendarSystem::persian, jalali(1404, 1, 10)},
        MonthCase{"October2025_BerlinFallBack", DateCalendarSystem::gregorian, DateTime::local(2025, 10, 5)},
        MonthCase{"Esfand1403_ToTheNewYear", DateCalendarSystem::persian, jalali(1403, 12, 5)},
        MonthCase{"February2024_LeapDay", DateCalendarSystem::gregorian, DateTime::local(2024, 2, 10)},
        MonthCase{"December2025_ToTheNextYear", DateCalendarSystem::gregorian, DateTime::local(2025, 12, 20)}),
    [](const ::testing::TestParamInfo<MonthCase> &info) { return std::string(info.param.name); });

// A plain TEST may share the fixture's name because the parameterised suite is registered with the
// prefix Months/.
TEST(CalendarDayBucketsTest, NoDays_HoldNothing)
{
    // The item begins exactly at the given start, but with a day count of zero there is no bucket
    // to receive it.
    const CalendarDayBuckets buckets({item(u"a"_s, DateTime::local(2025, 6, 1), DateTime::local(2025, 6, 2))},
                                     DateTime::local(2025, 6, 1), 0);
    EXPECT_EQ(buckets.dayCount(), 0);
    EXPECT_EQ(buckets.indexOf(DateTime::local(2025, 6, 1, 12)), -1);
}

} // namespace
} // namespace vevuvi::day_buckets_test
