// Where each recommendation of the analytics page leads.
#include "features/analytics/ui/analytics_recommendation_route.h"

#include "core/shell_contracts/navigation_service.h"
#include "core/shell_contracts/navigator_key.h"
#include "core/shell_contracts/recording_navigator.h"
#include "features/focus_timer/domain/focus_setup_arguments.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Checks three kinds of target: those that lead to a bare path, none, which leads nowhere, and
// focus, which carries arguments for the page it opens.
TEST(AnalyticsRecommendationTest, EachTargetOpensItsRoute)
{
    const std::pair<LifeRecommendationTarget, const char16_t *> plain[] = {
        {LifeRecommendationTarget::tasks, u"/tasks"},
        {LifeRecommendationTarget::habits, u"/habits"},
        {LifeRecommendationTarget::calendar, u"/calendar"},
        {LifeRecommendationTarget::fitness, u"/life/fitness"},
        {LifeRecommendationTarget::water, u"/life/water"},
        {LifeRecommendationTarget::nutrition, u"/nutrition"},
        {LifeRecommendationTarget::weight, u"/life/weight"},
        {LifeRecommendationTarget::morningCheckIn, u"/energy/check-in"},
        {LifeRecommendationTarget::nightlyReview, u"/nightly-review"},
        {LifeRecommendationTarget::education, u"/life/education"},
        {LifeRecommendationTarget::books, u"/life/books"},
        {LifeRecommendationTarget::goals, u"/goals"},
        {LifeRecommendationTarget::cycle, u"/life/cycle"},
        {LifeRecommendationTarget::medications, u"/life/medications"},
        {LifeRecommendationTarget::travel, u"/life/travel"},
        {LifeRecommendationTarget::budget, u"/life/budget"},
    };
    for (const auto &[target, path] : plain) {
        // The 40 minutes are passed to show that these targets ignore them: the route must come
        // back without arguments.
        const auto route = analyticsRecommendationRoute({.target = target, .actionMinutes = 40});
        ASSERT_TRUE(route.has_value()) << int(target);
        EXPECT_EQ(route->first, QString::fromUtf16(path));
        EXPECT_FALSE(route->second.has_value());
    }
    EXPECT_FALSE(
        analyticsRecommendationRoute({.target = LifeRecommendationTarget::none, .actionMinutes = 40}).has_value());

    // Without minutes the focus page gets 25; with 50 it gets 50.
    for (const auto &[minutes, expected] :
         {std::pair{std::optional<int>(), 25}, std::pair{std::optional<int>(50), 50}}) {
        const auto focus =
            analyticsRecommendationRoute({.target = LifeRecommendationTarget::focus, .actionMinutes = minutes});
        ASSERT_TRUE(focus.has_value());
        EXPECT_EQ(focus->first, u"/focus"_s);
        // Given a pointer, any_cast returns null for another type instead of throwing, so a wrong
        // argument type fails the assertion below.
        const auto *arguments = std::any_cast<FocusSetupArguments>(&focus->second);
        ASSERT_NE(arguments, nullptr);
        // Compared as a whole, so every field besides the two set here has to keep its default.
        FocusSetupArguments wanted;
        wanted.minutesPerSession = expected;
        wanted.startImmediately = true;
        EXPECT_EQ(*arguments, wanted);
    }
}

TEST(AnalyticsRecommendationTest, OpeningPushesWithoutWaiting)
{
    testing::RecordingNavigator navigator;
    NavigationService navigation(std::make_shared<NavigatorKey>());
    // The service reaches a navigator through its key, so without this the recorder would see no
    // call and the first expectation would hold for the wrong reason.
    navigation.navigatorKey()->attach(&navigator);
    openAnalyticsRecommendation(navigation, {.target = LifeRecommendationTarget::none});
    EXPECT_TRUE(navigator.calls.empty());
    openAnalyticsRecommendation(navigation, {.target = LifeRecommendationTarget::focus});
    // No event loop runs in this test, so the push has to be made within the call itself, not
    // after the opened page returns.
    ASSERT_EQ(navigator.calls.size(), 1u);
    EXPECT_EQ(navigator.calls[0].operation, u"push"_s);
    EXPECT_EQ(navigator.calls[0].path, u"/focus"_s);
    // The key was given the address of a local, so it is taken back before the test ends.
    navigation.navigatorKey()->detach(&navigator);
}

} // namespace
} // namespace vevuvi
