/*
 * Pins down which data a local reset wipes, which it keeps and how far it gets when a step fails.
 * The box list and the secure key rule are checked on their own; the other tests seed the
 * fixture's database and fakes, run reset to its end and read what is left. Together they fix an
 * order: boxes are cleared before secure keys, and secure keys before the avatar, so a failure in
 * one leaves the later ones untouched. Notification and avatar errors are swallowed, while box and
 * secure storage errors reach the caller.
 */
#include "features/settings/data/services/local_data_reset_service.h"

#include "core/errors/app_database_exception.h"
#include "core/notifications/local_notification_service.h"
#include "features/account/domain/account_avatar_cache.h"
#include "support/expect_throws.h"
#include "support/fake_notification_facility.h"
#include "support/fake_secure_storage.h"
#include "support/store_scope_fixture.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Stands in for the avatar cache and records removals. Reading finds nothing and writing drops its
// data, so only remove leaves something for a test to check.
class RecordingAvatars final : public AccountAvatarCache {
public:
    QStringList removed;
    // When set, remove throws before it records the id, so a failed removal adds nothing to the
    // list.
    bool fail = false;

    QCoro::Task<std::optional<QByteArray>> read(QString) override { co_return std::nullopt; }
    QCoro::Task<void> write(QString, QByteArray) override { co_return; }
    QCoro::Task<void> remove(QString accountId) override
    {
        // The body is a coroutine, so this exception is kept in the task and comes out where the
        // task is awaited, not at the call itself.
        if (fail)
            throw std::runtime_error("avatar folder gone");
        removed << accountId;
        co_return;
    }
};

// Holds the service's collaborators as shared pointers, so a test can seed them before a reset and
// inspect the same objects afterwards.
class LocalDataResetTest : public testing::StoreScopeFixture {
protected:
    void SetUp() override
    {
        initialize();
        // A notification service that is not ready gets no cancel call, so without this step the
        // cancelAllCount check further down would see 0 instead of 1.
        testing::waitFor(notifications->initialize());
    }

    // Builds a new service on each call. In waitFor(service().reset(...)) the temporary lives
    // until the whole expression ends, so it outlasts the task running on it. A task kept beyond
    // that statement could outlive its service.
    LocalDataResetService service() { return LocalDataResetService(database, storage, notifications, avatars); }

    std::shared_ptr<testing::FakeSecureStorage> storage = std::make_shared<testing::FakeSecureStorage>();
    std::shared_ptr<testing::FakeNotificationFacility> facility = std::make_shared<testing::FakeNotificationFacility>();
    // Has to stay below facility: members are initialised in the order they are declared, and this
    // initialiser reads facility. The base fixture, which supplies clock, is complete by then.
    std::shared_ptr<LocalNotificationService> notifications =
        std::make_shared<LocalNotificationService>(facility, clock);
    std::shared_ptr<RecordingAvatars> avatars = std::make_shared<RecordingAvatars>();
};

// The names are written out as literals and compared as a list, so a box that is renamed, dropped,
// added or moved fails here. Order matters beyond looks: when one box cannot be cleared, the boxes
// listed before it are already empty.
TEST(LocalDataResetServiceBoxes, TheSeventyFourBoxesInCatalogueOrder)
{
    const QStringList expected{u"vevuvi_preferences"_s,
                               u"vevuvi_cache"_s,
                               u"vevuvi_sync_queue_v2_secure"_s,
                               u"vevuvi_sync_metadata_v2_secure"_s,
                               u"vevuvi_sync_conflicts"_s,
                               u"vevuvi_auth_sessions"_s,
                               u"vevuvi_users"_s,
                               u"vevuvi_tasks"_s,
                               u"vevuvi_task_versions"_s,
                               u"vevuvi_task_blocks"_s,
                               u"vevuvi_task_activity_reports"_s,
                               u"vevuvi_habits"_s,
                               u"vevuvi_habit_completions"_s,
                               u"vevuvi_habit_streaks"_s,
                               u"vevuvi_goals"_s,
                               u"vevuvi_goal_revisions"_s,
                               u"vevuvi_milestones"_s,
                               u"vevuvi_notes"_s,
                               u"vevuvi_note_attachments"_s,
                               u"vevuvi_education_profiles_v2"_s,
                               u"vevuvi_education_courses_v2"_s,
                               u"vevuvi_education_chapters_v1"_s,
                               u"vevuvi_education_agenda_items_v2"_s,
                               u"vevuvi_education_study_sessions_v2"_s,
                               u"vevuvi_education_test_sessions_v1"_s,
                               u"vevuvi_education_study_plans_v2"_s,
                               u"vevuvi_calendar_events"_s,
                               u"vevuvi_external_calendar_accounts"_s,
                               u"vevuvi_energy_profiles"_s,
                               u"vevuvi_morning_check_ins"_s,
                               u"vevuvi_sleep_records"_s,
                               u"vevuvi_focus_sessions"_s,
                               u"vevuvi_focus_presets"_s,
                               u"vevuvi_nightly_reviews"_s,
                               u"vevuvi_deferred_task_decisions"_s,
                               u"vevuvi_water_intakes"_s,
                               u"vevuvi_weight_entries"_s,
                               u"vevuvi_water_weight_settings"_s,
                               u"vevuvi_cycle_profiles"_s,
                               u"vevuvi_menstrual_cycles"_s,
                               u"vevuvi_cycle_day_logs"_s,
                               u"vevuvi_cycle_settings"_s,
                               u"vevuvi_fitness_activities"_s,
                               u"vevuvi_fitness_exercises"_s,
                               u"vevuvi_fitness_workout_sessions"_s,
                               u"vevuvi_fitness_walking_sessions"_s,
                               u"vevuvi_fitness_routines"_s,
                               u"vevuvi_fitness_settings"_s,
                               u"vevuvi_fitness_step_records"_s,
                               u"vevuvi_fitness_step_summaries"_s,
                               u"vevuvi_travel_trips"_s,
                               u"vevuvi_travel_checklist_items"_s,
                               u"vevuvi_travel_itinerary_items"_s,
                               u"vevuvi_travel_expenses"_s,
                               u"vevuvi_travel_reservations"_s,
                               u"vevuvi_budget_accounts"_s,
                               u"vevuvi_budget_categories"_s,
                               u"vevuvi_budget_transactions"_s,
                               u"vevuvi_monthly_budgets"_s,
                               u"vevuvi_category_budget_limits"_s,
                               u"vevuvi_budget_commitments"_s,
                               u"vevuvi_budget_financial_goals"_s,
                               u"vevuvi_books"_s,
                               u"vevuvi_book_reading_progress"_s,
                               u"vevuvi_book_reading_goals"_s,
                               u"vevuvi_nutrition_entries"_s,
                               u"vevuvi_medications"_s,
                               u"vevuvi_medication_schedules"_s,
                               u"vevuvi_medication_dose_logs"_s,
                               u"vevuvi_medication_reminder_settings"_s,
                               u"vevuvi_planner_templates"_s,
                               u"vevuvi_analytics"_s,
                               u"vevuvi_productivity_reports"_s,
                               u"vevuvi_version_history"_s};
    // Guards the list above rather than the service: an edit made to both lists at once still has
    // to change this count.
    EXPECT_EQ(expected.size(), 74);
    EXPECT_EQ(LocalDataResetService::boxesToClear(), expected);
}

// One row of the key table. The name becomes part of the generated test name, so it must be unique
// and made of letters and digits.
struct SecureKeyCase {
    const char *name;
    const char16_t *key;
    // True when the key has to survive a reset.
    bool kept;
};

class LocalDataResetSecureKeyTest : public ::testing::TestWithParam<SecureKeyCase> {};

// Calls the rule directly, without any storage, so a wrong decision shows up under the name of its
// own row.
TEST_P(LocalDataResetSecureKeyTest, OnlyTheStoreKeysAndTheDeviceIdsStay)
{
    EXPECT_EQ(LocalDataResetService::keepsSecureKey(QString::fromUtf16(GetParam().key)), GetParam().kept);
}

// The store key is kept as an exact name or when an underscore follows it: database_encryption_key
// and database_encryption_key_x stay, database_encryption_keyX goes. The two id keys match in full
// only, so client_device_id_v1 stays and client_device_id_v2 goes. Tokens and the privacy flag go
// as well.
INSTANTIATE_TEST_SUITE_P(Cases, LocalDataResetSecureKeyTest,
                         ::testing::Values(SecureKeyCase{"storeKey", u"database_encryption_key", true},
                                           SecureKeyCase{"storeKeyWithSuffix", u"database_encryption_key_x", true},
                                           SecureKeyCase{"contentKey", u"database_encryption_key_content_v1", true},
                                           SecureKeyCase{"storeKeyWithoutUnderscore", u"database_encryption_keyX",
                                                         false},
                                           SecureKeyCase{"installation", u"installation_id", true},
                                           SecureKeyCase{"device", u"client_device_id_v1", true},
                                           SecureKeyCase{"deviceOtherVersion", u"client_device_id_v2", false},
                                           SecureKeyCase{"tokens", u"auth_access_token", false},
                                           SecureKeyCase{"privacy", u"privacy_mode_enabled", false}),
                         [](const auto &info) { return std::string(info.param.name); });

// The full run without failures. It shows that reset applies the box list and the key rule that
// the tests above check in isolation.
TEST_F(LocalDataResetTest, EmptiesEveryScopeBoxKeepsTheMetadataAndTheKeptSecrets)
{
    const QString preferences = QString::fromUtf16(DatabaseBoxes::preferences);
    const QString metadataBox = QString::fromUtf16(DatabaseBoxes::metadata);
    database->put(preferences, u"app:settings:v1"_s, Value(ValueMap{{u"displayName"_s, u"سارا"_s}}));
    database->put(QString::fromUtf16(DatabaseBoxes::tasks), u"t1"_s, Value(ValueMap{{u"id"_s, u"t1"_s}}));
    database->put(QString::fromUtf16(DatabaseBoxes::versionHistory), u"v1"_s, Value(1));
    database->put(metadataBox, u"product_intro.seen_version"_s, Value(2));
    // Read before the reset and compared after it, so the test does not depend on the current
    // schema number.
    const std::optional<Value> schema = database->get<Value>(metadataBox, u"schema_version"_s);
    // Seven secrets go in and four should remain. The key ending in X, the refresh token and the
    // lock flag are the three that the rule does not keep.
    storage->entries = {{u"database_encryption_key"_s, u"k"_s},  {u"database_encryption_key_x"_s, u"k"_s},
                        {u"database_encryption_keyX"_s, u"k"_s}, {u"installation_id"_s, u"i"_s},
                        {u"client_device_id_v1"_s, u"d"_s},      {u"auth_refresh_token"_s, u"r"_s},
                        {u"biometric_lock_enabled"_s, u"true"_s}};
    // The user id is two spaces: not empty, yet it has to count as no user.
    testing::waitFor(service().reset(u"  "_s));

    // Walks the whole list, so boxes that were never seeded must also be readable and empty after
    // the reset.
    for (const QString &box : LocalDataResetService::boxesToClear())
        EXPECT_TRUE(database->isEmpty(box)) << box.toStdString();
    EXPECT_EQ(database->get<Value>(metadataBox, u"product_intro.seen_version"_s), Value(2));
    EXPECT_EQ(database->get<Value>(metadataBox, u"schema_version"_s), schema);
    // The expected keys are in ascending order, not in the order they were seeded.
    EXPECT_EQ(storage->entries.keys(), (QStringList{u"client_device_id_v1"_s, u"database_encryption_key"_s,
                                                    u"database_encryption_key_x"_s, u"installation_id"_s}));
    EXPECT_EQ(facility->cancelAllCount, 1);
    // A blank user id deletes no avatar.
    EXPECT_TRUE(avatars->removed.isEmpty());
}

TEST_F(LocalDataResetTest, TheAvatarOfTheSignedInUserGoesAndItsErrorsAreIgnored)
{
    testing::waitFor(service().reset(u"user-1"_s));
    EXPECT_EQ(avatars->removed, QStringList{u"user-1"_s});
    // The second reset meets a throwing avatar cache. Removal comes last of the steps whose order
    // is tested here, so ignoring its error loses no other clearing.
    avatars->fail = true;
    EXPECT_NO_THROW(testing::waitFor(service().reset(u"user-1"_s)));
}

TEST_F(LocalDataResetTest, NotificationErrorsAndAServiceNotReadyDoNotStopTheReset)
{
    // Set after SetUp has initialised the service, and limited to cancelAll, so just that one
    // operation is refused.
    facility->beforeEach = [](const QString &operation, int) {
        if (operation == u"cancelAll"_s)
            throw std::runtime_error("refused");
    };
    database->put(QString::fromUtf16(DatabaseBoxes::tasks), u"t1"_s, Value(1));
    testing::waitFor(service().reset());
    EXPECT_TRUE(database->isEmpty(QString::fromUtf16(DatabaseBoxes::tasks)));

    // A service that never became ready is not asked.
    auto idle =
        std::make_shared<LocalNotificationService>(std::make_shared<testing::FakeNotificationFacility>(), clock);
    // The first reset emptied this box, so it is filled again to give the second reset something
    // to clear.
    database->put(QString::fromUtf16(DatabaseBoxes::tasks), u"t2"_s, Value(2));
    testing::waitFor(LocalDataResetService(database, storage, idle, avatars).reset());
    EXPECT_TRUE(database->isEmpty(QString::fromUtf16(DatabaseBoxes::tasks)));
}

// Leaving the secrets alone matters because the key that opens the store is among the entries in
// secure storage; here a refresh token stands for them all.
TEST_F(LocalDataResetTest, ABoxThatCannotBeClearedEndsTheResetAndLeavesTheSecretsAlone)
{
    const QString preferences = QString::fromUtf16(DatabaseBoxes::preferences);
    database->put(preferences, u"k"_s, Value(1));
    storage->entries = {{u"auth_refresh_token"_s, u"r"_s}};
    // The box behind the tasks is closed under the store: clearing it fails.
    database->box(u"vevuvi_task_versions"_s)->close();
    // Catches the exception and hands it back, so its type can be checked as well as the fact that
    // it was thrown. The closed box is ninth in the list; the eight before it, with the
    // preferences among them, are cleared by then.
    const AppDatabaseException error =
        testing::expectThrows<AppDatabaseException>([&] { testing::waitFor(service().reset(u"user-1"_s)); });
    EXPECT_EQ(error.type(), DatabaseFailureType::boxNotOpen);
    // The boxes before it are empty already.
    EXPECT_TRUE(database->isEmpty(preferences));
    // The key rule would have removed this token, so its presence shows that the run ended before
    // the secrets.
    EXPECT_EQ(storage->entries.size(), 1);
    EXPECT_TRUE(avatars->removed.isEmpty());
}

TEST_F(LocalDataResetTest, ASecureStorageErrorEndsTheReset)
{
    storage->entries = {{u"auth_refresh_token"_s, u"r"_s}};
    // The reset has to list the stored keys before it can choose which to delete, so a failing
    // readAll stops it there.
    storage->failWith(testing::FakeSecureStorage::Operation::readAll,
                      SecureStorageError(SecureStorageError::Kind::failed, u"locked"_s));
    EXPECT_THROW(testing::waitFor(service().reset(u"user-1"_s)), SecureStorageError);
    // An id was given and the cache would have accepted it, so an empty list means the avatar step
    // was not reached.
    EXPECT_TRUE(avatars->removed.isEmpty());
}

} // namespace
} // namespace vevuvi
