/*
 * Checks the owner check and the data migration behind account sync against the database of the
 * shared sync fixture. The owner tests activate several user ids in turn and look at the owner
 * stored in the preferences box. The migration tests seed legacy keys, run the migrator and
 * compare the records found under sync ids. Running the migrator again must neither alter its own
 * results nor bring back entries the user has deleted since.
 */
#include "core/errors/core_error.h"
#include "core/shared/json.h"
#include "core/sync/sync_account_data_migrator.h"
#include "core/sync/sync_account_scope_store.h"
#include "sync_fixture.h"

#include <gmock/gmock.h>

#include <limits>

namespace vevuvi::testing {
namespace {

const QString prefs = u"vevuvi_preferences"_s;
const QString entries = u"vevuvi_nutrition_entries"_s;
const QString stepRecords = u"vevuvi_fitness_step_records"_s;
const QString stepSummaries = u"vevuvi_fitness_step_summaries"_s;
const QString budgets = u"vevuvi_monthly_budgets"_s;
const QString limits = u"vevuvi_category_budget_limits"_s;
// Reads up to the terminating zero, since no length is passed, so the id must be a null-terminated
// UTF-16 string.
QString fixed(const char16_t *id)
{
    return QString::fromUtf16(id);
}

// GoogleTest builds a new fixture object for each test. The migrator and the scope store work on
// the same database that the tests seed and read.
class SyncAccountMigrationTest : public SyncFixture {
protected:
    // Every entry of the boxes the migration touches.
    ValueMap snapshot() const
    {
        ValueMap all;
        for (const QString &box : {prefs, entries, u"vevuvi_education_profiles_v2"_s, u"vevuvi_water_weight_settings"_s,
                                   u"vevuvi_fitness_settings"_s, stepRecords, stepSummaries, budgets, limits}) {
            // A box without keys still gets an empty map, so a box that is filled later shows up
            // as a difference between two snapshots.
            ValueMap content;
            for (const Value &key : database->keys(box))
                content.insert(key, *database->get(box, key));
            all.insert(box, content);
        }
        return all;
    }

    SyncAccountDataMigrator migrator{database, uuids};
    SyncAccountScopeStore scope{database};
};

TEST_F(SyncAccountMigrationTest, TheOwnerCheck_AllowsOnlyTheFirstUserAlsoWithSpaces)
{
    EXPECT_TRUE(scope.activate(u"user-1"_s).allowed);
    EXPECT_EQ(database->get(prefs, u"sync_account_owner_v1"_s), Value(u"user-1"_s));
    EXPECT_FALSE(scope.activate(u"user-2"_s).allowed);
    // The id is trimmed before it is compared, and the stored owner keeps its form without spaces.
    EXPECT_TRUE(scope.activate(u" user-1 "_s).allowed);
    EXPECT_EQ(database->get(prefs, u"sync_account_owner_v1"_s), Value(u"user-1"_s));
    // An id of nothing but spaces is rejected with an exception, not with a result whose allowed
    // flag is false.
    try {
        scope.activate(u"  "_s);
        FAIL();
    } catch (const ArgumentError &error) {
        EXPECT_EQ(error.name(), u"userId"_s);
    }
}

TEST_F(SyncAccountMigrationTest, TheElevenSteps_WriteTheSyncedFormsAndASecondRunChangesNothing)
{
    const QString entryA = id(11), entryB = id(12), budgetId = id(21), budgetTaken = id(22), limitId = id(31);
    database->put(prefs, u"app:features:v1"_s, ValueMap{{u"habits"_s, true}});
    database->put(prefs, u"app:settings:v1"_s,
                  ValueMap{{u"displayName"_s, u"Sara"_s}, {u"themeMode"_s, u"dark"_s}, {u"nutritionEnabled"_s, true}});
    database->put(prefs, u"nutrition:daily_goal:v1"_s, 1800);
    // This list is stored as JSON text. The padded id must come out trimmed, while the entry with
    // the id "bad" and the bare 7 are skipped without stopping the import of entryB.
    database->put(prefs, u"nutrition:entries:v2"_s,
                  toJson(ValueList{ValueMap{{u"id"_s, u" "_s + entryA + u" "_s}, {u"kcal"_s, 300}},
                                   ValueMap{{u"id"_s, u"bad"_s}}, 7, ValueMap{{u"id"_s, entryB}}}));
    // With the v2 list present, this v1 entry must not be imported: the entries box ends up with
    // entryA and entryB alone.
    database->put(prefs, u"nutrition:entries:v1"_s, ValueList{ValueMap{{u"id"_s, id(13)}}});
    database->put(u"vevuvi_education_profiles_v2"_s, u"active"_s, ValueMap{{u"grade"_s, 11}});
    database->put(u"vevuvi_water_weight_settings"_s, u"hydration_settings_v1"_s, ValueMap{{u"goalMl"_s, 2000}});
    database->put(u"vevuvi_water_weight_settings"_s, u"weight_settings_v1"_s, u"not a map"_s);
    // The key "other" says nothing about the owner; the record is matched through its userId
    // field.
    database->put(u"vevuvi_fitness_settings"_s, u"other"_s,
                  ValueMap{{u"userId"_s, u"user-1"_s}, {u"units"_s, u"kg"_s}});
    // Covers 2024-03-01, so step record r1 must not produce a second summary for that day.
    database->put(stepSummaries, id(40), ValueMap{{u"userId"_s, u"user-1"_s}, {u"date"_s, u"2024-03-01"_s}});
    const auto steps = [](const QString &userId, const QString &date, Value count) {
        ValueMap record{{u"userId"_s, userId}, {u"date"_s, date}, {u"updatedAt"_s, u"2024-03-02T10:00:00Z"_s}};
        if (!count.isNull())
            record.insert(u"steps"_s, count);
        return record;
    };
    database->put(stepRecords, u"r1"_s, steps(u"user-1"_s, u"2024-03-01"_s, 500)); // has a summary
    database->put(stepRecords, u"r2"_s, steps(u"user-1"_s, u"2024-03-02"_s, 700.6));
    database->put(stepRecords, u"r3"_s, steps(u"user-1"_s, u"2024-03-02"_s, 900));     // same day: none
    database->put(stepRecords, u"r4"_s, steps(u"user-1"_s, u"2024-03-03"_s, Value())); // no steps: none
    database->put(stepRecords, u"r5"_s, steps(u"user-2"_s, u"2024-03-04"_s, 100));     // another user
    // legacy-1 moves to the key named by its id field. The target key of legacy-2 is already
    // taken, so the existing amount 9 wins over 1 and the legacy key goes away, which leaves two
    // budgets.
    database->put(budgets, u"legacy-1"_s, ValueMap{{u"id"_s, budgetId}, {u"amount"_s, 5}});
    database->put(budgets, u"legacy-2"_s, ValueMap{{u"id"_s, budgetTaken}, {u"amount"_s, 1}});
    database->put(budgets, budgetTaken, ValueMap{{u"id"_s, budgetTaken}, {u"amount"_s, 9}});
    // The old key is an integer here, and the record must still move to its string id.
    database->put(limits, 7, ValueMap{{u"id"_s, limitId}});

    // The padded id must still match the records stored for "user-1".
    migrator.migrate(u" user-1 "_s);

    EXPECT_EQ(database->get(prefs, fixed(SyncRecordIds::featureToggles)), Value(ValueMap{{u"habits"_s, true}}));
    const ValueMap settings = database->get<ValueMap>(prefs, fixed(SyncRecordIds::syncedSettings)).value();
    // themeMode is not carried over. Fields the legacy map lacks get defaults, such as 45 focus
    // minutes, and updatedAt is present but null.
    EXPECT_EQ(settings, (ValueMap{{u"schemaVersion"_s, 1},
                                  {u"displayName"_s, u"Sara"_s},
                                  {u"localeCode"_s, u"fa"_s},
                                  {u"firstDayOfWeek"_s, 6},
                                  {u"defaultFocusMinutes"_s, 45},
                                  {u"nutritionEnabled"_s, true},
                                  {u"updatedAt"_s, Value()}}));
    EXPECT_EQ(database->get(prefs, fixed(SyncRecordIds::nutritionGoal)),
              Value(ValueMap{{u"schemaVersion"_s, 1}, {u"dailyGoalCalories"_s, 1800.0}}));
    EXPECT_EQ(database->keys(entries), (ValueList{entryA, entryB}));
    EXPECT_EQ(database->get(u"vevuvi_education_profiles_v2"_s, fixed(SyncRecordIds::educationProfile)),
              Value(ValueMap{{u"grade"_s, 11}}));
    EXPECT_TRUE(database->containsKey(u"vevuvi_water_weight_settings"_s, fixed(SyncRecordIds::hydrationSettings)));
    EXPECT_FALSE(database->containsKey(u"vevuvi_water_weight_settings"_s, fixed(SyncRecordIds::weightSettings)));
    EXPECT_EQ(
        database->get<ValueMap>(u"vevuvi_fitness_settings"_s, fixed(SyncRecordIds::fitnessSettings))->value(u"units"_s),
        Value(u"kg"_s));
    const QList<ValueMap> summaries = database->values<ValueMap>(stepSummaries);
    ASSERT_EQ(summaries.size(), 2);
    // The new summary's position depends on its id, so it is picked by date.
    const ValueMap made = summaries[0].value(u"date"_s) == Value(u"2024-03-02"_s) ? summaries[0] : summaries[1];
    // 700.6 is cut to 700, not rounded to 701, and the 900 of r3 on the same day is neither added
    // nor preferred.
    EXPECT_EQ(made.value(u"steps"_s), Value(700));
    EXPECT_TRUE(isAcceptedSyncRecordId(made.value(u"id"_s).toString()));
    EXPECT_EQ(database->get(budgets, budgetId), Value(ValueMap{{u"id"_s, budgetId}, {u"amount"_s, 5}}));
    EXPECT_EQ(database->get(budgets, budgetTaken), Value(ValueMap{{u"id"_s, budgetTaken}, {u"amount"_s, 9}}));
    EXPECT_EQ(database->keys(budgets).size(), 2);
    EXPECT_EQ(database->keys(limits), (ValueList{limitId}));
    EXPECT_TRUE(database->containsKey(prefs, u"app:settings:v1"_s)); // legacy keys stay

    // The legacy keys are still there, so the second run meets the same input again. A duplicate
    // summary under a fresh id, or a mere change of order, would fail the comparison.
    const ValueMap after = snapshot();
    migrator.migrate(u"user-1"_s);
    EXPECT_TRUE(snapshot().equalsInOrder(after));
}

TEST_F(SyncAccountMigrationTest, GoalsThatAreNotPositiveAndFiniteAreNotMigrated)
{
    // The string "1800" is refused too: text is not parsed into a number. The rounds share one
    // database, so a goal record written in one round would also fail the later ones.
    for (const Value &goal :
         {Value(0), Value(-5.0), Value(std::numeric_limits<double>::infinity()), Value(u"1800"_s)}) {
        database->put(prefs, u"nutrition:daily_goal:v1"_s, goal);
        migrator.migrate(u"user-1"_s);
        EXPECT_FALSE(database->containsKey(prefs, fixed(SyncRecordIds::nutritionGoal)))
            << goal.debugString().toStdString();
    }
}

TEST_F(SyncAccountMigrationTest, DeletedNutritionEntries_StayDeleted)
{
    database->put(prefs, u"nutrition:entries:v1"_s, ValueList{ValueMap{{u"id"_s, id(1)}}});
    // Started before the migration so that the observer is already running when the entry is
    // written.
    observer->start();
    migrator.migrate(u"user-1"_s);
    ASSERT_TRUE(database->containsKey(entries, id(1)));
    deliverEvents();
    observer->reconcileExistingRecords();
    // The rest of the test relies on sync metadata existing for the entry before it is deleted.
    ASSERT_TRUE(metadata->get(u"nutrition_entry"_s, id(1)));

    database->deleteKey(entries, id(1)); // the user deletes every entry
    deliverEvents();
    // The v1 list still holds the entry and the entries box is empty again, so an empty box alone
    // must not trigger a new import.
    migrator.migrate(u"user-1"_s);
    EXPECT_TRUE(database->isEmpty(entries));
}

} // namespace
} // namespace vevuvi::testing
