/*
 * Brings older local records under the ids that sync works with, in one pass started by migrate.
 * Single records are copied from a legacy key to a fixed id, a legacy nutrition list is spread
 * into one row per entry, step records yield one summary per day, and budget rows are rekeyed by
 * their own id. The steps share nothing but the database, and each looks at its target before
 * writing, so a run that stopped halfway can be repeated.
 */
#include "core/sync/sync_account_data_migrator.h"

#include "core/database/app_database.h"
#include "core/errors/core_error.h"
#include "core/shared/json.h"
#include "core/shared/json_fields.h"
#include "core/shared/uuid_service.h"
#include "core/sync/sync_entity_registry.h"
#include "core/sync/sync_values.h"

#include <QSet>

#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

const QString preferences = u"vevuvi_preferences"_s;
const QString nutritionEntries = u"vevuvi_nutrition_entries"_s;
const QString syncMetadataBox = u"vevuvi_sync_metadata_v2_secure"_s;

// The text must be null-terminated, because fromUtf16 gets no length.
QString id(const char16_t *fixed)
{
    return QString::fromUtf16(fixed);
}

// Takes a real list or JSON text holding one: the text [{"id":"a"}] gives one element. Blank text,
// malformed JSON and other kinds give an empty list, so the caller finds nothing to import instead
// of an error. Only core::Error is caught; other exceptions pass through.
ValueList listOf(const Value &value)
{
    if (value.isAnyList())
        return *value.asList();
    if (value.isString()) {
        const QString text = value.toString().trimmed();
        if (text.isEmpty())
            return {};
        try {
            const Value parsed = parseJson(text);
            if (parsed.isAnyList())
                return *parsed.asList();
        } catch (const core::Error &) {
        }
    }
    return {};
}

} // namespace

SyncAccountDataMigrator::SyncAccountDataMigrator(std::shared_ptr<AppDatabase> database,
                                                 std::shared_ptr<UuidService> uuids)
    : _database(std::move(database)), _uuids(std::move(uuids))
{
}

void SyncAccountDataMigrator::migrate(const QString &userId)
{
    // Trimmed once for all steps, because the id becomes part of a lookup key and is compared with
    // stored user ids; a stray blank would make both miss.
    const QString user = userId.trimmed();
    if (user.isEmpty())
        return;
    namespace R = SyncRecordIds;
    copyMapOnce(preferences, u"app:features:v1"_s, id(R::featureToggles));
    migrateSettings();
    migrateNutrition();
    copyMapOnce(u"vevuvi_education_profiles_v2"_s, u"active"_s, id(R::educationProfile));
    copyMapOnce(u"vevuvi_water_weight_settings"_s, u"hydration_settings_v1"_s, id(R::hydrationSettings));
    copyMapOnce(u"vevuvi_water_weight_settings"_s, u"weight_settings_v1"_s, id(R::weightSettings));
    migrateFitnessSettings(user);
    migrateStepSummaries(user);
    moveRowsUnderTheirIds(u"vevuvi_monthly_budgets"_s);
    moveRowsUnderTheirIds(u"vevuvi_category_budget_limits"_s);
}

// The fixed id decides: once it exists, later changes under the legacy key are no longer carried
// over. A legacy value that is absent or not a map writes nothing, so the next run tries again.
void SyncAccountDataMigrator::copyMapOnce(const QString &box, const QString &legacyKey, const QString &fixedId)
{
    if (_database->containsKey(box, fixedId))
        return;
    const std::optional<Value> legacy = _database->get(box, legacyKey);
    if (legacy && legacy->isMap())
        _database->put(box, fixedId, legacy->toMap());
}

// Builds the new record field by field, so legacy keys not listed here are not carried over. A map
// holding only displayName "A" gives localeCode "fa", firstDayOfWeek 6, defaultFocusMinutes 45,
// nutritionEnabled false and a null updatedAt.
void SyncAccountDataMigrator::migrateSettings()
{
    const QString fixedId = id(SyncRecordIds::syncedSettings);
    if (_database->containsKey(preferences, fixedId))
        return;
    const std::optional<Value> legacy = _database->get(preferences, u"app:settings:v1"_s);
    if (!legacy || !legacy->isMap())
        return;
    const ValueMap &old = legacy->toMap();
    // Only null falls back; a stored empty text is kept.
    const auto text = [&](const QString &key, const QString &fallback) -> Value {
        const Value value = old.value(key);
        return value.isNull() ? Value(fallback) : Value(sync_values::textOf(value));
    };
    const auto integer = [&](const QString &key, qint64 fallback) -> Value {
        return truncatedNumberOf(old.value(key)).value_or(fallback);
    };
    const Value nutrition = old.value(u"nutritionEnabled"_s);
    const Value updatedAt = old.value(u"updatedAt"_s);
    _database->put(preferences, fixedId,
                   ValueMap{{u"schemaVersion"_s, 1},
                            {u"displayName"_s, text(u"displayName"_s, QString())},
                            {u"localeCode"_s, text(u"localeCode"_s, u"fa"_s)},
                            {u"firstDayOfWeek"_s, integer(u"firstDayOfWeek"_s, 6)},
                            {u"defaultFocusMinutes"_s, integer(u"defaultFocusMinutes"_s, 45)},
                            {u"nutritionEnabled"_s, nutrition.isBool() ? nutrition.toBool() : false},
                            {u"updatedAt"_s, updatedAt.isNull() ? Value() : Value(sync_values::textOf(updatedAt))}});
}

void SyncAccountDataMigrator::migrateNutrition()
{
    const QString goalId = id(SyncRecordIds::nutritionGoal);
    if (!_database->containsKey(preferences, goalId)) {
        const std::optional<Value> goal = _database->get(preferences, u"nutrition:daily_goal:v1"_s);
        const std::optional<double> calories = goal ? goal->asNumber() : std::nullopt;
        // The legacy goal is a bare number and becomes a map: 2000 gives dailyGoalCalories 2000.
        // The isfinite test is needed for positive infinity, which would pass the comparison with
        // 0. A refused goal writes no row.
        if (calories && std::isfinite(*calories) && *calories > 0)
            _database->put(preferences, goalId, ValueMap{{u"schemaVersion"_s, 1}, {u"dailyGoalCalories"_s, *calories}});
    }

    // Entries come in only into a scope that has never synced one: otherwise entries the
    // user deleted would come back from the legacy list, which stays in place.
    if (!_database->isEmpty(nutritionEntries))
        return;
    // An empty box alone does not prove a fresh scope, since it is also empty after the user
    // deleted every entry. Metadata under a nutrition_entry:: key shows that entries were synced
    // before, and one such key stops the import.
    for (const Value &key : _database->keys(syncMetadataBox)) {
        if (key.isString() && key.toString().startsWith(u"nutrition_entry::"))
            return;
    }
    std::optional<Value> legacy = _database->get(preferences, u"nutrition:entries:v2"_s);
    // The v1 list is read only when the v2 key is absent. A v2 value that is empty or unreadable
    // still wins, and then nothing is imported.
    if (!legacy)
        legacy = _database->get(preferences, u"nutrition:entries:v1"_s);
    if (!legacy)
        return;
    // Rows are gathered first and handed over in one putAll. A failure while reading the list thus
    // leaves the box empty, and the isEmpty test above does not block the next run.
    ValueMap rows;
    for (const Value &element : listOf(*legacy)) {
        if (!element.isMap())
            continue;
        const QString rowId = sync_values::textOf(element.toMap().value(u"id"_s)).trimmed();
        if (isAcceptedSyncRecordId(rowId))
            rows.insert(rowId, element);
    }
    if (!rows.isEmpty())
        _database->putAll(nutritionEntries, rows);
}

void SyncAccountDataMigrator::migrateFitnessSettings(const QString &userId)
{
    const QString box = u"vevuvi_fitness_settings"_s;
    const QString fixedId = id(SyncRecordIds::fitnessSettings);
    if (_database->containsKey(box, fixedId))
        return;
    // The per-user key comes first, for user u1 fitness_settings::u1. Only if it is absent or not
    // a map does the scan take the first row whose userId matches; rows of other users are passed
    // over.
    std::optional<Value> found = _database->get(box, u"fitness_settings::"_s + userId);
    if (!found || !found->isMap()) {
        // Cleared so that a scan without a match leaves nothing to write; otherwise the value that
        // is not a map would reach toMap below.
        found.reset();
        for (const ValueMap &row : _database->values<ValueMap>(box)) {
            if (sync_values::textOf(row.value(u"userId"_s)) == userId) {
                found = Value(row);
                break;
            }
        }
    }
    if (found)
        _database->put(box, fixedId, found->toMap());
}

void SyncAccountDataMigrator::migrateStepSummaries(const QString &userId)
{
    const QString summaries = u"vevuvi_fitness_step_summaries"_s;
    // Summaries are stored under generated ids, so a day cannot be looked up by key. This set of
    // user::date texts is what keeps a second run from adding the same day again.
    QSet<QString> days;
    for (const ValueMap &summary : _database->values<ValueMap>(summaries)) {
        const QString user = sync_values::textOf(summary.value(u"userId"_s)).trimmed();
        const QString date = sync_values::textOf(summary.value(u"date"_s)).trimmed();
        if (!user.isEmpty() && !date.isEmpty())
            days.insert(user + u"::"_s + date);
    }
    ValueMap created;
    for (const ValueMap &record : _database->values<ValueMap>(u"vevuvi_fitness_step_records"_s)) {
        const QString user = sync_values::textOf(record.value(u"userId"_s)).trimmed();
        const QString date = sync_values::textOf(record.value(u"date"_s)).trimmed();
        // -1 stands for a missing or unreadable count and fails the test below, while a real 0 is
        // kept.
        const qint64 steps = truncatedNumberOf(record.value(u"steps"_s)).value_or(-1);
        const QString updatedAt = sync_values::textOf(record.value(u"updatedAt"_s)).trimmed();
        const QString day = user + u"::"_s + date;
        if (user != userId || date.isEmpty() || steps < 0 || updatedAt.isEmpty() || days.contains(day))
            continue;
        const QString summaryId = _uuids->generate();
        created.insert(summaryId, ValueMap{{u"schemaVersion"_s, 1},
                                           {u"id"_s, summaryId},
                                           {u"userId"_s, user},
                                           {u"date"_s, date},
                                           {u"steps"_s, steps},
                                           {u"updatedAt"_s, updatedAt}});
        // Marking the day at once makes the first usable record win: two records of 4000 and 5000
        // steps for the same user and date give one summary with 4000.
        days.insert(day);
    }
    if (!created.isEmpty())
        _database->putAll(summaries, created);
}

// A row under key k1 whose id is b7 moves to b7. If b7 is already taken, the row there stays as it
// is and k1 is still removed. Values that are not maps, rows without an accepted id and rows
// already under their id are left alone.
void SyncAccountDataMigrator::moveRowsUnderTheirIds(const QString &box)
{
    for (const Value &key : _database->keys(box)) {
        const std::optional<Value> value = _database->get(box, key);
        if (!value || !value->isMap())
            continue;
        const QString rowId = sync_values::textOf(value->toMap().value(u"id"_s)).trimmed();
        if (!isAcceptedSyncRecordId(rowId) || (key.isString() && key.toString() == rowId))
            continue;
        // Written before the old key is deleted, so a failure in between leaves the row under both
        // keys and the next run finishes the move.
        if (!_database->containsKey(box, rowId))
            _database->put(box, rowId, value->toMap());
        _database->deleteKey(box, key);
    }
}

} // namespace vevuvi
