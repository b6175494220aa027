// Which features the Life hub shows, where, and what each of their entries opens.
#include "features/life_os/ui/life_modules.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Takes the three switches as separate arguments, so a case can set enabled, shown and pinned
// independently of one another. The title is built from the id, which lets the path test check
// that a module's title comes from the feature it was made from.
AppFeature feature(const QString &id, FeatureCategory category, bool enabled, bool shown, bool pinned)
{
    AppFeature f;
    f.id = id;
    f.title = u"عنوان "_s + id;
    f.category = category;
    f.enabled = enabled;
    f.showInLife = shown;
    f.pinnedInLife = pinned;
    return f;
}

// Keeps the order of the modules, so comparing the result with an expected list checks the order
// as well as the membership.
QStringList ids(const QList<LifeModule> &modules)
{
    QStringList out;
    for (const LifeModule &module : modules)
        out.append(module.id);
    return out;
}

using C = FeatureCategory;

TEST(LifeModuleLists, OnlyEnabledFeaturesSetToShow_AppearPinnedOnesTwice_InTheListsOrder)
{
    // The expected lists are given by position: pinned, health, growth, personal. An empty brace
    // means that list must come out empty.
    struct Case {
        const char *name;
        QList<AppFeature> features;
        QStringList pinned;
        QStringList health;
        QStringList growth;
        QStringList personal;
    };
    // The ordering case shows that a list is its input filtered, not sorted: from books, water,
    // budget, nutrition, notes, goals the pinned list is books, budget, nutrition and the health
    // list is water, nutrition.
    const Case cases[] = {
        {"enabled but not shown is absent even pinned",
         {feature(u"water"_s, C::lifestyle, true, false, true)},
         {},
         {},
         {},
         {}},
        {"disabled is absent even shown and pinned",
         {feature(u"water"_s, C::lifestyle, false, true, true)},
         {},
         {},
         {},
         {}},
        {"a pinned feature is in the pinned list and its domain",
         {feature(u"goals"_s, C::growth, true, true, true)},
         {u"goals"_s},
         {},
         {u"goals"_s},
         {}},
        {"core features and unknown ids have no entry",
         {feature(u"tasks"_s, C::core, true, true, true), feature(u"habits"_s, C::core, true, true, false),
          feature(u"unknown"_s, C::lifestyle, true, true, true)},
         {},
         {},
         {},
         {}},
        {"the list's order, not the table's",
         {feature(u"books"_s, C::growth, true, true, true), feature(u"water"_s, C::lifestyle, true, true, false),
          feature(u"budget"_s, C::personalManagement, true, true, true),
          feature(u"nutrition"_s, C::lifestyle, true, true, true),
          feature(u"notes"_s, C::personalManagement, true, true, false),
          feature(u"goals"_s, C::growth, true, true, false)},
         {u"books"_s, u"budget"_s, u"nutrition"_s},
         {u"water"_s, u"nutrition"_s},
         {u"books"_s, u"goals"_s},
         {u"budget"_s, u"notes"_s}},
        {"the domain follows the category, not the id",
         {feature(u"notes"_s, C::growth, true, true, false)},
         {},
         {},
         {u"notes"_s},
         {}},
    };
    for (const Case &c : cases) {
        const LifeModuleLists lists = LifeModuleLists::of(c.features);
        EXPECT_EQ(ids(lists.pinned), c.pinned) << c.name;
        EXPECT_EQ(ids(lists.health), c.health) << c.name;
        EXPECT_EQ(ids(lists.growth), c.growth) << c.name;
        EXPECT_EQ(ids(lists.personal), c.personal) << c.name;
        // The pinned list is left out of the condition because a pinned module also stands in its
        // domain list, so it can't be the sole reason for having modules.
        EXPECT_EQ(lists.hasModules(), !(c.health.isEmpty() && c.growth.isEmpty() && c.personal.isEmpty())) << c.name;
    }
}

TEST(LifeModuleFor, EachModuleOpensItsPath_WithTheFeaturesTitle)
{
    // A path can't be worked out from the id by one rule: sleep_mood opens /energy, sports opens
    // /life/fitness, and goals has no /life prefix while books does.
    const std::pair<QString, QString> paths[] = {
        {u"nutrition"_s, u"/nutrition"_s},
        {u"goals"_s, u"/goals"_s},
        {u"notes"_s, u"/notes"_s},
        {u"sleep_mood"_s, u"/energy"_s},
        {u"water"_s, u"/life/water"_s},
        {u"weight"_s, u"/life/weight"_s},
        {u"cycle"_s, u"/life/cycle"_s},
        {u"medications"_s, u"/life/medications"_s},
        {u"sports"_s, u"/life/fitness"_s},
        {u"alarms"_s, u"/alarms"_s},
        {u"travel"_s, u"/life/travel"_s},
        {u"budget"_s, u"/life/budget"_s},
        {u"education"_s, u"/life/education"_s},
        {u"books"_s, u"/life/books"_s},
    };
    for (const auto &[id, path] : paths) {
        // The ids share one category here, even goals, notes and budget, so a path that depended
        // on the category would fail.
        const std::optional<LifeModule> module = lifeModuleFor(feature(id, C::lifestyle, true, true, false));
        // Has to be an ASSERT, since the lines below dereference the optional.
        ASSERT_TRUE(module.has_value()) << id.toStdString();
        EXPECT_EQ(module->path, path) << id.toStdString();
        EXPECT_EQ(module->title, u"عنوان "_s + id);
        EXPECT_FALSE(module->subtitle.isEmpty()) << id.toStdString();
    }
    // These features are enabled, shown and pinned, so no switch explains the missing entry. Note
    // that fitness is a path above but not an id with an entry.
    for (const QString &id : {u"tasks"_s, u"habits"_s, u"calendar"_s, u"focus"_s, u"fitness"_s})
        EXPECT_FALSE(lifeModuleFor(feature(id, C::core, true, true, true)).has_value()) << id.toStdString();
}

} // namespace
} // namespace vevuvi
