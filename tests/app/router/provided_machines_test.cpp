/*
 * Checks the machines that the router creates for pages: which events they get on opening, which
 * they get after a sync pass, and when they are closed. Recording machines are registered in the
 * container first, then a route is opened and the events it sent are read back. A pass reported on
 * the fake feed leads to a reload only after some event loop turns, hence the pumpTurns calls
 * between a report and its checks.
 */
#include "app/lifecycle/account_sync_bridges.h"
#include "features/budget/presentation/budget_machine_ports.h"
#include "features/cycle_tracker/presentation/cycle_tracking_bloc_port.h"
#include "features/fitness/presentation/fitness_machine_ports.h"
#include "router_test_fixture.h"

#include <QLabel>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::stateOf;

// Records every event it is sent; the test sets its state.
template <typename Port>
class RecordingMachine final : public Port {
public:
    void add(typename Port::Event event) override { events.push_back(std::move(event)); }
    // The base class depends on the template parameter, so emitState is found only through this->.
    void set(typename Port::State state) { this->emitState(std::move(state)); }
    std::vector<typename Port::Event> events;
};

// A sync engine whose passes and active account the test sets.
class FakeSyncFeed final : public AccountSyncSource {
public:
    std::optional<QString> activeAccountUserId() const override { return activeUser; }
    Broadcast<SyncProgress> &changes() override { return passes; }
    // startedSecond sets passes apart: report(true, 1) starts at 08:00:01 and report(true, 2) at
    // 08:00:02, while both finish at 08:01:20 by default. Passing nullopt leaves the pass without
    // a finish time.
    void report(bool succeeded, int startedSecond, std::optional<int> finishedSecond = 20)
    {
        SyncProgress pass;
        pass.status = succeeded ? SyncStatus::succeeded : SyncStatus::failed;
        pass.startedAt = DateTime::utc(2024, 3, 20, 8, 0, startedSecond);
        if (finishedSecond)
            pass.finishedAt = DateTime::utc(2024, 3, 20, 8, 1, *finishedSecond);
        passes.add(pass);
    }

    std::optional<QString> activeUser;
    Broadcast<SyncProgress> passes{BroadcastDelivery::sync};
};

class ProvidedMachinesTest : public testing::RouterFixture {
protected:
    // The feed's active account is the same "u1" that the tests sign in with, and it is registered
    // before any page opens.
    ProvidedMachinesTest()
    {
        feed->activeUser = u"u1"_s;
        container.registerSingleton<AccountSyncSource>(feed);
    }

    // Makes the container hand out recording machines for `Port`, kept in the returned list.
    template <typename Port>
    std::shared_ptr<std::vector<std::shared_ptr<RecordingMachine<Port>>>> record()
    {
        // The factory and the test share this list, which also keeps the machines alive after
        // their page is gone, so a test can still inspect them. Call record() before opening the
        // route, or the page will not get a recording machine.
        auto made = std::make_shared<std::vector<std::shared_ptr<RecordingMachine<Port>>>>();
        // A factory builds a new machine per request, so the size of the list tells how many the
        // page asked for.
        container.registerFactory<Port>([made] {
            auto machine = std::make_shared<RecordingMachine<Port>>();
            made->push_back(machine);
            return machine;
        });
        return made;
    }

    std::shared_ptr<FakeSyncFeed> feed = std::make_shared<FakeSyncFeed>();
};

// The two machines reload differently: activity gets its started event again with the user key,
// while steps gets a refresh request.
TEST_F(ProvidedMachinesTest, Fitness_StartsItsTwoMachinesForTheUser_ReloadsThemAfterASync_AndClosesThemWithThePage)
{
    auto activity = record<FitnessActivityBlocPort>();
    auto steps = record<FitnessStepsBlocPort>();
    auto pagesSeen = capture<FitnessPageInputs>(AppRouteKind::fitness);
    const auto opened = open(u"/life/fitness"_s, {}, stateOf(AppStatus::ready, u"u1"_s));
    ASSERT_EQ(activity->size(), 1u);
    ASSERT_EQ(steps->size(), 1u);
    ASSERT_EQ(pagesSeen->size(), 1u);
    EXPECT_EQ(pagesSeen->front().activity, activity->front());
    ASSERT_EQ(activity->front()->events.size(), 1u);
    EXPECT_EQ(std::get<FitnessActivityStarted>(activity->front()->events[0]).userKey, u"u1"_s);
    EXPECT_EQ(std::get<FitnessStepsStarted>(steps->front()->events[0]).userKey, u"u1"_s);

    feed->report(true, 1);
    EXPECT_EQ(activity->front()->events.size(), 1u); // after the current frame
    testing::pumpTurns(5);
    ASSERT_EQ(activity->front()->events.size(), 2u);
    EXPECT_EQ(std::get<FitnessActivityStarted>(activity->front()->events[1]).userKey, u"u1"_s);
    ASSERT_EQ(steps->front()->events.size(), 2u);
    EXPECT_TRUE(std::holds_alternative<FitnessStepsRefreshRequested>(steps->front()->events[1]));

    // The recorded lists still own both machines here, so isClosed shows an explicit close with
    // the page and not the effect of a last reference going away.
    pages.clear();
    EXPECT_TRUE(activity->front()->isClosed());
    EXPECT_TRUE(steps->front()->isClosed());
}

TEST_F(ProvidedMachinesTest, Calendar_StartsTheRoutineCalendarWithTheMonthRange)
{
    auto routines = record<FitnessRoutineCalendarBlocPort>();
    // The last day of December makes the range cross a year: it runs from 1 December 2024 to 1
    // January 2025, the first day of the next month.
    clock->setNow(DateTime::local(2024, 12, 31, 23, 0));
    open(u"/calendar"_s, {}, stateOf(AppStatus::ready, u"u1"_s));
    ASSERT_EQ(routines->size(), 1u);
    const auto &started = std::get<FitnessRoutineCalendarStarted>(routines->front()->events.at(0));
    EXPECT_EQ(started.userKey, u"u1"_s);
    EXPECT_EQ(started.rangeStart, DateTime::local(2024, 12, 1));
    EXPECT_EQ(started.rangeEnd, DateTime::local(2025, 1, 1));
}

// A reload has two possible months: the one in the machine's state, and the route's argument when
// the state has none yet.
TEST_F(ProvidedMachinesTest, BudgetReports_ReloadWithTheMonthOfTheirState_FallingBackToTheRoutesMonth)
{
    auto reports = record<BudgetReportBlocPort>();
    const DateTime march = DateTime::local(2024, 3, 1);
    open(u"/life/budget/reports"_s, march, stateOf(AppStatus::ready, u"u1"_s));
    ASSERT_EQ(reports->size(), 1u);
    auto report = reports->front();
    // Opening the route sends this machine nothing, so the events counted below come from sync
    // passes alone.
    EXPECT_TRUE(report->events.empty());

    feed->report(true, 1);
    testing::pumpTurns(5);
    ASSERT_EQ(report->events.size(), 1u);
    EXPECT_EQ(std::get<BudgetReportStarted>(report->events[0]).month, march);

    const DateTime may = DateTime::local(2024, 5, 1);
    // From here the state names May while the route still says March, so the next reload shows
    // which of the two wins.
    report->set(BudgetMonthState{may});
    feed->report(true, 2);
    testing::pumpTurns(5);
    ASSERT_EQ(report->events.size(), 2u);
    EXPECT_EQ(std::get<BudgetReportStarted>(report->events[1]).month, may);
}

// The first start carries no date, but a reload must carry the day on screen; without it the user
// would lose the day they had moved to.
TEST_F(ProvidedMachinesTest, CycleOwnerHome_StartsTrackingForTheUser_AndReloadsTheDayItShowsAfterASync)
{
    auto tracking = record<CycleTrackingBlocPort>();
    auto cycle = capture<CyclePageInputs>(AppRouteKind::cycle);
    open(u"/life/cycle"_s, {}, stateOf(AppStatus::ready, u"u1"_s, u"female"_s));
    ASSERT_EQ(cycle->size(), 1u);
    EXPECT_EQ(cycle->front().gender, u"female"_s);
    std::shared_ptr<CycleTrackingBlocPort> given;
    // ownerHome hands the machine to the builder, which returns the widget to show. The result
    // goes into pages so that it stays alive through the sync pass below.
    pages.emplace_back(cycle->front().ownerHome([&](std::shared_ptr<CycleTrackingBlocPort> machine) {
        given = machine;
        return new QLabel;
    }));
    ASSERT_EQ(tracking->size(), 1u);
    EXPECT_EQ(given, tracking->front());
    const auto &first = std::get<CycleTrackingStarted>(tracking->front()->events.at(0));
    EXPECT_EQ(first.userKey, u"u1"_s);
    EXPECT_FALSE(first.date.has_value());

    const DateTime shown = DateTime::local(2024, 3, 12);
    // Moves the machine to 12 March, the date the reload has to repeat.
    tracking->front()->set(CycleTrackingState{shown});
    feed->report(true, 1);
    testing::pumpTurns(5);
    ASSERT_EQ(tracking->front()->events.size(), 2u);
    EXPECT_EQ(std::get<CycleTrackingStarted>(tracking->front()->events[1]).date, shown);
}

} // namespace
} // namespace vevuvi
