// The wellness route seen through the page registry: the sections the feature switches and the user
// leave on, rebuilt on a switch change.
#include "features/wellness/ui/register_wellness_pages.h"

#include "features/wellness/domain/wellness_trend_coordinator.h"
#include "features/wellness/ui/pages/wellness_overview_page.h"
#include "support/fake_timer_source.h"
#include "support/page_registry_fixture.h"

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::signedIn;

// Counts the watches of the visits' machines; delivers nothing.
class RouteTrend final : public WellnessTrendCoordinator {
public:
    int watches = 0;
    // The base gets an empty Sources because the override below never reads from one.
    RouteTrend() : WellnessTrendCoordinator(Sources{}) {}
    WatchHandle watchPeriodSummary(DateTime, DateTime, SummaryListener, ErrorListener) override
    {
        ++watches;
        // Neither listener is called, so a cubit that has started on this coordinator stays in
        // loading; the second test reads that status.
        return {};
    }
};

class WellnessPagesTest : public testing::PageRegistryFixture {
protected:
    // Registration runs before the test body. The tests then put their feature manager into scope
    // and register their own cubit factory, and both have to be in place before the first open().
    WellnessPagesTest() { registerWellnessPages(container, *registry); }
};

TEST_F(WellnessPagesTest, Wellness_HidesTheCycleForAMaleUser_TrimmedAndCaseInsensitive)
{
    auto wellness = capture<WellnessPageInputs>(AppRouteKind::wellness);
    auto features = std::make_shared<testing::TestFeatureManager>();
    // Nutrition is not in the list at all, and a domain missing from it counts as switched off
    // just like one with enabled = false.
    features->set({FeatureManagerStatus::ready,
                   {AppFeature{.id = u"cycle"_s, .enabled = true, .showInToday = true, .showInQuickAdd = false},
                    AppFeature{.id = u"water"_s, .enabled = true, .showInToday = true, .showInQuickAdd = false}}});
    scope->put<FeatureManagerBloc>(features);
    // The cycle switch is on for both visits, so only the gender can hide it. The spaces and the
    // capital in " Male " must not stop the match.
    open(u"/life/wellness"_s, {}, signedIn(u"u1"_s, u" Male "_s));
    open(u"/life/wellness"_s, {}, signedIn(u"u1"_s, u"female"_s));
    // Without a session the route is out of reach; the rule itself counts no gender as not male.
    ASSERT_EQ(wellness->size(), 2u);
    EXPECT_FALSE((*wellness)[0].availability.cycle);
    EXPECT_TRUE((*wellness)[0].availability.water);
    EXPECT_FALSE((*wellness)[0].availability.nutrition);
    EXPECT_TRUE((*wellness)[1].availability.cycle);
    EXPECT_TRUE(wellnessAvailability(features->state(), std::nullopt).cycle);

    // Both pages are still open, so a single switch change builds each of them once more: 2 + 2 =
    // 4 captured inputs.
    features->set({FeatureManagerStatus::ready, {}});
    ASSERT_EQ(wellness->size(), 4u);
    EXPECT_FALSE(wellness->back().availability.cycle);
}

TEST_F(WellnessPagesTest, Wellness_OneStartedCubitPerVisit_KeptAcrossRebuilds_ClosedWithThePage)
{
    auto trend = std::make_shared<RouteTrend>();
    auto timers = std::make_shared<testing::FakeTimerSource>();
    auto made = std::make_shared<std::vector<std::shared_ptr<WellnessOverviewCubit>>>();
    container.registerFactory<WellnessOverviewCubit>([this, trend, timers, made] {
        auto cubit = std::make_shared<WellnessOverviewCubit>(
            WellnessOverviewCubit::Dependencies{trend, nullptr, nullptr, clock, timers});
        // The list holds a strong reference to each cubit, so its state can still be read after
        // its page is gone.
        made->push_back(cubit);
        return cubit;
    });
    auto features = std::make_shared<testing::TestFeatureManager>();
    features->set({FeatureManagerStatus::ready,
                   {AppFeature{.id = u"water"_s, .enabled = true, .showInToday = true, .showInQuickAdd = false}}});
    scope->put<FeatureManagerBloc>(features);

    const Opened first = open(u"/life/wellness"_s, {}, signedIn(u"u1"_s));
    ASSERT_EQ(made->size(), 1u);
    // Loading together with one watch shows that the route itself started the cubit, since the
    // test never calls it.
    EXPECT_EQ((*made)[0]->state().status, WellnessOverviewStatus::loading);
    EXPECT_EQ(trend->watches, 1);
    EXPECT_TRUE(testing::findIn<WellnessOverviewPage>(first.page));
    ASSERT_FALSE(guides.empty());
    EXPECT_EQ(guides.back().guideId, u"wellness"_s);

    // A switch change builds the page again on the same machine.
    features->set({FeatureManagerStatus::ready,
                   {AppFeature{.id = u"water"_s, .enabled = false, .showInToday = true, .showInQuickAdd = false}}});
    EXPECT_TRUE(testing::findIn<WellnessOverviewPage>(first.page));
    EXPECT_EQ(made->size(), 1u);
    EXPECT_FALSE((*made)[0]->isClosed());

    open(u"/life/wellness"_s, {}, signedIn(u"u1"_s));
    ASSERT_EQ(made->size(), 2u);
    // One watch per visit also shows that the rebuild after the switch change did not start the
    // first cubit again: 1 + 1 = 2.
    EXPECT_EQ(trend->watches, 2);
    // The cubits outlive the pages through the made list, so isClosed() can only become true
    // because tearing down a page closes its cubit, not because a last reference went away.
    pages.clear();
    EXPECT_TRUE((*made)[0]->isClosed());
    EXPECT_TRUE((*made)[1]->isClosed());
}

} // namespace
} // namespace vevuvi
