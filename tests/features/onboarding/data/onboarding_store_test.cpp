/*
 * Checks how an onboarding profile is turned into a stored map and back, then how it is saved,
 * completed and watched in the preferences box. The model tests start from the map of one sample
 * profile, change or remove keys, and separate values that are clamped, values that fall back to a
 * default and values refused with a FormatError. The store tests share a fixture that stacks a
 * repository on a local data source on the database. They write through the repository, or
 * straight into the box to plant bad or unrelated values, and pump the event loop before counting
 * what a watch has delivered.
 */
#include "core/database/app_database.h"
#include "core/database/database_boxes.h"
#include "core/errors/core_error.h"
#include "features/onboarding/data/datasources/onboarding_local_data_source.h"
#include "features/onboarding/data/models/onboarding_model.h"
#include "features/onboarding/data/repositories/onboarding_repository_impl.h"
#include "support/event_pump.h"
#include "support/store_scope_fixture.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// The energy, reminders, chronotype and step all differ from the defaults checked further down (8
// against 6, 450 against 480, 1320 against 1260), so a field that wrongly falls back shows up.
// completedAt is left unset.
OnboardingProfile sampleProfile(const QString &userId = u"u1"_s)
{
    OnboardingProfile p;
    p.id = u"0190a000-0000-7000-8000-000000000001"_s;
    p.userId = userId;
    p.displayName = u"سارا"_s;
    p.chronotype = Chronotype::nightOwl;
    p.baselineEnergy = 8;
    p.notificationsEnabled = true;
    p.morningReminderMinuteOfDay = 450;
    p.nightlyReminderMinuteOfDay = 1320;
    p.currentStep = OnboardingStep::notifications;
    p.createdAt = DateTime::utc(2024, 3, 1, 8, 0);
    p.updatedAt = DateTime::utc(2024, 3, 2, 9, 30);
    return p;
}

// Compares field by field with EXPECT, so one run reports all the fields that differ. A new
// profile field has to be added here as well, or the round trips will not notice its loss.
void expectSame(const OnboardingProfile &a, const OnboardingProfile &b)
{
    EXPECT_EQ(a.id, b.id);
    EXPECT_EQ(a.userId, b.userId);
    EXPECT_EQ(a.displayName, b.displayName);
    EXPECT_EQ(a.chronotype, b.chronotype);
    EXPECT_EQ(a.baselineEnergy, b.baselineEnergy);
    EXPECT_EQ(a.notificationsEnabled, b.notificationsEnabled);
    EXPECT_EQ(a.morningReminderMinuteOfDay, b.morningReminderMinuteOfDay);
    EXPECT_EQ(a.nightlyReminderMinuteOfDay, b.nightlyReminderMinuteOfDay);
    EXPECT_EQ(a.currentStep, b.currentStep);
    EXPECT_EQ(a.createdAt, b.createdAt);
    EXPECT_EQ(a.updatedAt, b.updatedAt);
    EXPECT_EQ(a.completedAt, b.completedAt);
}

TEST(OnboardingModelTest, AMapWrittenAndReadGivesBackEveryField)
{
    const ValueMap map = OnboardingModel(sampleProfile()).toMap();
    // One key for each field that expectSame compares. An unset completedAt is written as a null
    // and not left out, which is why its presence and its null are checked separately.
    EXPECT_EQ(map.size(), 12);
    ASSERT_TRUE(map.contains(Value(u"completedAt"_s)));
    EXPECT_TRUE(map.value(Value(u"completedAt"_s)).isNull());
    EXPECT_EQ(map.value(Value(u"chronotype"_s)), Value(u"nightOwl"_s));
    expectSame(OnboardingModel::fromMap(map).profile(), sampleProfile());

    // The sample never carries a completedAt, so the round trip of a real value needs this second
    // pass.
    OnboardingProfile completed = sampleProfile();
    completed.completedAt = DateTime::utc(2024, 3, 3, 10, 0);
    expectSame(OnboardingModel::fromMap(OnboardingModel(completed).toMap()).profile(), completed);
}

// One stored value and what it reads as.
struct ReadCase {
    // Becomes the suffix of the test's name, where googletest accepts only letters, digits and
    // underscores.
    const char *name;
    const char16_t *key;
    Value stored;
    // The expected values cover the fields that were not touched too, so a row also shows that one
    // odd value leaves its neighbours alone.
    int baselineEnergy, morning, nightly;
    Chronotype chronotype;
    OnboardingStep step;
};

class OnboardingModelReadTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(OnboardingModelReadTest, ClampsAndFallsBackAsStored)
{
    ValueMap map = OnboardingModel(sampleProfile()).toMap();
    // Replaces one key of an otherwise valid map.
    map.insert(Value(QString::fromUtf16(GetParam().key)), GetParam().stored);
    const OnboardingProfile p = OnboardingModel::fromMap(map).profile();
    EXPECT_EQ(p.baselineEnergy, GetParam().baselineEnergy);
    EXPECT_EQ(p.morningReminderMinuteOfDay, GetParam().morning);
    EXPECT_EQ(p.nightlyReminderMinuteOfDay, GetParam().nightly);
    EXPECT_EQ(p.chronotype, GetParam().chronotype);
    EXPECT_EQ(p.currentStep, GetParam().step);
}

// The sample's own chronotype and step: N or S in a row means that the field is expected to come
// through unchanged.
const auto N = Chronotype::nightOwl;
const auto S = OnboardingStep::notifications;

// Numbers out of range move to the nearest end: energy 0 to 1 and 14 to 10, minutes -5 to 0 and
// 2000 to 1439, the last minute of a day (24 * 60 - 1). A null or an unknown enum name takes the
// default instead, so a null energy reads as 6 and not as 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, OnboardingModelReadTest,
    ::testing::Values(
        ReadCase{"energy_0", u"baselineEnergy", Value(qint64(0)), 1, 450, 1320, N, S},
        ReadCase{"energy_14", u"baselineEnergy", Value(qint64(14)), 10, 450, 1320, N, S},
        ReadCase{"energy_null", u"baselineEnergy", Value(), 6, 450, 1320, N, S},
        ReadCase{"morning_minus_5", u"morningReminderMinuteOfDay", Value(qint64(-5)), 8, 0, 1320, N, S},
        ReadCase{"morning_2000", u"morningReminderMinuteOfDay", Value(qint64(2000)), 8, 1439, 1320, N, S},
        ReadCase{"nightly_null", u"nightlyReminderMinuteOfDay", Value(), 8, 450, 1260, N, S},
        ReadCase{"chronotype_unknown", u"chronotype", Value(u"lark"_s), 8, 450, 1320, Chronotype::balanced, S},
        ReadCase{"step_finished", u"currentStep", Value(u"finished"_s), 8, 450, 1320, N, OnboardingStep::welcome}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(OnboardingModelTest, MissingKeysReadAsTheDefaults)
{
    // The keys that stay are id, userId, createdAt and updatedAt. A map without id or createdAt is
    // refused, as the bad cases below show.
    ValueMap map = OnboardingModel(sampleProfile()).toMap();
    for (const char16_t *key : {u"chronotype", u"currentStep", u"baselineEnergy", u"morningReminderMinuteOfDay",
                                u"nightlyReminderMinuteOfDay", u"displayName", u"notificationsEnabled", u"completedAt"})
        map.remove(Value(QString::fromUtf16(key)));
    const OnboardingProfile p = OnboardingModel::fromMap(map).profile();
    EXPECT_EQ(p.chronotype, Chronotype::balanced);
    EXPECT_EQ(p.currentStep, OnboardingStep::welcome);
    EXPECT_EQ(p.baselineEnergy, 6);
    // Minutes are counted from midnight: 480 is 8:00 and 1260 is 21:00.
    EXPECT_EQ(p.morningReminderMinuteOfDay, 480);
    EXPECT_EQ(p.nightlyReminderMinuteOfDay, 1260);
    EXPECT_EQ(p.displayName, u""_s);
    EXPECT_FALSE(p.notificationsEnabled);
    EXPECT_FALSE(p.completedAt);
}

struct BadCase {
    const char *name;
    const char16_t *key;
    std::optional<Value> stored; // none: the key is removed
};

class OnboardingModelBadTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(OnboardingModelBadTest, FailsNamingTheKey)
{
    ValueMap map = OnboardingModel(sampleProfile()).toMap();
    const QString key = QString::fromUtf16(GetParam().key);
    if (GetParam().stored)
        map.insert(Value(key), *GetParam().stored);
    else
        map.remove(Value(key));
    // Caught by hand because the message is checked as well: it has to contain the key at fault.
    // Any other exception type leaves the test body and is reported by googletest as a failure.
    try {
        OnboardingModel::fromMap(map);
        ADD_FAILURE() << "read";
    } catch (const FormatError &error) {
        EXPECT_TRUE(error.message().contains(key)) << error.message().toStdString();
    }
}

// A value of the wrong type is an error, not a reason to clamp or fall back: energy 6.5 and the
// text "6" are both refused, although 14 is clamped and null gives the default. Likewise
// completedAt may be null or missing, but not a number.
INSTANTIATE_TEST_SUITE_P(Cases, OnboardingModelBadTest,
                         ::testing::Values(BadCase{"no_created_at", u"createdAt", std::nullopt},
                                           BadCase{"no_id", u"id", std::nullopt},
                                           BadCase{"id_number", u"id", Value(qint64(3))},
                                           BadCase{"energy_fraction", u"baselineEnergy", Value(6.5)},
                                           BadCase{"energy_text", u"baselineEnergy", Value(u"6"_s)},
                                           BadCase{"enabled_text", u"notificationsEnabled", Value(u"yes"_s)},
                                           BadCase{"updated_unparsable", u"updatedAt", Value(u"yesterday"_s)},
                                           BadCase{"completed_number", u"completedAt", Value(qint64(1))}),
                         [](const auto &info) { return std::string(info.param.name); });

class OnboardingStoreTest : public testing::StoreScopeFixture {
protected:
    void SetUp() override
    {
        // Runs first, before the data source and the repository are built on the database and
        // clock of the base fixture.
        initialize();
        local = std::make_shared<VorrelOnboardingLocalDataSource>(database);
        repository = std::make_shared<OnboardingRepositoryImpl>(local, clock);
    }
    static QString box() { return QString::fromUtf16(DatabaseBoxes::preferences); }

    std::shared_ptr<VorrelOnboardingLocalDataSource> local;
    std::shared_ptr<OnboardingRepositoryImpl> repository;
};

TEST_F(OnboardingStoreTest, ANumberUnderTheKeyGivesNothingAndUsersKeepTheirOwnProfiles)
{
    // A stored value that is not a map reads as no profile and raises no error. A map that fails
    // to decode is treated differently and throws, as the last test shows. The save that follows
    // replaces the number.
    database->put(box(), Value(u"onboarding:profile:u1"_s), Value(qint64(5)));
    EXPECT_FALSE(testing::waitFor(repository->getProfile(u"u1"_s)));

    testing::waitFor(repository->saveProfile(sampleProfile(u"u1"_s)));
    // Both profiles have the same id and differ in userId, so it is the user that keeps them apart
    // in the box.
    OnboardingProfile other = sampleProfile(u"u2"_s);
    other.displayName = u"Ali"_s;
    testing::waitFor(repository->saveProfile(other));
    EXPECT_EQ(testing::waitFor(repository->getProfile(u"u1"_s))->displayName, u"سارا"_s);
    EXPECT_EQ(testing::waitFor(repository->getProfile(u"u2"_s))->displayName, u"Ali"_s);
    EXPECT_FALSE(testing::waitFor(repository->getProfile(u"u3"_s)));
}

TEST_F(OnboardingStoreTest, SaveStampsAndCompleteStoresOneStampThenTheFlag)
{
    // With no automatic advance the stamps can be compared with the exact time set on the clock.
    clock->setAutoAdvance(std::chrono::milliseconds(0));
    clock->setNow(DateTime::utc(2024, 5, 1, 12, 0));
    const OnboardingProfile saved = testing::waitFor(repository->saveProfile(sampleProfile()));
    // The repository's stamp replaces the updatedAt that the sample brought along, 2 March.
    EXPECT_EQ(saved.updatedAt, DateTime::utc(2024, 5, 1, 12, 0));
    // Saving alone must not mark onboarding as completed; that flag belongs to complete().
    EXPECT_FALSE(database->get<Value>(box(), Value(VorrelOnboardingLocalDataSource::completedKey)));

    QStringList order;
    // Listening starts after the first save, so the list holds only the writes made by complete().
    boxstore::BoxSubscription watch =
        database->watch(box()).listen([&](const boxstore::BoxEvent &event) { order.append(event.key.textKey()); });
    clock->setNow(DateTime::utc(2024, 5, 2, 7, 0));
    const OnboardingProfile done = testing::waitFor(repository->complete(saved));
    EXPECT_EQ(done.currentStep, OnboardingStep::completed);
    EXPECT_EQ(done.updatedAt, DateTime::utc(2024, 5, 2, 7, 0));
    EXPECT_EQ(done.completedAt, done.updatedAt);
    const OnboardingProfile read = *testing::waitFor(repository->getProfile(u"u1"_s));
    expectSame(read, done);
    EXPECT_EQ(database->get<Value>(box(), Value(VorrelOnboardingLocalDataSource::completedKey)), Value(true));
    // Events are delivered while the loop is pumped, so both are awaited before indexing. The
    // profile has to be written before the flag: whoever finds the flag set can then count on a
    // completed profile being stored.
    ASSERT_TRUE(testing::pumpUntil([&] { return order.size() == 2; }));
    EXPECT_TRUE(order[0].contains(u"onboarding:profile:u1"_s)) << order[0].toStdString();
    EXPECT_TRUE(order[1].contains(u"has_completed_onboarding"_s)) << order[1].toStdString();
}

TEST_F(OnboardingStoreTest, AWatchGetsTheProfileAtOnceThenOneReadPerChangeOfItsKeyOnly)
{
    // An empty element stands for a call that reported no profile.
    QList<std::optional<QString>> seen;
    WatchHandle watch = repository->watchProfile(u"u1"_s, [&](const std::optional<OnboardingProfile> &p) {
        seen.append(p ? std::optional<QString>(p->displayName) : std::nullopt);
    });
    // No pumping comes before this check: the first call is made inside watchProfile itself, even
    // when nothing is stored.
    ASSERT_EQ(seen.size(), 1);
    EXPECT_FALSE(seen[0]);

    // Of the next three writes only the first touches the watched key, so the count may grow by
    // just one.
    testing::waitFor(repository->saveProfile(sampleProfile(u"u1"_s)));
    testing::waitFor(repository->saveProfile(sampleProfile(u"u2"_s)));
    database->put(box(), Value(u"other"_s), Value(true));
    // The save has to be reported before the key is deleted, since the second element is expected
    // to carry the name.
    ASSERT_TRUE(testing::pumpUntil([&] { return seen.size() == 2; }));
    database->deleteKey(box(), Value(u"onboarding:profile:u1"_s));
    ASSERT_TRUE(testing::pumpUntil([&] { return seen.size() == 3; }));
    // pumpUntil stops as soon as the third call arrives. These extra turns let a surplus call,
    // from the other user's profile or the unrelated key, show itself before the count is checked
    // again.
    testing::pumpTurns();
    ASSERT_EQ(seen.size(), 3);
    EXPECT_EQ(seen[1], u"سارا"_s);
    EXPECT_FALSE(seen[2]);

    watch.cancel();
    // Writes the watched key itself, so a count that stays at 3 is due to the cancel and not to
    // the key.
    testing::waitFor(repository->saveProfile(sampleProfile(u"u1"_s)));
    testing::pumpTurns();
    EXPECT_EQ(seen.size(), 3);
}

TEST_F(OnboardingStoreTest, AProfileThatNoLongerDecodesEndsTheWatchWithTheError)
{
    int profiles = 0;
    int errors = 0;
    WatchHandle watch = repository->watchProfile(
        u"u1"_s, [&](const std::optional<OnboardingProfile> &) { ++profiles; }, [&](std::exception_ptr) { ++errors; });
    // A map with nothing but an id lacks createdAt, so it is found but cannot be decoded.
    database->put(box(), Value(u"onboarding:profile:u1"_s), Value(ValueMap{{Value(u"id"_s), Value(u"x"_s)}}));
    ASSERT_TRUE(testing::pumpUntil([&] { return errors == 1; }));
    // A plain read of the same key fails too, so the error is not peculiar to the watch.
    EXPECT_THROW(testing::waitFor(repository->getProfile(u"u1"_s)), FormatError);
    // Stores a valid profile over the broken one. A watch that was still running would report it
    // and raise the count to 2.
    testing::waitFor(repository->saveProfile(sampleProfile()));
    testing::pumpTurns();
    // The one profile call is the initial one, made with no profile before anything was stored.
    EXPECT_EQ(profiles, 1);
    EXPECT_EQ(errors, 1);
}

} // namespace
} // namespace vevuvi
