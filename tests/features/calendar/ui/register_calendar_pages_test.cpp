// The calendar route seen through the page registry: the routine calendar of the month, for the user.
#include "features/calendar/ui/register_calendar_pages.h"

#include "features/calendar/ui/calendar_page_inputs.h"

#include "support/page_registry_fixture.h"

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::signedIn;

class CalendarPagesTest : public testing::PageRegistryFixture {
protected:
    CalendarPagesTest() { registerCalendarPages(container, *registry); }
};

TEST_F(CalendarPagesTest, CalendarRoutineRange_RunsToTheFirstOfNextMonth_AcrossTheYear)
{
    auto calendars = capture<CalendarPageInputs>(AppRouteKind::calendar);
    clock->setNow(DateTime::local(2024, 12, 15, 10, 0));
    open(u"/calendar"_s, {}, signedIn(QString()));
    ASSERT_EQ(calendars->size(), 1u);
    EXPECT_EQ((*calendars)[0].routineRangeStart, DateTime::local(2024, 12, 1));
    EXPECT_EQ((*calendars)[0].routineRangeEnd, DateTime::local(2025, 1, 1));
    // An empty session id binds the routines to the local user.
    EXPECT_EQ((*calendars)[0].routineUserKey, u"local-user"_s);
    EXPECT_EQ(calendarRoutineRange(DateTime::local(2024, 3, 31, 23, 59)).second, DateTime::local(2024, 4, 1));
}

TEST_F(CalendarPagesTest, Calendar_StartsTheRoutineCalendarWithTheMonthRange)
{
    auto routines = record<FitnessRoutineCalendarBlocPort>();
    clock->setNow(DateTime::local(2024, 12, 31, 23, 0));
    open(u"/calendar"_s, {}, signedIn(u"u1"_s));
    ASSERT_EQ(routines->size(), 1u);
    const auto &started = std::get<FitnessRoutineCalendarStarted>(routines->front()->events.at(0));
    EXPECT_EQ(started.userKey, u"u1"_s);
    EXPECT_EQ(started.rangeStart, DateTime::local(2024, 12, 1));
    EXPECT_EQ(started.rangeEnd, DateTime::local(2025, 1, 1));
}

} // namespace
} // namespace vevuvi
