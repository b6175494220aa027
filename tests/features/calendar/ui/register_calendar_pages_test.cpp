// The calendar route seen through the page registry: the routine calendar of the month, for the user.
#include "features/calendar/ui/register_calendar_pages.h"

#include "features/calendar/ui/calendar_page_inputs.h"
#include "features/fitness/domain/fitness_routine.h"
#include "features/fitness/domain/usecases/get_activities.h"
#include "features/fitness/domain/usecases/get_routines.h"
#include "features/fitness/domain/usecases/get_workout_sessions.h"

#include "support/event_pump.h"
#include "support/fitness_repository_stub.h"
#include "support/page_registry_fixture.h"

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::signedIn;

class CalendarPagesTest : public testing::PageRegistryFixture {
protected:
    // Runs after the fixture's own constructor, so the container and the registry already exist,
    // and the calendar route is registered before a test body opens it.
    CalendarPagesTest() { registerCalendarPages(container, *registry); }
};

TEST_F(CalendarPagesTest, CalendarRoutineRange_RunsToTheFirstOfNextMonth_AcrossTheYear)
{
    auto calendars = capture<CalendarPageInputs>(AppRouteKind::calendar);
    // Mid-December makes the end of the range cross the year: the month after 12/2024 has to
    // become 1/2025.
    clock->setNow(DateTime::local(2024, 12, 15, 10, 0));
    open(u"/calendar"_s, {}, signedIn(QString()));
    ASSERT_EQ(calendars->size(), 1u);
    EXPECT_EQ((*calendars)[0].routineRangeStart, DateTime::local(2024, 12, 1));
    EXPECT_EQ((*calendars)[0].routineRangeEnd, DateTime::local(2025, 1, 1));
    // An empty session id binds the routines to the local user.
    EXPECT_EQ((*calendars)[0].routineUserKey, u"local-user"_s);
    // The 31st is the awkward case: one month later would be 31 April, which does not exist. The
    // end has to be counted from the first of the month, giving 1 April.
    EXPECT_EQ(calendarRoutineRange(DateTime::local(2024, 3, 31, 23, 59)).second, DateTime::local(2024, 4, 1));
}

TEST_F(CalendarPagesTest, Calendar_StartsTheRoutineCalendarWithTheMonthRange)
{
    // Each machine made, and the states it went through (the page then moves it to the month it shows).
    auto routines = std::make_shared<std::vector<std::shared_ptr<FitnessRoutineCalendarBloc>>>();
    auto states = std::make_shared<QList<FitnessRoutineCalendarState>>();
    // Has to be registered before the route is opened, so that the page receives this machine,
    // wired to a stub repository.
    container.registerFactory<FitnessRoutineCalendarBloc>([routines, states] {
        const auto repository = std::make_shared<testing::FitnessRepositoryStub>();
        auto bloc = std::make_shared<FitnessRoutineCalendarBloc>(FitnessRoutineCalendarBloc::Dependencies{
            .getRoutines = std::make_shared<GetRoutines>(repository),
            .getActivities = std::make_shared<GetActivities>(repository),
            .getWorkoutSessions = std::make_shared<GetWorkoutSessions>(repository),
            .resolver = std::make_shared<RoutineScheduleResolver>()});
        // States are recorded as they are emitted, because the machine's current state may already
        // belong to another month when the test looks. The lambda holds a raw pointer: a shared
        // one, stored in the machine's own connection, would keep the machine alive for good.
        QObject::connect(bloc.get(), &StateMachineBase::changed,
                         [states, raw = bloc.get()] { states->append(raw->state()); });
        routines->push_back(bloc);
        return bloc;
    });
    // One hour before the new year the range must still be December, from 1 December to 1 January.
    clock->setNow(DateTime::local(2024, 12, 31, 23, 0));
    open(u"/calendar"_s, {}, signedIn(u"u1"_s));
    ASSERT_EQ(routines->size(), 1u);
    // Events are handled through the event loop, so it is pumped until the queue is empty; the
    // first recorded state is then the one the route started with.
    ASSERT_TRUE(testing::pumpUntil([&] { return routines->front()->pendingEvents() == 0; }));
    ASSERT_FALSE(states->isEmpty());
    EXPECT_EQ(states->front().userId, u"u1"_s);
    EXPECT_EQ(states->front().from, DateTime::local(2024, 12, 1));
    EXPECT_EQ(states->front().to, DateTime::local(2025, 1, 1));
}

} // namespace
} // namespace vevuvi
