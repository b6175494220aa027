// What a feature offers for a widget action: the feature it names, whether it is confirmed, and
// the performer built once, on the first action.
#include "features/home_widgets/home_widgets_feature.h"

#include "core/di/service_locator.h"
#include "features/home_widgets/domain/home_widget_action_performer.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// A performer that succeeds each time and notes the item ids it was given, in call order. It
// ignores the callback. The payload is taken by value, so the coroutine owns its copy for as long
// as it runs.
class CountingPerformer final : public HomeWidgetActionPerformer {
public:
    QCoro::Task<HomeWidgetActionResult> perform(HomeWidgetActionPayload action, std::function<bool()>) override
    {
        performed << action.itemId;
        co_return HomeWidgetActionResult{true, std::nullopt};
    }
    QStringList performed;
};

TEST(HomeWidgetActionOfferTest, AnOfferedPerformerNamesItsFeature_AndIsBuiltOnItsFirstAction)
{
    ServiceLocator container;
    int builds = 0;
    auto performer = std::make_shared<CountingPerformer>();
    // The counter is captured by reference so the test sees each build. The performer is created
    // outside and shared, which lets the test inspect the same object that the registry hands out.
    const auto build = [&builds, performer]() -> std::shared_ptr<HomeWidgetActionPerformer> {
        ++builds;
        return performer;
    };
    // The last field asks for confirmation. The second offer leaves it out and gets false, as the
    // loop below checks.
    offerHomeWidgetActionPerformer(container, {u"sample"_s, u"tick_sample"_s, build, true});
    offerHomeWidgetActionPerformer(container, {u"other"_s, u"open_other"_s, build});

    const std::shared_ptr<HomeWidgetActionPerformers> performers = homeWidgetActionPerformers(container);
    struct Case {
        const char16_t *type;
        const char16_t *feature;
        bool confirmed;
    };
    for (const Case &c : {Case{u"tick_sample", u"sample", true}, Case{u"open_other", u"other", false}}) {
        const QString type = QString::fromUtf16(c.type);
        const HomeWidgetActionPerformers::Entry *entry = performers->find(type);
        // A fatal assertion, because the lines after it dereference entry.
        ASSERT_NE(entry, nullptr) << type.toStdString();
        EXPECT_EQ(entry->featureId, QString::fromUtf16(c.feature));
        EXPECT_EQ(entry->needsConfirmation, c.confirmed);
    }
    EXPECT_EQ(performers->find(u"unknown"_s), nullptr);
    EXPECT_EQ(performers->performerOf(u"unknown"_s), nullptr);
    // By now both types have been offered and looked up with find(), and performerOf() has been
    // asked for an unknown type. None of these may run a build function.
    EXPECT_EQ(builds, 0) << "nothing is built at registration";

    // Two actions go through one performer, so the single build is shared by both, and the
    // recorded ids a and b show that each action reached it in order.
    const std::shared_ptr<HomeWidgetActionPerformer> ticking = performers->performerOf(u"tick_sample"_s);
    for (const QString &item : {u"a"_s, u"b"_s})
        EXPECT_TRUE(
            testing::waitFor(ticking->perform({u"tick_sample"_s, item, u"u1"_s, {}}, [] { return true; })).performed);
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(performer->performed, (QStringList{u"a"_s, u"b"_s}));

    // A later offer of the same type replaces the first.
    offerHomeWidgetActionPerformer(container, {u"sample2"_s, u"tick_sample"_s, build});
    // The performers object was fetched before this offer and still sees it, so the container
    // hands out one live registry and not a copy made at the time of the call.
    EXPECT_EQ(performers->find(u"tick_sample"_s)->featureId, u"sample2"_s);
}

TEST(HomeWidgetActionOfferTest, KnownActionsFollowTheirFeaturesBeforeAnyOffer)
{
    // The function takes no container, so the feature of a known action can be told before
    // anything has registered. An unrecognised type gives an empty optional; even the bare word
    // "item" is not matched to a feature.
    const std::pair<const char16_t *, std::optional<QString>> cases[] = {
        {u"complete_task", u"tasks"_s},
        {u"complete_habit", u"habits"_s},
        {u"add_water_250", u"water"_s},
        {u"resume_focus", u"focus"_s},
        {u"toggle_medication", u"medications"_s},
        {u"toggle_travel_checklist", u"travel"_s},
        {u"item", std::nullopt},
        {u"launch_rocket", std::nullopt},
    };
    for (const auto &[type, feature] : cases)
        EXPECT_EQ(homeWidgetActionFeature(QString::fromUtf16(type)), feature) << QString::fromUtf16(type).toStdString();
}

} // namespace
} // namespace vevuvi
