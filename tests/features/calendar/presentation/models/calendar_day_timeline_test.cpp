/*
 * Feeds hand-made items to buildCalendarDayTimeline and checks how they are split into timed,
 * all-day and unscheduled groups, where the now marker lands and which summary chips come out. A
 * small factory makes the items, and every build is for the same fixed day. The current time is
 * passed in as an argument, so no result depends on the machine's clock.
 */
#include "features/calendar/presentation/models/calendar_day_timeline.h"

#include "support/persian_text.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// An all-day item spans 24 hours from its start and any other lasts 30 minutes, so one at 20:00
// ends at 20:30.
CalendarDayItem item(const QString &id, CalendarDayItemType type, const DateTime &start, bool allDay = false)
{
    CalendarDayItem i;
    i.id = id;
    i.type = type;
    i.start = start;
    i.end = allDay ? start.add(std::chrono::hours(24)) : start.add(std::chrono::minutes(30));
    i.isAllDay = allDay;
    return i;
}

const DateTime day = DateTime::local(2025, 6, 15);

struct MarkerCase {
    DateTime now;
    int expectedIndex;
};

class CalendarDayTimelineMarkerTest : public ::testing::TestWithParam<MarkerCase> {};

TEST_P(CalendarDayTimelineMarkerTest, NowRuleStandsBeforeTheFirstItemNotYetStarted)
{
    const QList<CalendarDayItem> items{
        item(u"a"_s, CalendarDayItemType::calendarEvent, DateTime::local(2025, 6, 15, 8)),
        item(u"b"_s, CalendarDayItemType::calendarEvent, DateTime::local(2025, 6, 15, 20))};
    EXPECT_EQ(buildCalendarDayTimeline(items, day, GetParam().now).markerIndex, GetParam().expectedIndex);
}

// At 12:00 only the 08:00 item has started, so the index is 1. At 21:00 both have, and the index
// equals the item count, 2, so it can stand one past the last item. A now on another day gives -1,
// meaning no marker.
INSTANTIATE_TEST_SUITE_P(Cases, CalendarDayTimelineMarkerTest,
                         ::testing::Values(MarkerCase{DateTime::local(2025, 6, 15, 12), 1},
                                           MarkerCase{DateTime::local(2025, 6, 15, 21), 2},
                                           MarkerCase{DateTime::local(2025, 6, 15, 7), 0},
                                           MarkerCase{DateTime::local(2025, 6, 16, 12), -1}));

TEST(CalendarDayTimelineTest, EmptyTimelineOnToday_HasNoMarker)
{
    // The only item is an all-day task, which goes to the unscheduled list. The timeline has no
    // row to place a marker against, even though now falls on the shown day.
    const QList<CalendarDayItem> items{item(u"t"_s, CalendarDayItemType::task, day, true)};
    const CalendarDayTimeline t = buildCalendarDayTimeline(items, day, DateTime::local(2025, 6, 15, 12));
    EXPECT_TRUE(t.timelineEmpty());
    EXPECT_EQ(t.markerIndex, -1);
    ASSERT_EQ(t.unscheduled.size(), 1);
}

TEST(CalendarDayTimelineTest, AllDayEventGoesToTheTimeline_AllDayTaskToUnscheduled)
{
    const QList<CalendarDayItem> items{item(u"e"_s, CalendarDayItemType::calendarEvent, day, true),
                                       item(u"t"_s, CalendarDayItemType::task, day, true),
                                       item(u"h"_s, CalendarDayItemType::habit, day, true)};
    const CalendarDayTimeline t = buildCalendarDayTimeline(items, day, DateTime::local(2025, 6, 20));
    ASSERT_EQ(t.allDayOther.size(), 1);
    EXPECT_EQ(t.allDayOther.front().id, u"e"_s);
    EXPECT_EQ(t.unscheduled.size(), 2);
    EXPECT_TRUE(t.timed.isEmpty());
}

TEST(CalendarDayTimelineTest, Chips_CountTasksHabitsAndEducationInOrder)
{
    // The exam is first in the input, yet its chip is last: the chips keep a fixed order of tasks,
    // habits, education. Exam and class share one chip, hence its count of 2, and the calendar
    // event adds none.
    QList<CalendarDayItem> items;
    const DateTime nine = DateTime::local(2025, 6, 15, 9);
    items << item(u"x1"_s, CalendarDayItemType::educationExam, nine) << item(u"t1"_s, CalendarDayItemType::task, nine)
          << item(u"h1"_s, CalendarDayItemType::habit, nine) << item(u"t2"_s, CalendarDayItemType::task, nine)
          << item(u"x2"_s, CalendarDayItemType::educationClass, nine) << item(u"t3"_s, CalendarDayItemType::task, nine)
          << item(u"e"_s, CalendarDayItemType::calendarEvent, nine);
    const CalendarDayTimeline t = buildCalendarDayTimeline(items, day, nine);
    ASSERT_EQ(t.chips.size(), 3);
    EXPECT_EQ(t.chips[0].label, u"کار"_s);
    EXPECT_EQ(t.chips[0].count, 3);
    // All items start at nine, so the representative of the task chip is simply the first task in
    // input order.
    EXPECT_EQ(t.chips[0].first.id, u"t1"_s);
    EXPECT_EQ(t.chips[1].count, 1);
    EXPECT_EQ(t.chips[2].label, u"تحصیل"_s);
    EXPECT_EQ(t.chips[2].count, 2);

    const QList<CalendarDayItem> eventsOnly{item(u"e"_s, CalendarDayItemType::calendarEvent, nine),
                                            item(u"s"_s, CalendarDayItemType::sharedEvent, nine)};
    EXPECT_TRUE(buildCalendarDayTimeline(eventsOnly, day, nine).chips.isEmpty());
}

} // namespace
} // namespace vevuvi
