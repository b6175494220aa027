// A recommendation's action and the profile's active connections.
#include "features/analytics/domain/life_personalization_profile.h"
#include "features/analytics/domain/life_recommendation.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Both halves are needed: a target other than none and a label with visible text. The last row's
// label of two spaces and a tab is present as an optional but still counts as blank, so testing
// has_value() alone would let it through.
TEST(LifeRecommendationTest, HasAction_NeedsATargetAndALabelThatIsNotBlank)
{
    const struct {
        LifeRecommendationTarget target;
        std::optional<QString> label;
        bool hasAction;
    } cases[] = {
        {LifeRecommendationTarget::water, u"ثبت آب"_s, true},
        {LifeRecommendationTarget::none, u"ثبت آب"_s, false},
        {LifeRecommendationTarget::water, std::nullopt, false},
        {LifeRecommendationTarget::water, u"  \t"_s, false},
    };
    for (const auto &c : cases) {
        const LifeRecommendation recommendation{.actionLabel = c.label, .target = c.target};
        EXPECT_EQ(recommendation.hasAction(), c.hasAction)
            << int(c.target) << " " << c.label.value_or(u"-"_s).toStdString();
    }
}

TEST(LifePersonalizationProfileTest, ActiveConnections_KeepTheirOrder)
{
    // The available entry sits between the two active ones, so the result must drop it and close
    // the gap without reordering.
    const LifePersonalizationProfile profile{{
        {.id = u"focus"_s, .state = LifeConnectionState::active, .dayCount = 2},
        {.id = u"water"_s, .state = LifeConnectionState::available},
        {.id = u"tasks"_s, .state = LifeConnectionState::active, .dayCount = 5},
    }};
    const QList<LifeFeatureConnection> active = profile.activeConnections();
    // Asserted rather than expected, since indexing a shorter list below would be out of range.
    ASSERT_EQ(active.size(), 2);
    EXPECT_EQ(active[0].id, u"focus"_s);
    EXPECT_EQ(active[1].id, u"tasks"_s);
}

} // namespace
} // namespace vevuvi
