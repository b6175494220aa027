/*
 * Checks how stored preferences entries become the list of features, and what the repository
 * writes back while reading, updating and resetting. A test puts raw values into the box, calls
 * the repository, then compares the returned list with what now lies under the record id and the
 * legacy key. Most of the read tests begin with an up-to-date map and spoil it in one or two
 * places, so a difference in the result can be traced to that change. Reading has a side effect
 * that several tests rest on: old, missing or malformed entries make the repository rewrite both
 * keys, while an up-to-date map is left untouched.
 */
#include "features/feature_manager/data/repositories/feature_repository_impl.h"

#include "features/feature_manager/domain/feature_registry.h"
#include "features/feature_manager/feature_store_fixture.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using Entry = testing::FeatureStoreFixture::Entry;

class FeatureRepositoryImplTest : public testing::FeatureStoreFixture {
protected:
    // Waits for the task to finish. A read may also rewrite the box, so the order of put, read and
    // storedMap matters in the tests.
    QList<AppFeature> read() { return testing::waitFor(repository->getFeatures()); }
    // An unknown id records a failure without stopping the test and gives back a
    // default-constructed feature, so checks that follow it may fail as well; the first message
    // names the cause.
    static AppFeature byId(const QList<AppFeature> &features, const QString &id)
    {
        for (const AppFeature &feature : features) {
            if (feature.id == id)
                return feature;
        }
        ADD_FAILURE() << "no feature " << id.toStdString();
        return {};
    }
    // Every registry id at the current version.
    ValueMap currentMap() const
    {
        // toEntry writes the current format, so reading this map back leads to no upgrade and no
        // write. Tests rely on that to have exactly the entries they change count as old.
        ValueMap map;
        for (const AppFeature &d : FeatureRegistry::defaults())
            map.insert(Value(d.id), Value(FeatureRepositoryImpl::toEntry(d)));
        return map;
    }
    // Call this after an operation that is expected to write. With nothing stored under a key,
    // storedMap gives an empty map and the size check fails.
    void expectCurrentEverywhere()
    {
        for (const QString &key : {FeatureLocalDataSource::recordId, FeatureLocalDataSource::legacyKey}) {
            const ValueMap map = storedMap(key);
            // The exact size also catches leftovers: the eighteen registry ids plus a surviving
            // combined entry would give 19, although each id looked up below would still be found.
            EXPECT_EQ(map.size(), 18) << key.toStdString();
            for (const AppFeature &d : FeatureRegistry::defaults()) {
                const Value entry = map.value(Value(d.id));
                // ASSERT leaves only this helper, not the calling test. After a bad entry under
                // the record id, the legacy key is therefore not looked at.
                ASSERT_TRUE(entry.isMap()) << d.id.toStdString();
                EXPECT_EQ(entry.toMap().value(Value(u"schemaVersion"_s)), Value(qint64(17)));
            }
        }
    }
};

TEST_F(FeatureRepositoryImplTest, RegistryHoldsEighteenFeaturesInItsOrder)
{
    QStringList ids;
    for (const AppFeature &feature : FeatureRegistry::defaults())
        ids.append(feature.id);
    // The order is part of the check, not just the set of ids. Results are compared with the
    // defaults position by position, and the update test reaches nutrition by its index 4.
    EXPECT_EQ(ids, (QStringList{u"tasks"_s, u"habits"_s, u"calendar"_s, u"focus"_s, u"nutrition"_s, u"sports"_s,
                                u"water"_s, u"weight"_s, u"cycle"_s, u"medications"_s, u"sleep_mood"_s, u"education"_s,
                                u"goals"_s, u"notes"_s, u"books"_s, u"alarms"_s, u"travel"_s, u"budget"_s}));
    // The combined id lives on only in stored data; the registry knows water and weight as two
    // separate features.
    EXPECT_FALSE(FeatureRegistry::byId(u"water_weight"_s));
    const AppFeature cycle = *FeatureRegistry::byId(u"cycle"_s);
    EXPECT_EQ(cycle.category, FeatureCategory::lifestyle);
    EXPECT_TRUE(cycle.supportsQuickAdd);
    // Supporting a placement and showing in it are separate flags: cycle can appear in quick add
    // but does not by default.
    EXPECT_FALSE(cycle.showInQuickAdd);
    EXPECT_TRUE(FeatureRegistry::byId(u"focus"_s)->alwaysEnabled);
}

// An empty box: the defaults, nutrition from the older settings flag, all eighteen written.
struct EmptyBoxCase {
    const char *name;
    // No value means nothing is put under the settings key, which is a different case from storing
    // something that is not a map.
    std::optional<Value> settings;
    bool nutritionEnabled;
};

class FeatureRepositoryEmptyBoxTest : public FeatureRepositoryImplTest,
                                      public ::testing::WithParamInterface<EmptyBoxCase> {};

// The settings have to be in place before the first read, because that read stores all the entries
// and from then on the older flag is no longer consulted.
TEST_P(FeatureRepositoryEmptyBoxTest, GivesTheDefaultsAndWritesThemUnderBothKeys)
{
    if (GetParam().settings)
        put(FeatureLocalDataSource::settingsKey, *GetParam().settings);
    const QList<AppFeature> features = read();
    ASSERT_EQ(features.size(), 18);
    for (int i = 0; i < features.size(); ++i) {
        // Nutrition is the one feature whose expected value depends on the case; the other
        // seventeen must equal their registry defaults in full, field by field.
        AppFeature expected = FeatureRegistry::defaults()[i];
        if (expected.id == u"nutrition"_s)
            expected.enabled = GetParam().nutritionEnabled;
        EXPECT_EQ(features[i], expected) << expected.id.toStdString();
    }
    expectCurrentEverywhere();
}

// Only a stored boolean true switches nutrition on. The text "true" and a settings value that is
// not a map both end as off, just like having no settings. The lambda uses the case name as the
// test name, so names must be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, FeatureRepositoryEmptyBoxTest,
    ::testing::Values(
        EmptyBoxCase{"no_settings", std::nullopt, false},
        EmptyBoxCase{"nutrition_on", Value(ValueMap{{Value(u"nutritionEnabled"_s), Value(true)}}), true},
        EmptyBoxCase{"nutrition_off", Value(ValueMap{{Value(u"nutritionEnabled"_s), Value(false)}}), false},
        EmptyBoxCase{"nutrition_text", Value(ValueMap{{Value(u"nutritionEnabled"_s), Value(u"true"_s)}}), false},
        EmptyBoxCase{"settings_not_a_map", Value(u"x"_s), false}),
    [](const auto &info) { return std::string(info.param.name); });

// Travel is off by default, so finding it on after the read shows that the value came from the
// older map and not from the registry.
TEST_F(FeatureRepositoryImplTest, OnlyTheOlderKeyIsCopiedToTheRecordIdOnTheFirstRead)
{
    ValueMap older = currentMap();
    older.insert(Value(u"travel"_s), Value(FeatureRepositoryImpl::toEntry([] {
                     AppFeature travel = *FeatureRegistry::byId(u"travel"_s);
                     travel.enabled = true;
                     return travel;
                 }())));
    put(FeatureLocalDataSource::legacyKey, Value(older));

    // The data source is called directly, before the repository, so the copy seen under the record
    // id is the work of readAll and not of a repository rewrite.
    const ValueMap copied = local->readAll();
    EXPECT_TRUE(copied.equalsInOrder(older));
    EXPECT_TRUE(storedMap(FeatureLocalDataSource::recordId).equalsInOrder(older));
    EXPECT_TRUE(byId(read(), u"travel"_s).enabled);
}

TEST_F(FeatureRepositoryImplTest, WaterAndWeightFallBackToTheCombinedEntryWhichTheRewriteDrops)
{
    ValueMap map = currentMap();
    // Both separate entries must go, since the fallback is for ids that have no entry of their
    // own.
    map.remove(Value(u"water"_s));
    map.remove(Value(u"weight"_s));
    // Enabled and hidden everywhere; without a version it counts as version 1.
    map.insert(Value(u"water_weight"_s),
               Value(entry({.enabled = true, .today = false, .quickAdd = false, .life = false, .pinned = true})));
    put(FeatureLocalDataSource::recordId, Value(map));

    const QList<AppFeature> features = read();
    for (const QString &id : {u"water"_s, u"weight"_s}) {
        const AppFeature feature = byId(features, id);
        // The enabled flag is taken over from the combined entry for both features, while the
        // placements below differ from what was stored.
        EXPECT_TRUE(feature.enabled) << id.toStdString();
        // Hidden below version 2 brings back every supported placement's default.
        EXPECT_TRUE(feature.showInToday);
        EXPECT_TRUE(feature.showInQuickAdd);
        EXPECT_TRUE(feature.showInLife);
        // The combined entry was pinned, but pins from before version 17 are not kept; the
        // pin_v16_dropped case below shows the same just under the limit.
        EXPECT_FALSE(feature.pinnedInLife);
    }
    // One old entry becomes two new ones and disappears itself, which is what brings the count
    // back to eighteen in the final check.
    const ValueMap rewritten = storedMap(FeatureLocalDataSource::recordId);
    EXPECT_TRUE(rewritten.contains(Value(u"water"_s)));
    EXPECT_TRUE(rewritten.contains(Value(u"weight"_s)));
    EXPECT_FALSE(rewritten.contains(Value(u"water_weight"_s)));
    expectCurrentEverywhere();
}

// One stored entry brought up to the current format.
struct UpgradeCase {
    const char *name;
    const char16_t *id;
    // Rows fill this by position: version, enabled, today, quick add, life, pinned. A missing
    // value leaves the key out of the stored map.
    testing::FeatureStoreFixture::Entry stored;
    // The flags expected after the read, in the same order as the stored ones but without the
    // version.
    bool enabled, today, quickAdd, life, pinned;
};

class FeatureRepositoryUpgradeTest : public FeatureRepositoryImplTest,
                                     public ::testing::WithParamInterface<UpgradeCase> {};

TEST_P(FeatureRepositoryUpgradeTest, ReadsTheEntryAsTheRulesSay)
{
    const UpgradeCase &c = GetParam();
    // The other seventeen entries are current, so the entry under test is the only one that needs
    // upgrading.
    ValueMap map = currentMap();
    map.insert(Value(QString::fromUtf16(c.id)), Value(entry(c.stored)));
    put(FeatureLocalDataSource::recordId, Value(map));

    const AppFeature feature = byId(read(), QString::fromUtf16(c.id));
    EXPECT_EQ(feature.enabled, c.enabled);
    EXPECT_EQ(feature.showInToday, c.today);
    EXPECT_EQ(feature.showInQuickAdd, c.quickAdd);
    EXPECT_EQ(feature.showInLife, c.life);
    EXPECT_EQ(feature.pinnedInLife, c.pinned);
}

// Lets the rows give the version as a plain number, while the field itself stays a Value so that
// one row can hold text instead.
Value v(qint64 version)
{
    return Value(version);
}

// Several rows sit on either side of a version limit. Education enabled at 12 reads as off, at 13
// it stays on; a pin at 16 is dropped, at 17 kept, unless life is off, which unpins it even at 17.
// Tasks reads as enabled although stored disabled, yet keeps its placements. The text "17" is not
// taken as a version, so water's hidden entry is treated as old and gets its placements back.
// Flags left out at version 17 take the registry's values.
INSTANTIATE_TEST_SUITE_P(
    Cases, FeatureRepositoryUpgradeTest,
    ::testing::Values(
        UpgradeCase{"budget_v1_everything_on",
                    u"budget",
                    {v(1), true, true, true, true, false},
                    true,
                    true,
                    false,
                    true,
                    false},
        UpgradeCase{"education_v12_enabled",
                    u"education",
                    {v(12), true, false, true, false, false},
                    false,
                    true,
                    false,
                    true,
                    false},
        UpgradeCase{"education_v13_stays_on",
                    u"education",
                    {v(13), true, false, false, true, false},
                    true,
                    true,
                    false,
                    true,
                    false},
        UpgradeCase{"medications_v15_enabled",
                    u"medications",
                    {v(15), true, true, true, true, false},
                    false,
                    false,
                    false,
                    true,
                    false},
        UpgradeCase{
            "travel_v2_hidden", u"travel", {v(2), true, false, false, false, false}, true, true, false, true, false},
        UpgradeCase{
            "travel_v3_today_off", u"travel", {v(3), true, false, false, true, false}, true, true, false, true, false},
        UpgradeCase{
            "cycle_v8_today_on", u"cycle", {v(8), true, true, true, true, false}, true, false, false, true, false},
        UpgradeCase{"sports_v9_everything_on",
                    u"sports",
                    {v(9), true, true, true, true, false},
                    true,
                    true,
                    false,
                    true,
                    false},
        UpgradeCase{"books_v7", u"books", {v(7), false, false, true, false, false}, false, true, false, true, false},
        UpgradeCase{
            "pin_v16_dropped", u"notes", {v(16), true, false, true, true, true}, true, false, true, true, false},
        UpgradeCase{"pin_v17_kept", u"notes", {v(17), true, false, true, true, true}, true, false, true, true, true},
        UpgradeCase{
            "pin_v17_life_off", u"notes", {v(17), true, false, true, false, true}, true, false, true, false, false},
        UpgradeCase{"tasks_stored_disabled",
                    u"tasks",
                    {v(17), false, false, true, false, false},
                    true,
                    false,
                    true,
                    false,
                    false},
        UpgradeCase{"version_as_text_is_1",
                    u"water",
                    {Value(u"17"_s), true, false, false, false, false},
                    true,
                    true,
                    true,
                    true,
                    false},
        UpgradeCase{"absent_flags_take_defaults",
                    u"goals",
                    {v(17), std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
                    true,
                    false,
                    true,
                    true,
                    false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(FeatureRepositoryImplTest, AnEntryThatIsNotAMapCountsAsAbsent)
{
    ValueMap map = currentMap();
    // Two kinds of wrong value, a text and a number, so the rule does not hang on one type.
    map.insert(Value(u"goals"_s), Value(u"broken"_s));
    map.insert(Value(u"nutrition"_s), Value(qint64(3)));
    put(FeatureLocalDataSource::recordId, Value(map));
    // The flag says on while nutrition defaults to off, so the two sources would give different
    // answers below.
    put(FeatureLocalDataSource::settingsKey, Value(ValueMap{{Value(u"nutritionEnabled"_s), Value(true)}}));

    const QList<AppFeature> features = read();
    EXPECT_EQ(byId(features, u"goals"_s), *FeatureRegistry::byId(u"goals"_s));
    // The older settings flag counts only when nothing at all is stored.
    EXPECT_FALSE(byId(features, u"nutrition"_s).enabled);
    // Malformed entries count as a reason to write: both keys must now hold proper maps where the
    // text and the number were.
    expectCurrentEverywhere();
}

TEST_F(FeatureRepositoryImplTest, ACurrentMapIsNotWrittenAndKeepsUnknownIds)
{
    ValueMap map = currentMap();
    map.insert(Value(u"water_weight"_s), Value(entry({.enabled = true})));
    // Only the record id is filled. A rewrite would fill the legacy key too and drop the combined
    // entry, so the two checks after the read each show that nothing was written.
    put(FeatureLocalDataSource::recordId, Value(map));

    // Nineteen entries are stored but eighteen come back, because the list follows the registry
    // and not the stored ids.
    EXPECT_EQ(read().size(), 18);
    EXPECT_FALSE(stored(FeatureLocalDataSource::legacyKey));
    EXPECT_TRUE(storedMap(FeatureLocalDataSource::recordId).contains(Value(u"water_weight"_s)));
}

TEST_F(FeatureRepositoryImplTest, UpdateSanitisesWritesTheEntryAndKeepsTheNutritionFlagInStep)
{
    put(FeatureLocalDataSource::settingsKey, Value(ValueMap{{Value(u"displayName"_s), Value(u"Sara"_s)}}));
    // The first read stores the defaults, so the updates below change an existing map.
    read();

    AppFeature tasks = *FeatureRegistry::byId(u"tasks"_s);
    tasks.enabled = false;
    // The returned feature is the one that was saved, not the one passed in: tasks is always
    // enabled, so the request to disable it is corrected before writing.
    EXPECT_TRUE(testing::waitFor(repository->updateFeature(tasks)).enabled);

    AppFeature nutrition = *FeatureRegistry::byId(u"nutrition"_s);
    nutrition.enabled = true;
    nutrition.showInToday = false;
    const AppFeature saved = testing::waitFor(repository->updateFeature(nutrition));
    EXPECT_EQ(saved, nutrition);
    EXPECT_EQ(storedMap(FeatureLocalDataSource::settingsKey).value(Value(u"nutritionEnabled"_s)), Value(true));
    // The nutrition flag is merged into the settings map. Replacing the map would lose the
    // unrelated setting put there at the start.
    EXPECT_EQ(storedMap(FeatureLocalDataSource::settingsKey).value(Value(u"displayName"_s)), Value(u"Sara"_s));
    for (const QString &key : {FeatureLocalDataSource::recordId, FeatureLocalDataSource::legacyKey}) {
        const ValueMap written = storedMap(key).value(Value(u"nutrition"_s)).toMap();
        EXPECT_TRUE(written.equalsInOrder(FeatureRepositoryImpl::toEntry(nutrition))) << key.toStdString();
    }
    // Index 4 is nutrition, after tasks, habits, calendar and focus. Tasks must equal its default
    // as well, since the corrected update changed nothing.
    EXPECT_EQ(read(), [&] {
        QList<AppFeature> expected = FeatureRegistry::defaults();
        expected[4] = nutrition;
        return expected;
    }());
}

struct ResetCase {
    const char *name;
    std::optional<ValueMap> settings;
    // No value means the settings must end exactly as the case put them, including not being there
    // at all.
    std::optional<ValueMap> expected;
};

class FeatureRepositoryResetTest : public FeatureRepositoryImplTest, public ::testing::WithParamInterface<ResetCase> {};

TEST_P(FeatureRepositoryResetTest, StoresTheDefaultsAndTurnsTheOlderNutritionFlagOffOnlyWhereItExists)
{
    if (GetParam().settings)
        put(FeatureLocalDataSource::settingsKey, Value(*GetParam().settings));
    // Gives the reset something to undo. Education is used because saving nutrition would itself
    // write the flag into the settings and disturb what is compared at the end.
    AppFeature education = *FeatureRegistry::byId(u"education"_s);
    education.enabled = true;
    testing::waitFor(repository->updateFeature(education));

    const QList<AppFeature> reset = testing::waitFor(repository->resetFeatures());
    EXPECT_EQ(reset, FeatureRegistry::defaults());
    expectCurrentEverywhere();
    const std::optional<Value> settings = stored(FeatureLocalDataSource::settingsKey);
    if (GetParam().expected)
        EXPECT_EQ(settings, Value(*GetParam().expected));
    else
        EXPECT_EQ(settings, GetParam().settings ? std::optional<Value>(Value(*GetParam().settings)) : std::nullopt);
}

// A settings map with content ends with nutritionEnabled false, whether or not it held the flag: a
// lone localeCode keeps its value and gains the flag beside it. An empty map stays empty, and
// absent settings are not created.
INSTANTIATE_TEST_SUITE_P(
    Cases, FeatureRepositoryResetTest,
    ::testing::Values(
        ResetCase{"settings_map", ValueMap{{Value(u"nutritionEnabled"_s), Value(true)}},
                  ValueMap{{Value(u"nutritionEnabled"_s), Value(false)}}},
        ResetCase{"settings_without_flag", ValueMap{{Value(u"localeCode"_s), Value(u"fa"_s)}},
                  ValueMap{{Value(u"localeCode"_s), Value(u"fa"_s)}, {Value(u"nutritionEnabled"_s), Value(false)}}},
        ResetCase{"empty_settings", ValueMap{}, std::nullopt}, ResetCase{"no_settings", std::nullopt, std::nullopt}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace vevuvi
