// The widget catalog and the gallery's search and filtering.
#include "features/home_widgets/domain/home_widget_catalog.h"

#include "core/errors/core_error.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using F = HomeWidgetFamily;

TEST(HomeWidgetCatalogTest, EverySystemFamilyHasItsOwnPrimaryVariant_AndOnlyThoseAreSystemWidgets)
{
    // The eight-family limits in the other checks need more than eight system families to have any
    // effect, and these ten provide that.
    EXPECT_EQ(systemHomeWidgetFamilies().size(), 10);
    for (F family : systemHomeWidgetFamilies()) {
        EXPECT_TRUE(isSystemHomeWidget(family));
        EXPECT_EQ(HomeWidgetGalleryCatalog::primary(family).family, family) << homeWidgetFamilyId(family).toStdString();
        // Exactly one variant per system family means that primary() has no choice to make between
        // sizes or styles.
        EXPECT_EQ(HomeWidgetCatalog::forFamily(family).size(), 1);
    }
    // Habits and notes are values of the enum without being system widgets. For them primary()
    // throws and returns no substitute, so callers have to check isSystemHomeWidget() first.
    for (F other : {F::habits, F::notes}) {
        EXPECT_FALSE(isSystemHomeWidget(other));
        EXPECT_THROW(HomeWidgetGalleryCatalog::primary(other), ArgumentError);
    }
    // A lookup by an id that matches no variant gives an empty optional and does not throw.
    EXPECT_FALSE(HomeWidgetCatalog::byId(u"tasks_List"_s).has_value());
    EXPECT_EQ(HomeWidgetGalleryCatalog::title(F::tasks), u"کارهای امروز"_s);
    EXPECT_EQ(HomeWidgetGalleryCatalog::title(F::water), u"آب"_s);
    // This variant is built by hand, and its label is still its own title. The label therefore
    // comes from the variant passed in, not from a lookup by id.
    EXPECT_EQ(HomeWidgetGalleryCatalog::modeLabel(
                  HomeWidgetVariant{u"mine"_s, F::water, u"طرح من"_s, {}, HomeWidgetVisualStyle::ambient, 2, 2}),
              u"طرح من"_s);
}

TEST(HomeWidgetCatalogTest, VisibleFamiliesFollowTheSearch_TheStars_AndTheEnabledFeatures)
{
    const QList<F> all = systemHomeWidgetFamilies();
    QList<F> withoutWater = all;
    withoutWater.removeAll(F::water);
    // A search takes precedence over the stars: with only tasks starred and recommendedOnly set,
    // the query for water still finds water. A query of blanks counts as no search, so the stars
    // apply. Budget, water, tasks, budget then becomes budget, tasks, because water is disabled
    // and the repeat is dropped. Disabled families stay hidden in both modes.
    const struct {
        const char *name;
        QList<F> enabled;
        QList<F> starred;
        QString query;
        bool recommendedOnly;
        QList<F> expected;
    } cases[] = {
        {"all, no search", all, {F::budget}, {}, false, all},
        {"starred order, disabled left out",
         withoutWater,
         {F::budget, F::water, F::tasks, F::budget},
         u"  "_s,
         true,
         {F::budget, F::tasks}},
        {"only the first eight stars", all, all, {}, true, all.mid(0, 8)},
        // Tasks by its title; cycle by a word of its description.
        {"an Arabic kaf finds tasks", all, {}, u"كار"_s, false, {F::tasks, F::cycle}},
        {"a Latin word in a description", all, {}, u"HOME"_s, false, {F::cycle}},
        {"a search ignores the stars", all, {F::tasks}, u"آب"_s, true, {F::water}},
        {"a ZWNJ matches a space", all, {}, u"گام\u200Cهای امروز"_s, false, {F::fitness}},
        {"a search skips disabled families", withoutWater, {}, u"آب"_s, false, {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(HomeWidgetGalleryCatalog::visible(c.enabled, c.starred, c.query, c.recommendedOnly), c.expected)
            << c.name;
}

TEST(HomeWidgetCatalogTest, NormalizingTurnsArabicLettersAndZwnjIntoTheSearchForm)
{
    // Four changes meet in one string: Arabic kaf and yeh become their Persian forms, the ZWNJ
    // becomes a space, the run of spaces and a tab shrinks to one space, and Latin letters become
    // lower case.
    EXPECT_EQ(HomeWidgetGalleryCatalog::_normalize(u"كتابي\u200Cها  \t Home"_s), u"کتابی ها home"_s);
}

} // namespace
} // namespace vevuvi
