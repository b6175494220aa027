// The cycle route seen through the router: the owner's home on a tracking machine started for
// the user, behind the feature's privacy gate, reloaded after a sync.
#include "features/cycle_tracker/ui/register_cycle_tracker_pages.h"

#include "app/router/router_test_fixture.h"
#include "features/cycle_tracker/ui/cycle_privacy_gate.h"
#include "features/cycle_tracker/ui/cycle_tracker_page_inputs.h"

#include <QLabel>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::stateOf;

class CycleTrackerPagesTest : public testing::RouterFixture {
protected:
    CycleTrackerPagesTest() { registerCycleTrackerPages(container, *registry); }

    std::shared_ptr<testing::FakeSyncFeed> feed = feedSyncs();
};

TEST_F(CycleTrackerPagesTest, CycleOwnerHome_StartsTrackingForTheUser_AndReloadsTheDayItShowsAfterASync)
{
    auto tracking = record<CycleTrackingBlocPort>();
    auto cycle = capture<CyclePageInputs>(AppRouteKind::cycle);
    open(u"/life/cycle"_s, {}, stateOf(AppStatus::ready, u"u1"_s, u"female"_s));
    ASSERT_EQ(cycle->size(), 1u);
    EXPECT_EQ(cycle->front().gender, u"female"_s);
    std::shared_ptr<CycleTrackingBlocPort> given;
    pages.emplace_back(cycle->front().ownerHome([&](std::shared_ptr<CycleTrackingBlocPort> machine) {
        given = machine;
        return new QLabel;
    }));
    ASSERT_EQ(tracking->size(), 1u);
    EXPECT_EQ(given, tracking->front());
    const auto &first = std::get<CycleHomePortStarted>(tracking->front()->events.at(0));
    EXPECT_EQ(first.userKey, u"u1"_s);
    EXPECT_FALSE(first.date.has_value());

    const DateTime shown = DateTime::local(2024, 3, 12);
    tracking->front()->set(CycleHomePortState{shown});
    feed->report(true, 1);
    testing::pumpTurns(5);
    ASSERT_EQ(tracking->front()->events.size(), 2u);
    EXPECT_EQ(std::get<CycleHomePortStarted>(tracking->front()->events[1]).date, shown);
}

TEST_F(CycleTrackerPagesTest, TheOwnersHomeIsBehindThePrivacyGate_ForTheLocalUserWithoutAnId)
{
    auto tracking = record<CycleTrackingBlocPort>();
    auto cycle = capture<CyclePageInputs>(AppRouteKind::cycle);
    open(u"/life/cycle"_s, {}, stateOf(AppStatus::ready, QString()));
    ASSERT_EQ(cycle->size(), 1u);
    QWidget *home = cycle->front().ownerHome([](std::shared_ptr<CycleTrackingBlocPort>) { return new QLabel; });
    pages.emplace_back(home);
    EXPECT_NE(testing::findIn<CyclePrivacyGate>(home), nullptr);
    ASSERT_EQ(tracking->size(), 1u);
    EXPECT_EQ(std::get<CycleHomePortStarted>(tracking->front()->events.at(0)).userKey, u"local-user"_s);
}

} // namespace
} // namespace vevuvi
