// The starred widget families in the device's metadata: what a stored value reads as, and saving.
#include "features/home_widgets/data/home_widget_gallery_preferences.h"

#include "core/errors/core_error.h"
#include "support/store_scope_fixture.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using F = HomeWidgetFamily;

// Each test opens the store itself by calling initialize(), so a test can also use the preferences
// before that. The base fixture is constructed before its members, so database exists when
// preferences takes it.
class HomeWidgetGalleryPreferencesTest : public testing::StoreScopeFixture {
protected:
    HomeWidgetGalleryPreferences preferences{database};
    const QString key = QString::fromUtf16(HomeWidgetGalleryPreferences::storageKey);
};

// Both fields are plain Values, so a case can store another version number or a list that mixes
// strings with a number.
ValueMap storedFamilies(Value version, Value families)
{
    return ValueMap{{u"version"_s, std::move(version)}, {u"families"_s, std::move(families)}};
}

TEST_F(HomeWidgetGalleryPreferencesTest, AStoredValueReadsAsTheKnownFamiliesOnce_OrTheDefault)
{
    initialize();
    const QList<F> defaults = HomeWidgetGalleryPreferences::defaultFamilies();
    ValueList allTen;
    for (F family : systemHomeWidgetFamilies())
        allTen << homeWidgetFamilyId(family);
    // An empty stored list and a list of unknown ids read differently. The first is a choice and
    // stays empty, while the second leaves nothing usable and falls back to the default. In the
    // mixed list the second budget, the unknown id and the number 3 are dropped, which leaves
    // budget and tasks in stored order.
    const struct {
        const char *name;
        std::optional<Value> stored;
        QList<F> expected;
    } cases[] = {
        {"nothing stored", std::nullopt, defaults},
        {"repeats and unknown ids",
         storedFamilies(qint64(1), ValueList{u"budget"_s, u"tasks"_s, u"budget"_s, u"unknown"_s, qint64(3)}),
         {F::budget, F::tasks}},
        {"version 2", storedFamilies(qint64(2), ValueList{u"tasks"_s}), defaults},
        {"no families", ValueMap{{u"version"_s, qint64(1)}}, defaults},
        {"not a map", Value(u"tasks"_s), defaults},
        {"everything unstarred", storedFamilies(qint64(1), ValueList{}), {}},
        {"only unknown ids", storedFamilies(qint64(1), ValueList{u"habits"_s, u"x"_s}), defaults},
        {"all ten", storedFamilies(qint64(1), allTen), systemHomeWidgetFamilies().mid(0, 8)},
    };
    for (const auto &c : cases) {
        if (c.stored)
            metadata()->put(key, *c.stored);
        else
            metadata()->deleteKey(key);
        // One preferences object serves every case, so read() has to follow the current metadata
        // and not an earlier answer.
        EXPECT_EQ(preferences.read(), c.expected) << c.name;
    }
}

TEST_F(HomeWidgetGalleryPreferencesTest, SavingKeepsEightUniqueSystemFamilies_AndSurvivesARestart)
{
    initialize();
    // Of the five families passed, the second travel is a repeat and habits is not a system
    // family. Travel, fitness and tasks remain, in the order given.
    testing::waitFor(preferences.save({F::travel, F::fitness, F::travel, F::habits, F::tasks}));
    EXPECT_EQ(meta(key), Value(storedFamilies(qint64(1), ValueList{u"travel"_s, u"fitness"_s, u"tasks"_s})));

    restart();
    initialize();
    // A new object does the reading, so the list can't come from anything the saving object held
    // in memory.
    EXPECT_EQ(HomeWidgetGalleryPreferences(database).read(), (QList<F>{F::travel, F::fitness, F::tasks}));
}

TEST_F(HomeWidgetGalleryPreferencesTest, AClosedMetadataBoxReadsTheDefault_AndRefusesASave)
{
    // There is no initialize() call in this test, so the metadata box is still closed. Reading
    // tolerates that, but saving reports it with a StateError, so the caller learns that nothing
    // was stored.
    EXPECT_EQ(preferences.read(), HomeWidgetGalleryPreferences::defaultFamilies());
    try {
        testing::waitFor(preferences.save({F::tasks}));
        FAIL() << "saved into a closed box";
    } catch (const StateError &error) {
        EXPECT_EQ(error.message(), u"Device metadata is not ready"_s);
    }
}

} // namespace
} // namespace vevuvi
