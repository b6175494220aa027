/*
 * Keeps food entries in their own database box and the daily calorie goal in the preferences box.
 * The entry methods run takeOverLegacyEntries before they touch the box, so an older log is
 * already copied when they read or write. Entries are keyed by trimmed id and looked up through
 * two indexes, the local day and the instant. The goal is stored twice, as a record and as a bare
 * number, and getGoal can rebuild either one from the other.
 */
#include "features/nutrition/data/datasources/vorrel_nutrition_local_data_source.h"

#include "core/database/app_database.h"
#include "core/database/database_boxes.h"
#include "core/database/map_decoder.h"
#include "core/database/model_box.h"
#include "core/errors/core_error.h"
#include "core/shared/json.h"
#include "core/sync/sync_entity_registry.h"
#include "features/nutrition/data/models/food_entry_model.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

const QString preferencesBox = QString::fromUtf16(DatabaseBoxes::preferences);
const QString goalField = u"dailyGoalCalories"_s;

QString goalKey()
{
    return QString::fromUtf16(SyncRecordIds::nutritionGoal);
}

// The index built in the constructor and the lookup in getEntriesOn must form the same key, so
// both go through here; 5 March 2024 becomes "2024-03-05".
QString dateKey(const QDate &date)
{
    return date.toString(Qt::ISODate);
}

// The day is the user's calendar day, not the UTC one: at UTC+3:30, an instant of 22:30 UTC on the
// 4th is 02:00 local and belongs to the 5th.
QDate localDate(const DateTime &instant)
{
    const DateTime local = instant.toLocal();
    return QDate(local.year(), local.month(), local.day());
}

// Integers are widened to double; NaN, infinities and other types, including numbers stored as
// text, give nullopt.
std::optional<double> finiteNumber(const Value &value)
{
    if (value.isInt())
        return double(value.toInt());
    if (value.isDouble() && std::isfinite(value.toDouble()))
        return value.toDouble();
    return std::nullopt;
}

// The entries of an older food log: JSON text or a list of maps; anything else, text that is
// no JSON list and elements that do not decode give nothing.
QList<FoodEntry> decodeLegacy(const Value &stored)
{
    std::optional<ValueList> list;
    if (stored.isString()) {
        try {
            list = parseJson(stored.toString()).asList();
        } catch (const FormatError &) {
            return {};
        }
    } else {
        list = stored.asList();
    }
    QList<FoodEntry> entries;
    if (!list)
        return entries;
    for (const Value &element : *list) {
        if (!element.isMap())
            continue;
        try {
            // The try sits inside the loop so that one entry that fails to decode costs itself and
            // not the rest of the log.
            entries.append(FoodEntryModel::fromMap(element.toMap()));
        } catch (const std::exception &) {
        }
    }
    return entries;
}

void sortOldestFirst(QList<FoodEntry> &entries)
{
    // A stable sort leaves entries with the same instant in the order the box gave them.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const FoodEntry &a, const FoodEntry &b) { return a.consumedAt.isBefore(b.consumedAt); });
}

ValueMap goalRecord(double goal)
{
    ValueMap record;
    record.insert(u"schemaVersion"_s, 1);
    record.insert(goalField, goal);
    return record;
}

} // namespace

const QString VorrelNutritionLocalDataSource::entriesBox = u"vevuvi_nutrition_entries"_s;
const QString VorrelNutritionLocalDataSource::legacyEntriesKey = u"nutrition:entries:v2"_s;
const QString VorrelNutritionLocalDataSource::oldestLegacyEntriesKey = u"nutrition:entries:v1"_s;
const QString VorrelNutritionLocalDataSource::legacyGoalKey = u"nutrition:daily_goal:v1"_s;
const QString VorrelNutritionLocalDataSource::takenOverKey = u"nutrition:entries:taken_over"_s;

VorrelNutritionLocalDataSource::VorrelNutritionLocalDataSource(std::shared_ptr<AppDatabase> database)
    : _database(std::move(database)),
      _entries(std::make_unique<ModelBox<FoodEntry>>(_database, entriesBox, mapDecoderOf<FoodEntryModel>()))
{
    // The returned index ids are kept because slice and range need them to name the index they
    // read.
    _byDate = _entries->addIndex(
        [](const FoodEntry &entry) -> std::optional<QString> { return dateKey(localDate(entry.consumedAt)); });
    _byInstant = _entries->addRangeIndex(
        [](const FoodEntry &entry) -> std::optional<qint64> { return entry.consumedAt.microsecondsSinceEpoch(); });
}

// Defined here because the header only forward-declares ModelBox, and unique_ptr needs the full
// type to delete it.
VorrelNutritionLocalDataSource::~VorrelNutritionLocalDataSource() = default;

void VorrelNutritionLocalDataSource::takeOverLegacyEntries()
{
    if (_database->containsKey(preferencesBox, takenOverKey))
        return;
    // Old rows go only into an empty box, so they cannot overwrite records that are already there.
    if (_database->isEmpty(entriesBox)) {
        std::optional<Value> legacy = _database->get(preferencesBox, legacyEntriesKey);
        // The v1 list is read only when the v2 key is absent; a v2 value that decodes to nothing
        // does not fall back to it.
        if (!legacy)
            legacy = _database->get(preferencesBox, oldestLegacyEntriesKey);
        if (legacy) {
            ValueMap rows;
            for (const FoodEntry &entry : decodeLegacy(*legacy)) {
                const QString key = entry.id.trimmed();
                if (!key.isEmpty())
                    rows.insert(key, FoodEntryModel::toMap(entry));
            }
            if (!rows.isEmpty())
                _database->putAll(entriesBox, rows);
            // The rows are flushed before the marker is written. In the other order, an
            // interruption between the two could leave the marker set with the entries not yet
            // copied.
            _database->flush(entriesBox);
        }
    }
    _database->put(preferencesBox, takenOverKey, Value(true), true);
}

QList<FoodEntry> VorrelNutritionLocalDataSource::getEntries()
{
    takeOverLegacyEntries();
    QList<FoodEntry> entries = _entries->all();
    sortOldestFirst(entries);
    return entries;
}

QList<FoodEntry> VorrelNutritionLocalDataSource::getEntriesOn(const QDate &date)
{
    takeOverLegacyEntries();
    return _entries->slice(_byDate, dateKey(date));
}

QList<FoodEntry> VorrelNutritionLocalDataSource::getEntriesBetween(const DateTime &start, const DateTime &end)
{
    takeOverLegacyEntries();
    return _entries->range(_byInstant, start.microsecondsSinceEpoch(), end.microsecondsSinceEpoch());
}

void VorrelNutritionLocalDataSource::saveEntry(const FoodEntry &entry)
{
    const QString key = entry.id.trimmed();
    if (key.isEmpty())
        return;
    // This must come before the put: a new row would make the box non-empty, and the old log would
    // then be skipped for good.
    takeOverLegacyEntries();
    _entries->put(key, Value(FoodEntryModel::toMap(entry)));
    _database->flush(entriesBox);
}

void VorrelNutritionLocalDataSource::deleteEntry(const QString &id)
{
    const QString key = id.trimmed();
    if (key.isEmpty())
        return;
    // Taking over first lets the removal reach an old entry too; otherwise a later takeover could
    // bring the deleted entry back.
    takeOverLegacyEntries();
    _entries->remove(key);
    _database->flush(entriesBox);
}

double VorrelNutritionLocalDataSource::getGoal()
{
    const std::optional<Value> record = _database->get(preferencesBox, goalKey());
    if (record && record->isMap()) {
        const Value *stored = record->toMap().find(Value(goalField));
        const std::optional<double> goal = stored ? finiteNumber(*stored) : std::nullopt;
        if (goal && *goal > 0) {
            const std::optional<Value> legacy = _database->get(preferencesBox, legacyGoalKey);
            // A read can also write: the bare number is refreshed when it is missing or differs,
            // as when the record says 1800 and the old key 2000.
            if (!legacy || finiteNumber(*legacy) != goal)
                _database->put(preferencesBox, legacyGoalKey, Value(*goal));
            return *goal;
        }
    }
    // An older bare number; one that is not a number reads as the default.
    const std::optional<Value> legacy = _database->get(preferencesBox, legacyGoalKey);
    const double goal = (legacy ? finiteNumber(*legacy) : std::nullopt).value_or(defaultDailyGoal);
    _database->put(preferencesBox, goalKey(), Value(goalRecord(goal)), true);
    return goal;
}

// NaN, infinities, zero and negative goals are dropped silently and the stored goal stays as it
// was.
void VorrelNutritionLocalDataSource::setGoal(double goal)
{
    if (!std::isfinite(goal) || goal <= 0)
        return;
    _database->put(preferencesBox, goalKey(), Value(goalRecord(goal)), true);
    _database->put(preferencesBox, legacyGoalKey, Value(goal), true);
}

} // namespace vevuvi
