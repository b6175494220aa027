/*
 * Checks how the app settings are kept as two copies in one preferences box: a full record, and a
 * smaller synced subset holding the name, locale, first day, focus length, nutrition flag and
 * time. Most tests plant raw maps in the box, read through the repository, then compare both the
 * returned settings and what the box holds afterwards. A read merges the copies, with usable
 * subset values winning, and writes back a copy that is absent or out of step. The full record is
 * read strictly, with clamping and errors naming the key, while the subset is read leniently and
 * unclamped. The last tests cover the map conversion by itself and the in-memory repository.
 */
#include "features/settings/data/repositories/settings_repository_impl.h"

#include "core/errors/core_error.h"
#include "features/settings/data/datasources/vorrel_settings_local_data_source.h"
#include "features/settings/data/in_memory_settings_repository.h"
#include "support/event_pump.h"
#include "support/expect_throws.h"
#include "support/store_scope_fixture.h"

#include <gtest/gtest.h>

#include <limits>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::expectThrows;

// The keys and the box name come from the production constants, so the raw reads and writes below
// reach the same entries the data source uses.
const QString full = QString::fromUtf16(VorrelSettingsLocalDataSource::settingsKey);
const QString subset = QString::fromUtf16(VorrelSettingsLocalDataSource::syncedSubsetKey);
const QString box = QString::fromUtf16(DatabaseBoxes::preferences);

// The settings store over a real store in a temporary folder.
class SettingsStoreTest : public testing::StoreScopeFixture {
protected:
    // The fixture is initialized first because the data source is built over its database. The
    // repository gets the fixture's clock, which lets a test move the time between two saves.
    void SetUp() override
    {
        initialize();
        local = std::make_shared<VorrelSettingsLocalDataSource>(database);
        repository = std::make_shared<SettingsRepositoryImpl>(local, clock);
    }

    // Looks into the box without going through the repository, so a check with it cannot set off
    // the merge or a write. An absent key gives an empty optional.
    std::optional<Value> stored(const QString &key) const { return database->get<Value>(box, key); }
    // Replaces the whole entry behind the repository's back, the way a change from elsewhere would
    // arrive.
    void store(const QString &key, ValueMap map) { database->put(box, key, Value(std::move(map))); }
    // Waits for the result and lets a failure come out as an exception, which the strict cases
    // rely on.
    AppSettings read() { return testing::waitFor(repository->getSettings()); }

    // The full map of the defaults with one entry replaced.
    static ValueMap defaultsWith(const QString &key, const Value &value)
    {
        // Starting from a complete map keeps the other entries valid, so a test's outcome depends
        // on the replaced one alone. Passing Value() leaves the key present with a null, which is
        // different from removing it.
        ValueMap map = SettingsModel{}.toMap();
        map.insert(key, value);
        return map;
    }

    std::shared_ptr<VorrelSettingsLocalDataSource> local;
    std::shared_ptr<SettingsRepositoryImpl> repository;
};

TEST_F(SettingsStoreTest, AnEmptyBoxReadsAsTheDefaultsAndWritesNothing)
{
    EXPECT_EQ(read(), AppSettings{});
    EXPECT_FALSE(stored(full));
    EXPECT_FALSE(stored(subset));
    // A value of another kind under either key is no record either.
    database->put(box, full, Value(u"broken"_s));
    // A number is not a map, so this subset is passed over just like the text under the full key.
    database->put(box, subset, Value(3));
    EXPECT_EQ(read(), AppSettings{});
    // The unreadable text is still there: a read that falls back to the defaults does not repair
    // or replace it.
    EXPECT_EQ(stored(full), Value(u"broken"_s));
}

TEST_F(SettingsStoreTest, AFullRecordWithoutSubsetWritesTheSubsetFromIt)
{
    AppSettings settings;
    settings.displayName = u"سارا"_s;
    settings.firstDayOfWeek = 2;
    settings.defaultFocusMinutes = 25;
    settings.nutritionEnabled = true;
    settings.theme = AppThemePreference::dark;
    // The theme and this flag have no place in the subset. They must come back from the read, yet
    // be missing from the map checked below.
    settings.notificationPreferences.habitReminders = false;
    settings.updatedAt = DateTime::utc(2024, 3, 1, 10, 0);
    store(full, SettingsModel{settings}.toMap());

    EXPECT_EQ(read(), settings);
    ASSERT_TRUE(stored(subset));
    const ValueMap written = stored(subset)->toMap();
    // The order of the entries is compared as well as their values. The locale was never set
    // above, so "fa" is the default, and the time is written in UTC with milliseconds.
    EXPECT_TRUE(written.equalsInOrder(ValueMap{{u"schemaVersion"_s, 1},
                                               {u"displayName"_s, u"سارا"_s},
                                               {u"localeCode"_s, u"fa"_s},
                                               {u"firstDayOfWeek"_s, 2},
                                               {u"defaultFocusMinutes"_s, 25},
                                               {u"nutritionEnabled"_s, true},
                                               {u"updatedAt"_s, u"2024-03-01T10:00:00.000Z"_s}}))
        << Value(written).debugString().toStdString();
}

TEST_F(SettingsStoreTest, ASubsetWithoutFullRecordBuildsTheFullRecordFromTheDefaults)
{
    // The first day 9 and the focus 30.7 would be changed by a clamped or exact reading, so they
    // show which rule applies. The time has no milliseconds and must still parse.
    store(subset, ValueMap{{u"schemaVersion"_s, 1},
                           {u"displayName"_s, u"علی"_s},
                           {u"localeCode"_s, u"en"_s},
                           {u"firstDayOfWeek"_s, 9},
                           {u"defaultFocusMinutes"_s, 30.7},
                           {u"nutritionEnabled"_s, true},
                           {u"updatedAt"_s, u"2024-02-01T08:00:00Z"_s}});
    // Whatever the subset does not carry, such as the theme and the preference groups, is expected
    // at its default.
    AppSettings expected;
    expected.displayName = u"علی"_s;
    expected.localeCode = u"en"_s;
    // The subset's numbers are taken as they are (truncated, never clamped).
    expected.firstDayOfWeek = 9;
    expected.defaultFocusMinutes = 30;
    expected.nutritionEnabled = true;
    expected.updatedAt = DateTime::utc(2024, 2, 1, 8, 0);
    EXPECT_EQ(read(), expected);
    ASSERT_TRUE(stored(full));
    // The new full record holds the merged values, so the first day is stored as 9 and the focus
    // as 30.
    EXPECT_TRUE(stored(full)->toMap().equalsInOrder(SettingsModel{expected}.toMap()));
    // The subset itself is not rewritten.
    EXPECT_EQ(stored(subset)->toMap().value(u"defaultFocusMinutes"_s), Value(30.7));
}

TEST_F(SettingsStoreTest, AReadOfCopiesInStepWritesNothing_AnOutOfStepCopyIsWrittenOnce)
{
    AppSettings settings;
    settings.displayName = u"سارا"_s;
    settings.updatedAt = DateTime::utc(2024, 3, 1, 10, 0);
    store(full, SettingsModel{settings}.toMap());
    // Building the subset with the data source's own function makes the two copies agree in
    // content and form, so a read has nothing to bring in step.
    store(subset, VorrelSettingsLocalDataSource::syncSubsetMap(settings));
    QStringList written;
    // Listening starts after both copies are stored, so those writes are not counted. The list is
    // declared before the subscription and therefore outlives it, which the callback's reference
    // needs.
    boxstore::BoxSubscription watch =
        database->watch(box).listen([&](const boxstore::BoxEvent &event) { written.append(event.key.textKey()); });
    EXPECT_EQ(read(), settings);
    EXPECT_EQ(read(), settings);
    // Change events arrive through the event loop. Without these turns the list could be empty
    // just because an event was still on its way.
    testing::pumpTurns();
    EXPECT_TRUE(written.isEmpty()) << written.join(u", "_s).toStdString();

    // The synced subset changed elsewhere: the full record takes it once, then reads are quiet.
    AppSettings renamed = settings;
    renamed.displayName = u"نیما"_s;
    store(subset, VorrelSettingsLocalDataSource::syncSubsetMap(renamed));
    // The test's own write raises an event too. It has to arrive and be cleared before the reads,
    // or it would be counted as a write by the repository.
    ASSERT_TRUE(testing::pumpUntil([&] { return written.size() == 1; }));
    written.clear();
    EXPECT_EQ(read(), renamed);
    EXPECT_EQ(read(), renamed);
    testing::pumpTurns();
    // Two reads give one write: the first updates the full record, and the second finds the copies
    // equal.
    ASSERT_EQ(written.size(), 1);
    EXPECT_TRUE(written[0].contains(full)) << written[0].toStdString();
    EXPECT_TRUE(stored(full)->toMap().equalsInOrder(SettingsModel{renamed}.toMap()));
}

// One entry of the full record is replaced by `stored`; both numbers are then checked, so a case
// also shows that the other one keeps its default, 6 for the first day or 45 for the focus.
struct ClampCase {
    const char *name;
    const char16_t *key;
    Value stored;
    int firstDay;
    int focus;
};

class SettingsFullMapClampTest : public SettingsStoreTest, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(SettingsFullMapClampTest, TheFullRecordClampsTheFirstDayAndTheFocusLength)
{
    // No subset is stored, so nothing can override the clamped numbers of the full record.
    store(full, defaultsWith(QString::fromUtf16(GetParam().key), GetParam().stored));
    const AppSettings settings = read();
    EXPECT_EQ(settings.firstDayOfWeek, GetParam().firstDay);
    EXPECT_EQ(settings.defaultFocusMinutes, GetParam().focus);
}

// The first day is held to 1 through 7 and the focus to 5 through 240: 9 becomes 7, and 2 becomes
// 5. A fraction is cut off, so 3.9 gives 3, and a null takes the default. The case names become
// test names, which must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, SettingsFullMapClampTest,
                         ::testing::Values(ClampCase{"firstDay0", u"firstDayOfWeek", Value(0), 1, 45},
                                           ClampCase{"firstDay9", u"firstDayOfWeek", Value(9), 7, 45},
                                           ClampCase{"firstDayDouble", u"firstDayOfWeek", Value(3.9), 3, 45},
                                           ClampCase{"focus2", u"defaultFocusMinutes", Value(2), 6, 5},
                                           ClampCase{"focus500", u"defaultFocusMinutes", Value(500), 6, 240},
                                           ClampCase{"focusAbsent", u"defaultFocusMinutes", Value(), 6, 45}),
                         [](const auto &info) { return std::string(info.param.name); });

// `key` and `value` form the single settings entry of the subset; the remaining fields are the
// result expected after the merge.
struct SubsetCase {
    const char *name;
    const char16_t *key;
    Value value;
    // The merged record's first day, focus, name and nutrition flag.
    int firstDay;
    int focus;
    QString displayName;
    bool nutrition;
};

class SettingsSubsetMergeTest : public SettingsStoreTest, public ::testing::WithParamInterface<SubsetCase> {};

// The record under the subset: first day 2, focus 25, name "سارا", nutrition on.
TEST_P(SettingsSubsetMergeTest, TheSubsetWinsWithEveryValueOfItsKind)
{
    // The first day and the focus differ from the defaults 6 and 45, so a rejected subset value
    // that wrongly fell back to a default would be noticed.
    AppSettings record;
    record.displayName = u"سارا"_s;
    record.firstDayOfWeek = 2;
    record.defaultFocusMinutes = 25;
    record.nutritionEnabled = true;
    store(full, SettingsModel{record}.toMap());
    // The subset is deliberately partial: keys it lacks must leave the record's values alone.
    store(subset, ValueMap{{u"schemaVersion"_s, 1}, {QString::fromUtf16(GetParam().key), GetParam().value}});
    const AppSettings merged = read();
    EXPECT_EQ(merged.firstDayOfWeek, GetParam().firstDay);
    EXPECT_EQ(merged.defaultFocusMinutes, GetParam().focus);
    EXPECT_EQ(merged.displayName, GetParam().displayName);
    EXPECT_EQ(merged.nutritionEnabled, GetParam().nutrition);
}

// Shared by the subset and strict cases, which treat it differently: in the subset a NaN focus
// leaves the record's 25, in the full record it fails the read.
const double nan = std::numeric_limits<double>::quiet_NaN();
const double infinity = std::numeric_limits<double>::infinity();

// Fractions are cut toward zero, so -3.5 gives -3, and the full record's limits are not applied.
// The value 1 << 40 is 1099511627776, too large for a 32-bit int, so 25 stays. An empty name is
// still text and replaces the old one, whereas a null does not.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsSubsetMergeTest,
    ::testing::Values(SubsetCase{"firstDay9", u"firstDayOfWeek", Value(9), 9, 25, u"سارا"_s, true},
                      SubsetCase{"focus30point7", u"defaultFocusMinutes", Value(30.7), 2, 30, u"سارا"_s, true},
                      SubsetCase{"focusNegative", u"defaultFocusMinutes", Value(-3.5), 2, -3, u"سارا"_s, true},
                      // A value of another kind, or an unusable number, keeps the record's.
                      SubsetCase{"firstDayText", u"firstDayOfWeek", Value(u"x"_s), 2, 25, u"سارا"_s, true},
                      SubsetCase{"firstDayBool", u"firstDayOfWeek", Value(true), 2, 25, u"سارا"_s, true},
                      SubsetCase{"focusNaN", u"defaultFocusMinutes", Value(nan), 2, 25, u"سارا"_s, true},
                      SubsetCase{"focusInfinite", u"defaultFocusMinutes", Value(infinity), 2, 25, u"سارا"_s, true},
                      SubsetCase{"focusBeyondInt", u"defaultFocusMinutes", Value(qint64(1) << 40), 2, 25, u"سارا"_s,
                                 true},
                      SubsetCase{"nameNumber", u"displayName", Value(7), 2, 25, u"سارا"_s, true},
                      SubsetCase{"nameNull", u"displayName", Value(), 2, 25, u"سارا"_s, true},
                      SubsetCase{"nameEmpty", u"displayName", Value(QString()), 2, 25, QString(), true},
                      SubsetCase{"nutritionOff", u"nutritionEnabled", Value(false), 2, 25, u"سارا"_s, false},
                      SubsetCase{"nutritionText", u"nutritionEnabled", Value(u"no"_s), 2, 25, u"سارا"_s, true}),
    [](const auto &info) { return std::string(info.param.name); });

// `stored` is put under the theme key of an otherwise default full record.
struct ThemeCase {
    const char *name;
    Value stored;
    AppThemePreference theme;
};

class SettingsThemeTest : public SettingsStoreTest, public ::testing::WithParamInterface<ThemeCase> {};

TEST_P(SettingsThemeTest, OnlyAnExactNameChoosesTheTheme)
{
    store(full, defaultsWith(u"theme"_s, GetParam().stored));
    EXPECT_EQ(read().theme, GetParam().theme);
}

// Names are matched with their case, so "Dark" is unknown. Anything unknown becomes the system
// theme, even a number, which for most other kinds of entry in the strict cases would fail the
// read.
INSTANTIATE_TEST_SUITE_P(Cases, SettingsThemeTest,
                         ::testing::Values(ThemeCase{"dark", Value(u"dark"_s), AppThemePreference::dark},
                                           ThemeCase{"light", Value(u"light"_s), AppThemePreference::light},
                                           ThemeCase{"wrongCase", Value(u"Dark"_s), AppThemePreference::system},
                                           ThemeCase{"number", Value(2), AppThemePreference::system},
                                           ThemeCase{"absent", Value(), AppThemePreference::system}),
                         [](const auto &info) { return std::string(info.param.name); });

// `key` is the top-level entry to replace, and `named` is what the error must mention. They differ
// for a value inside a group, where the error gives a dotted path such as
// privacy.analyticsEnabled.
struct StrictCase {
    const char *name;
    const char16_t *key;
    Value value;
    const char16_t *named;
};

class SettingsFullMapStrictTest : public SettingsStoreTest, public ::testing::WithParamInterface<StrictCase> {};

TEST_P(SettingsFullMapStrictTest, AValueOfAnotherKindFailsTheReadNamingItsKey)
{
    store(full, defaultsWith(QString::fromUtf16(GetParam().key), GetParam().value));
    // The helper hands back the caught error so that its message can be examined. The name is
    // searched with its quotes, so "privacy" alone would not pass for the longer path.
    const FormatError error = expectThrows<FormatError>([&] { read(); });
    EXPECT_TRUE(error.message().contains(u"\""_s + QString::fromUtf16(GetParam().named) + u"\""_s))
        << error.message().toStdString();
}

// Text is not converted, even when it looks right: "3" is no number and "true" is no flag. A group
// must be a map, and a time must be text that parses.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsFullMapStrictTest,
    ::testing::Values(StrictCase{"firstDayText", u"firstDayOfWeek", Value(u"3"_s), u"firstDayOfWeek"},
                      StrictCase{"firstDayBool", u"firstDayOfWeek", Value(true), u"firstDayOfWeek"},
                      StrictCase{"focusNaN", u"defaultFocusMinutes", Value(nan), u"defaultFocusMinutes"},
                      StrictCase{"nameNumber", u"displayName", Value(5), u"displayName"},
                      StrictCase{"backupText", u"autoBackupEnabled", Value(u"true"_s), u"autoBackupEnabled"},
                      StrictCase{"groupList", u"notifications", Value(ValueList{Value(1)}), u"notifications"},
                      StrictCase{"groupFlagText", u"privacy", Value(ValueMap{{u"analyticsEnabled"_s, u"no"_s}}),
                                 u"privacy.analyticsEnabled"},
                      StrictCase{"minuteText", u"notifications", Value(ValueMap{{u"morningMinuteOfDay"_s, u"480"_s}}),
                                 u"notifications.morningMinuteOfDay"},
                      StrictCase{"updatedAtUnparsable", u"updatedAt", Value(u"yesterday"_s), u"updatedAt"},
                      StrictCase{"updatedAtNumber", u"updatedAt", Value(17), u"updatedAt"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(SettingsStoreTest, AnUnparsableSubsetTimeKeepsTheRecordsTime)
{
    AppSettings record;
    record.updatedAt = DateTime::utc(2024, 3, 1, 10, 0);
    store(full, SettingsModel{record}.toMap());
    // The same text in the full record fails the read. Here just the time is ignored, and the name
    // beside it is still taken.
    store(subset, ValueMap{{u"updatedAt"_s, u"yesterday"_s}, {u"displayName"_s, u"نیما"_s}});
    const AppSettings merged = read();
    EXPECT_EQ(merged.updatedAt, record.updatedAt);
    EXPECT_EQ(merged.displayName, u"نیما"_s);
}

TEST_F(SettingsStoreTest, AGroupWithMissingKeysTakesTheirDefaultsAndTheTimesAreNotClamped)
{
    // The group holds two of its keys. 5000 is more than the 1440 minutes of a day and must come
    // back unchanged.
    ValueMap map = defaultsWith(u"notifications"_s, ValueMap{{u"enabled"_s, false}, {u"nightlyMinuteOfDay"_s, 5000}});
    // A null group and, with the next step, a missing one are both read as a group of defaults.
    map.insert(u"privacy"_s, Value());
    map.remove(u"api"_s);
    store(full, map);
    const AppSettings settings = read();
    EXPECT_EQ(settings.notificationPreferences,
              (NotificationPreferences{.enabled = false, .nightlyMinuteOfDay = 5000}));
    EXPECT_EQ(settings.privacyPreferences, PrivacyPreferences{});
    EXPECT_EQ(settings.apiAccessSettings, ApiAccessSettings{});
}

TEST_F(SettingsStoreTest, SavingStampsBothCopiesWithOneTimeEvenWithoutAChange)
{
    AppSettings settings;
    settings.displayName = u"مینا"_s;
    settings.privacyPreferences.analyticsEnabled = false;
    // The returned settings carry the time given by the save. Comparing with them avoids guessing
    // the stamp.
    const AppSettings first = testing::waitFor(repository->saveSettings(settings));
    ASSERT_TRUE(first.updatedAt);
    EXPECT_TRUE(first.updatedAt->isUtc());
    const Value stamp(first.updatedAt->toIso8601String());
    EXPECT_EQ(stored(full)->toMap().value(u"updatedAt"_s), stamp);
    EXPECT_EQ(stored(subset)->toMap().value(u"updatedAt"_s), stamp);
    // Reading straight after a save gives the same settings, time included, so the merge changes
    // nothing.
    EXPECT_EQ(read(), first);

    // Moves the clock the repository was built with, so that the second stamp can be strictly
    // later although the settings are saved unchanged.
    clock->advance(std::chrono::minutes(5));
    const AppSettings second = testing::waitFor(repository->saveSettings(first));
    ASSERT_TRUE(second.updatedAt);
    EXPECT_TRUE(second.updatedAt->isAfter(*first.updatedAt));
    EXPECT_EQ(stored(full)->toMap().value(u"updatedAt"_s), stored(subset)->toMap().value(u"updatedAt"_s));
}

TEST(SettingsModelTest, TheFullMapKeepsTheRecordOrderAndReadsBackEveryField)
{
    AppSettings s;
    s.displayName = u"رضا"_s;
    s.localeCode = u"en"_s;
    s.theme = AppThemePreference::light;
    s.firstDayOfWeek = 1;
    s.defaultFocusMinutes = 90;
    s.autoBackupEnabled = true;
    s.nutritionEnabled = true;
    // These three groups are filled by position, so reordering the struct members would silently
    // shift the values. As minutes of a day, 420 is 7:00 and 1320 is 22:00.
    s.notificationPreferences = {false, false, false, true, false, false, 420, 1320};
    s.privacyPreferences = {true, true, false, false, false};
    s.apiAccessSettings = {true, true, true};
    s.updatedAt = DateTime::utc(2024, 5, 6, 7, 8, 9);
    const ValueMap map = SettingsModel{s}.toMap();
    QStringList keys;
    for (const Value &key : map.keys())
        keys << key.toString();
    // The key order is part of the stored form: the store tests compare whole maps in order.
    EXPECT_EQ(keys, (QStringList{u"displayName"_s, u"localeCode"_s, u"theme"_s, u"firstDayOfWeek"_s,
                                 u"defaultFocusMinutes"_s, u"autoBackupEnabled"_s, u"nutritionEnabled"_s,
                                 u"notifications"_s, u"privacy"_s, u"api"_s, u"updatedAt"_s}));
    EXPECT_EQ(map.value(u"theme"_s), Value(u"light"_s));
    EXPECT_EQ(map.value(u"updatedAt"_s), Value(u"2024-05-06T07:08:09.000Z"_s));
    // The first day 1 and the focus 90 lie inside the clamping limits, so the way back loses
    // nothing.
    EXPECT_EQ(SettingsModel::fromMap(map).settings, s);
    EXPECT_EQ(SettingsModel{}.toMap().value(u"updatedAt"_s), Value());
}

TEST(InMemorySettingsRepositoryTest, StartsFromTheDefaultsAndGivesBackWhatItSaved)
{
    InMemorySettingsRepository repository;
    EXPECT_EQ(testing::waitFor(repository.getSettings()), AppSettings{});
    AppSettings off;
    off.notificationPreferences.enabled = false;
    // The result equals the input exactly, so this repository adds no time on saving, unlike the
    // one over the store.
    EXPECT_EQ(testing::waitFor(repository.saveSettings(off)), off);
    EXPECT_FALSE(testing::waitFor(repository.getSettings()).notificationPreferences.enabled);
}

} // namespace
} // namespace vevuvi
