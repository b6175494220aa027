// The wellness route seen through the page registry: the sections the feature switches and the user
// leave on, rebuilt on a switch change.
#include "features/wellness/ui/register_wellness_pages.h"

#include "support/page_registry_fixture.h"

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::signedIn;

class WellnessPagesTest : public testing::PageRegistryFixture {
protected:
    WellnessPagesTest() { registerWellnessPages(container, *registry); }
};

TEST_F(WellnessPagesTest, Wellness_HidesTheCycleForAMaleUser_TrimmedAndCaseInsensitive)
{
    auto wellness = capture<WellnessPageInputs>(AppRouteKind::wellness);
    auto features = std::make_shared<testing::TestFeatureManager>();
    features->set({FeatureManagerStatus::ready,
                   {AppFeature{.id = u"cycle"_s, .enabled = true, .showInToday = true, .showInQuickAdd = false},
                    AppFeature{.id = u"water"_s, .enabled = true, .showInToday = true, .showInQuickAdd = false}}});
    scope->put<FeatureManagerBloc>(features);
    open(u"/life/wellness"_s, {}, signedIn(u"u1"_s, u" Male "_s));
    open(u"/life/wellness"_s, {}, signedIn(u"u1"_s, u"female"_s));
    // Without a session the route is out of reach; the rule itself counts no gender as not male.
    ASSERT_EQ(wellness->size(), 2u);
    EXPECT_FALSE((*wellness)[0].availability.cycle);
    EXPECT_TRUE((*wellness)[0].availability.water);
    EXPECT_FALSE((*wellness)[0].availability.nutrition);
    EXPECT_TRUE((*wellness)[1].availability.cycle);
    EXPECT_TRUE(wellnessAvailability(features->state(), std::nullopt).cycle);

    features->set({FeatureManagerStatus::ready, {}});
    ASSERT_EQ(wellness->size(), 4u);
    EXPECT_FALSE(wellness->back().availability.cycle);
}

} // namespace
} // namespace vevuvi
