// A trip's calendar days and its place in time (active, upcoming, past).
#include "features/travel/domain/trip.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Feeds hand-made trips and fixed moments to the day counts and status checks of Trip, so no
// result depends on today's date. This helper sets only the id, the two dates and the status,
// which is planning unless a case passes another. Each test keeps its cases in a table and prints
// the date or name of a failing row.
Trip trip(DateTime start, DateTime end, TripStatus status = TripStatus::planning)
{
    Trip t;
    t.id = u"t"_s;
    t.startDate = start;
    t.endDate = end;
    t.status = status;
    return t;
}

TEST(TripTest, DaysAreCalendarDays_AlsoAcrossAClockChange)
{
    struct Case {
        DateTime start;
        DateTime end;
        int days;
    };
    // Europe/Berlin and others move their clocks in late March and late October; the trips
    // spanning them still count whole days.
    for (const Case &c : {Case{DateTime::local(2025, 6, 3), DateTime::local(2025, 6, 3), 1},
                          Case{DateTime::local(2025, 6, 3), DateTime::local(2025, 6, 7), 5},
                          Case{DateTime::local(2025, 3, 29), DateTime::local(2025, 3, 31), 3},
                          Case{DateTime::local(2025, 10, 25), DateTime::local(2025, 10, 27), 3},
                          Case{DateTime::local(2024, 1, 1), DateTime::local(2024, 12, 31), 366}}) {
        // Both end days count, so 3 to 7 June is 5. Where clocks go forward on 30 March, 29 to 31
        // March lasts only 47 hours; whole 24-hour blocks plus one would give 2, not 3.
        EXPECT_EQ(trip(c.start, c.end).durationDays(), c.days) << c.start.toString().toStdString();
    }
}

TEST(TripTest, DaysUntilStartCountTheDayOfNow)
{
    const Trip third = trip(DateTime::local(2025, 6, 3), DateTime::local(2025, 6, 3));
    struct Case {
        DateTime now;
        int days;
    };
    // Only the dates matter, not the hours: one minute before 3 June still gives 1, and one minute
    // into 4 June already gives -1.
    for (const Case &c : {Case{DateTime::local(2025, 6, 2, 23, 59), 1}, Case{DateTime::local(2025, 6, 3, 0, 0), 0},
                          Case{DateTime::local(2025, 6, 3, 23, 59), 0}, Case{DateTime::local(2025, 6, 4, 0, 1), -1}}) {
        EXPECT_EQ(third.daysUntilStart(c.now), c.days) << c.now.toString().toStdString();
    }
    // Over the spring clock change the start is still two days away.
    const Trip spring = trip(DateTime::local(2025, 3, 31), DateTime::local(2025, 4, 2));
    // Noon on the 29th to midnight on the 31st is at most 36 hours, yet two dates lie between
    // them.
    EXPECT_EQ(spring.daysUntilStart(DateTime::local(2025, 3, 29, 12)), 2);
}

TEST(TripTest, StatusDecidesActiveUpcomingAndPast)
{
    const DateTime today = DateTime::local(2025, 6, 15, 10);
    struct Case {
        const char *name;
        Trip trip;
        bool active;
        bool upcoming;
        bool past;
    };
    const DateTime yesterday = DateTime::local(2025, 6, 14);
    const DateTime tomorrow = DateTime::local(2025, 6, 16);
    for (const Case &c : {
             // The status can overrule the dates. A cancelled trip is never active here but is
             // past once it has ended, and a completed one is past even before its start. A
             // cancelled trip covering today is none of the three, so the flags need not add up to
             // one.
             Case{"covering today", trip(yesterday, tomorrow), true, false, false},
             Case{"cancelled covering today", trip(yesterday, tomorrow, TripStatus::cancelled), false, false, false},
             Case{"cancelled and over", trip(yesterday, yesterday, TripStatus::cancelled), false, false, true},
             Case{"completed before it starts", trip(tomorrow, tomorrow, TripStatus::completed), false, false, true},
             Case{"confirmed tomorrow", trip(tomorrow, tomorrow, TripStatus::confirmed), false, true, false},
             Case{"ended yesterday", trip(yesterday, yesterday), false, false, true},
         }) {
        EXPECT_EQ(c.trip.isActiveAt(today), c.active) << c.name;
        EXPECT_EQ(c.trip.isUpcomingAt(today), c.upcoming) << c.name;
        EXPECT_EQ(c.trip.isPastAt(today), c.past) << c.name;
    }
}

} // namespace
} // namespace vevuvi
