/*
 * Runs CalendarPartnerCubit against the scripted partner server and checks its loads, its changes
 * to shared events and its live refresh. The fakes write each request to the server's logs, while
 * every state the cubit emits is collected in a list, so a test can compare what was asked with
 * what was shown. Gates hold a load open to test overlapping requests, and one-shot failures test
 * the error paths. Timers are fake and move only when a test advances them, but queued work still
 * needs the Qt event loop to be run.
 */
#include "features/calendar/presentation/partner/calendar_partner_cubit.h"

#include "features/calendar/presentation/partner/calendar_partner_fakes.h"
#include "support/fake_timer_source.h"
#include "support/persian_text.h"
#include "support/wait_for.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

using testing::CalendarFakeInvalidations;
using testing::CalendarFakePartners;
using testing::CalendarFakeSharedLife;
using testing::CalendarFakeSharing;
using testing::CalendarPartnerServer;
using testing::wait;

const DateTime juneStart = DateTime::local(2025, 6, 1);
const DateTime juneEnd = DateTime::local(2025, 7, 1);
const DateTime julyEnd = DateTime::local(2025, 8, 1);
const DateTime augustEnd = DateTime::local(2025, 9, 1);

// One pass may queue further work, so several are made. Five is a fixed bound, not a wait for a
// condition: a longer chain of queued steps would need more.
void runLoop()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

class CalendarPartnerCubitTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The tasks policy stands first, so the calendar policy has to be found by its feature id
        // and not by position.
        server.overview.policies = {
            PartnerSharePolicy{.feature = {.id = u"tasks"_s}, .mode = PartnerShareMode::all},
            PartnerSharePolicy{.feature = {.id = u"calendar"_s}, .mode = PartnerShareMode::selected}};
        server.events = {PartnerSharedEvent{.id = u"s1"_s,
                                            .title = u"Dinner"_s,
                                            .startsAt = DateTime::local(2025, 6, 3, 19),
                                            .endsAt = DateTime::local(2025, 6, 3, 21)}};
        server.feed = {PartnerShareItem{.featureId = u"calendar"_s, .recordId = u"p1"_s}};
        cubit = std::make_shared<CalendarPartnerCubit>(
            std::make_shared<CalendarFakePartners>(&server), std::make_shared<CalendarFakeSharedLife>(&server),
            std::make_shared<CalendarFakeSharing>(&server), invalidations, timers);
        // Stores a copy of the whole state at each change, which lets tests check the order of
        // statuses and also that nothing was emitted.
        QObject::connect(cubit.get(), &StateMachineBase::changed, [this] { states << cubit->state(); });
    }
    void TearDown() override
    {
        // Close first, then run the loop, so that work already queued finishes while the server
        // and the fixture still exist.
        cubit->close();
        runLoop();
    }

    QList<CalendarPartnerStatus> statuses() const
    {
        QList<CalendarPartnerStatus> out;
        for (const CalendarPartnerState &s : states)
            out << s.status;
        return out;
    }

    // Brings the cubit to ready and then empties the logs, so later checks count just what the
    // test itself causes. A failed ASSERT here leaves this helper only; the calling test would
    // still go on.
    void loadReady()
    {
        wait(cubit->loadRange(juneStart, juneEnd));
        ASSERT_EQ(cubit->state().status, CalendarPartnerStatus::ready);
        server.calls.clear();
        server.ranges.clear();
        states.clear();
    }

    // The fakes inside the cubit keep a raw pointer to this object. It is declared before the
    // cubit so that it is destroyed after it.
    CalendarPartnerServer server;
    std::shared_ptr<CalendarFakeInvalidations> invalidations = std::make_shared<CalendarFakeInvalidations>();
    std::shared_ptr<testing::FakeTimerSource> timers = std::make_shared<testing::FakeTimerSource>();
    std::shared_ptr<CalendarPartnerCubit> cubit;
    QList<CalendarPartnerState> states;
};

TEST_F(CalendarPartnerCubitTest, Load_ReadyWithTheRangeListsAndCalendarPolicy)
{
    wait(cubit->loadRange(juneStart, juneEnd));
    EXPECT_EQ(statuses(), (QList{CalendarPartnerStatus::loading, CalendarPartnerStatus::ready}));
    // The final 1 in the last two names is the fetchAll flag written as a number, so both lists
    // are asked for in full.
    EXPECT_EQ(server.calls,
              (QStringList{u"space"_s, u"events"_s, u"overview"_s, u"items calendar 1"_s, u"feed calendar 1"_s}));
    const CalendarPartnerState &s = cubit->state();
    EXPECT_EQ(s.rangeStart, juneStart);
    EXPECT_EQ(s.rangeEnd, juneEnd);
    EXPECT_EQ(s.sharedEvents.size(), 1);
    EXPECT_EQ(s.receivedEvents.size(), 1);
    ASSERT_TRUE(s.calendarPolicy);
    EXPECT_EQ(s.calendarPolicy->feature.id, u"calendar"_s);
    EXPECT_TRUE(s.sharedEventById(u"s1"_s));
    EXPECT_FALSE(s.sharedEventById(u"nope"_s));
    EXPECT_TRUE(s.canCreateShared());
}

TEST_F(CalendarPartnerCubitTest, NoSpace_DisconnectedAndNothingToCreate)
{
    server.space.reset();
    wait(cubit->loadRange(juneStart, juneEnd));
    const CalendarPartnerState &s = cubit->state();
    EXPECT_EQ(s.status, CalendarPartnerStatus::disconnected);
    EXPECT_TRUE(s.sharedEvents.isEmpty() && s.receivedEvents.isEmpty() && s.ownCalendarItems.isEmpty());
    EXPECT_FALSE(s.canCreateShared());
    // With no space the load stops after its first request; events, overview, items and feed are
    // not asked for.
    EXPECT_EQ(server.calls, QStringList{u"space"_s});
}

TEST_F(CalendarPartnerCubitTest, PausedSpace_StillLoadsButOffersNoCreate)
{
    server.space->status = PartnerSpaceStatus::paused;
    wait(cubit->loadRange(juneStart, juneEnd));
    EXPECT_EQ(cubit->state().sharedEvents.size(), 1);
    EXPECT_TRUE(cubit->state().isPaused());
    EXPECT_FALSE(cubit->state().canCreateShared());
}

TEST_F(CalendarPartnerCubitTest, RangesAskedDuringALoad_TheLatestLoadsOnceAfterIt)
{
    SharedFuture<> gate;
    // The map gets a copy that shares its state with the local future, so completing gate below
    // releases the waiting call. It must be in place before loadRange, because the server takes
    // the gate when the call enters.
    server.gates[u"space"_s] = gate;
    auto first = cubit->loadRange(juneStart, juneEnd);
    // Both waits return while the gate is still closed: a range asked for during a load is only
    // remembered, and a newer one replaces it.
    wait(cubit->loadRange(juneEnd, julyEnd, true));
    wait(cubit->loadRange(julyEnd, augustEnd, true));
    EXPECT_EQ(server.calls, QStringList{u"space"_s});
    gate.complete();
    wait(std::move(first));
    // June was already under way and is asked for first. August follows as the latest wish, and
    // July, replaced before its turn, never reaches the server.
    ASSERT_EQ(server.ranges.size(), 2);
    EXPECT_EQ(server.ranges.at(1), std::make_pair(julyEnd, augustEnd));
    EXPECT_EQ(cubit->state().rangeStart, julyEnd);
    EXPECT_FALSE(cubit->isLoadRunning());
}

TEST_F(CalendarPartnerCubitTest, SilentFailureWhileReady_KeepsTheItemsWithoutMessage)
{
    loadReady();
    // The space call passes and the events call fails. A silent load that fails emits no state at
    // all, so the earlier event stays visible.
    server.failures[u"events"_s] = testing::calendarPartnerError();
    wait(cubit->loadRange(juneEnd, julyEnd, true));
    EXPECT_TRUE(states.isEmpty());
    EXPECT_EQ(cubit->state().sharedEvents.size(), 1);

    server.failures[u"space"_s] = std::make_exception_ptr(std::runtime_error("boom"));
    // This load is not silent, so its failure does show. The text of the runtime_error is not
    // passed on; a general message takes its place.
    wait(cubit->loadRange(juneStart, juneEnd));
    EXPECT_EQ(cubit->state().status, CalendarPartnerStatus::failure);
    EXPECT_PERSIAN_EQ(*cubit->state().errorMessage, u"برنامههای همراه تازه نشد. دوباره تلاش کن."_s);
}

TEST_F(CalendarPartnerCubitTest, Create_SavesReloadsAndEndsWithTheNotice)
{
    loadReady();
    const CalendarPartnerOutcome outcome = wait(cubit->createSharedEvent(
        u"Walk"_s, u""_s, DateTime::local(2025, 6, 9, 18), DateTime::local(2025, 6, 9, 19), false, std::nullopt));
    EXPECT_TRUE(outcome.succeeded());
    EXPECT_EQ(server.calls.first(), u"create event"_s);
    EXPECT_EQ(server.ranges.size(), 1) << "one silent reload of the shown range";
    EXPECT_EQ(statuses().first(), CalendarPartnerStatus::saving);
    const CalendarPartnerState &s = cubit->state();
    EXPECT_EQ(s.status, CalendarPartnerStatus::ready);
    EXPECT_PERSIAN_EQ(*s.noticeMessage, u"برنامه مشترک اضافه شد."_s);
    // The fake adds the event to its list once the create call has passed, so the reload that
    // follows returns two events.
    EXPECT_EQ(s.sharedEvents.size(), 2);
}

TEST_F(CalendarPartnerCubitTest, FailedUpdate_ReturnsTheErrorAndStaysReady)
{
    loadReady();
    server.failures[u"update event s1"_s] = testing::calendarPartnerError(u"رویداد تغییر کرده است."_s);
    const CalendarPartnerOutcome outcome =
        wait(cubit->updateSharedEvent(server.events.front(), u"New"_s, u""_s, juneStart, juneEnd, false, std::nullopt));
    ASSERT_TRUE(outcome.error);
    // An error with ran true means the call was made and failed. A change that was refused has ran
    // false and makes no call.
    EXPECT_TRUE(outcome.ran);
    EXPECT_EQ(cubit->state().status, CalendarPartnerStatus::ready);
    EXPECT_EQ(cubit->state().errorMessage, outcome.error);
    EXPECT_TRUE(server.ranges.isEmpty()) << "no reload after a failed change";
}

TEST_F(CalendarPartnerCubitTest, MutationDuringALoad_IsRefused)
{
    SharedFuture<> gate;
    server.gates[u"space"_s] = gate;
    auto loading = cubit->loadRange(juneStart, juneEnd);
    // The wait ends although the load is still held at its gate, so the change is turned away at
    // once and not queued behind the load.
    const CalendarPartnerOutcome outcome = wait(cubit->deleteSharedEvent(server.events.front()));
    EXPECT_FALSE(outcome.ran);
    EXPECT_FALSE(server.calls.contains(u"delete event s1"_s));
    gate.complete();
    wait(std::move(loading));
}

TEST_F(CalendarPartnerCubitTest, LiveRefresh_ReloadsTheRangeSilentlyAfterTheDebounce)
{
    loadReady();
    cubit->startAutoRefresh();
    invalidations->stream.add(PartnerInvalidation{.topics = {u"shared_calendar"_s}});
    // The delay is 350 ms: nothing may happen at 349, and one more millisecond starts the reload.
    // The loop runs after each step so that a reload started too early would be noticed.
    timers->advance(349ms);
    runLoop();
    EXPECT_TRUE(server.ranges.isEmpty());
    timers->advance(1ms);
    runLoop();
    ASSERT_EQ(server.ranges.size(), 1);
    EXPECT_EQ(server.ranges.front(), std::make_pair(juneStart, juneEnd));
    EXPECT_FALSE(statuses().contains(CalendarPartnerStatus::loading));
}

} // namespace
} // namespace vevuvi
