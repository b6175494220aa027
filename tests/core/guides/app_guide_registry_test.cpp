/*
 * Pins the built-in catalogue of guides and help topics: which ids exist and in what order, how
 * complete the steps are, and how lookup and search behave. Guides and topics have separate ids; a
 * topic's id starts with "topic." and it may name a guide and a route, both optional. Lookups
 * return pointers into the catalogue, so some checks compare addresses instead of contents. Adding
 * or removing an entry means updating the expected ids or the topic count here.
 */
#include "core/guides/app_guide_registry.h"

#include "support/persian_text.h"

#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Turns found topics into their ids, so that a comparison covers the order as well and a failure
// prints readable names.
QStringList idsOf(const QList<const AppGuideTopic *> &topics)
{
    QStringList ids;
    for (const AppGuideTopic *topic : topics)
        ids.append(topic->id);
    return ids;
}

TEST(AppGuideRegistry, GuideById_FindsMainTourByIdentityAndFeatureGuides)
{
    const AppGuideDefinition *main = AppGuideRegistry::guideById(u"main_shell"_s);
    // Address equality also rules out null, so the pointer can be used below.
    ASSERT_EQ(main, &AppGuideRegistry::mainTour());
    // This comparison lets the texts differ in non-joiners, so a change to those alone in the
    // catalogue does not fail it.
    EXPECT_PERSIAN_EQ(main->title, u"آشنایی با تارنل"_s);
    ASSERT_EQ(main->steps.size(), 5);
    EXPECT_EQ(main->steps[2].anchorId, u"main.quick_add"_s);
    EXPECT_PERSIAN_EQ(main->steps[3].title, u"روند"_s);
    // The main tour can be looked up by id but is kept out of the feature list, so code that walks
    // that list does not meet it.
    for (const AppGuideDefinition &guide : AppGuideRegistry::featureGuides())
        EXPECT_NE(guide.id, u"main_shell"_s);

    const AppGuideDefinition *life = AppGuideRegistry::guideById(u"life"_s);
    ASSERT_NE(life, nullptr);
    EXPECT_PERSIAN_EQ(life->title, u"راهنمای زندگی"_s);
    EXPECT_PERSIAN_EQ(
        life->steps[1].body,
        u"قابلیت‌هایی که بیشتر استفاده می‌کنی می‌توانند نزدیک بالای صفحه قرار بگیرند تا بدون گشتن بین "
        u"بخشها سریعتر باز شوند."_s);

    // A topic id is not a guide id, and case counts: "Life" does not find "life".
    EXPECT_EQ(AppGuideRegistry::guideById(u"topic.life"_s), nullptr);
    EXPECT_EQ(AppGuideRegistry::guideById(u"Life"_s), nullptr);
}

TEST(AppGuideRegistry, Catalogue_HasTheListedGuidesEachWithCompleteSteps)
{
    // The ids are compared as a list, so reordering the catalogue fails as surely as removing a
    // guide.
    const QStringList expected{u"today_daily"_s, u"program_workspace"_s,
                               u"quick_add"_s,   u"tasks"_s,
                               u"habits"_s,      u"calendar"_s,
                               u"focus"_s,       u"goals"_s,
                               u"analytics"_s,   u"notes"_s,
                               u"life"_s,        u"wellness"_s,
                               u"water"_s,       u"weight"_s,
                               u"fitness"_s,     u"nutrition"_s,
                               u"medications"_s, u"cycle"_s,
                               u"alarms"_s,      u"budget"_s,
                               u"travel"_s,      u"education"_s,
                               u"books"_s};
    QStringList ids;
    // Two parts of small letters or underscores with one dot between them, such as
    // "main.quick_add". A capital, a digit or a second dot fails.
    const QRegularExpression anchorForm(u"^[a-z_]+\\.[a-z_]+$"_s);
    for (const AppGuideDefinition &guide : AppGuideRegistry::featureGuides()) {
        ids.append(guide.id);
        EXPECT_EQ(guide.version, 1) << guide.id.toStdString();
        EXPECT_FALSE(guide.title.isEmpty());
        ASSERT_FALSE(guide.steps.isEmpty()) << guide.id.toStdString();
        for (const AppGuideStep &step : guide.steps) {
            EXPECT_TRUE(anchorForm.match(step.anchorId).hasMatch()) << step.anchorId.toStdString();
            EXPECT_FALSE(step.title.isEmpty());
            // Longer than 20 UTF-16 units, which catches an empty or stub text without fixing the
            // wording.
            EXPECT_GT(step.body.size(), 20) << step.anchorId.toStdString();
        }
    }
    EXPECT_EQ(ids, expected);
    // One step is enough for a guide; the loop above merely forbids none.
    EXPECT_EQ(AppGuideRegistry::guideById(u"quick_add"_s)->steps.size(), 1);
}

TEST(AppGuideRegistry, Topics_AreLookedUpByPrefixedIdAndPointAtRealGuides)
{
    EXPECT_EQ(AppGuideRegistry::topics().size(), 24);
    // The prefix is required: the guide's own id finds no topic.
    EXPECT_EQ(AppGuideRegistry::topicById(u"tasks"_s), nullptr);
    const AppGuideTopic *tasks = AppGuideRegistry::topicById(u"topic.tasks"_s);
    ASSERT_NE(tasks, nullptr);
    EXPECT_EQ(tasks->guideId, u"tasks"_s);
    EXPECT_EQ(tasks->route, u"/tasks"_s);
    const AppGuideTopic *settings = AppGuideRegistry::topicById(u"topic.settings"_s);
    ASSERT_NE(settings, nullptr);
    // A topic may explain something that has no guide, and the next check shows one without a
    // route, so callers must test both before using them.
    EXPECT_FALSE(settings->guideId.has_value());
    EXPECT_FALSE(AppGuideRegistry::topicById(u"topic.today"_s)->route.has_value());
    // Catches a topic left pointing at a guide that was renamed or removed. Topics without a guide
    // are skipped.
    for (const AppGuideTopic &topic : AppGuideRegistry::topics()) {
        if (topic.guideId) {
            EXPECT_NE(AppGuideRegistry::guideById(*topic.guideId), nullptr) << topic.id.toStdString();
        }
    }
}

TEST(AppGuideRegistry, SearchTopics_MatchesTrimmedLowerCasedQueryInCatalogueOrder)
{
    // A blank query trims to nothing and matches the whole catalogue. The results must point at
    // the catalogue's own entries, which also requires topics() to give the same storage on each
    // call.
    const QList<const AppGuideTopic *> all = AppGuideRegistry::searchTopics(u"   "_s);
    ASSERT_EQ(all.size(), 24);
    for (int i = 0; i < all.size(); ++i)
        EXPECT_EQ(all[i], &AppGuideRegistry::topics()[i]);

    struct Case {
        QString query;
        QStringList ids;
    };
    // Each row lists the full result, so a second topic that gains one of these words breaks it. "
    // PLUS " is trimmed and lower-cased to "plus" before it finds its topic.
    const QList<Case> cases{
        {u"  PLUS "_s, {u"topic.quick_add"_s}},
        {u"BMI"_s, {u"topic.weight"_s}},
        // Keywords, titles and bodies all count; a query without non-joiners still matches.
        {u"زمانبندی"_s, {u"topic.program"_s}},
        {u"آلارم"_s, {u"topic.alarms"_s}},
        {u"analytics"_s, {u"topic.analytics"_s}},
        {u"nothing-like-this"_s, {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(idsOf(AppGuideRegistry::searchTopics(c.query)), c.ids) << c.query.toStdString();

    // A word found in several topics keeps catalogue order.
    const QStringList water = idsOf(AppGuideRegistry::searchTopics(u"آب"_s));
    // A lower bound instead of an exact list, so that further topics may mention this common word.
    ASSERT_GE(water.size(), 2);
    EXPECT_LT(water.indexOf(u"topic.life"_s), water.indexOf(u"topic.water"_s));
}

} // namespace
} // namespace vevuvi
