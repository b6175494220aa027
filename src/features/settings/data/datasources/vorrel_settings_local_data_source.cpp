/*
 * Keeps the settings as two maps in one box and reconciles them on reading. The subset is laid
 * over the full record, or over defaults when there is none, and the result is stored if it
 * differs; with no subset, one is written from the full record. Saving writes both. The subset is
 * read leniently, entry by entry, while the full record goes through SettingsModel::fromMap, which
 * can throw.
 */
#include "features/settings/data/datasources/vorrel_settings_local_data_source.h"

#include "core/database/app_database.h"
#include "core/database/database_boxes.h"
#include "core/shared/json_fields.h"

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

const QString &preferencesBox()
{
    // Converted from the UTF-16 constant once, on the first call; later calls return the same
    // string.
    static const QString name = QString::fromUtf16(DatabaseBoxes::preferences);
    return name;
}

// The stored map under the key; a value of another kind counts as none.
std::optional<ValueMap> storedMap(const AppDatabase &database, const QString &key)
{
    const std::optional<Value> value = database.get<Value>(preferencesBox(), key);
    if (!value || !value->isMap())
        return std::nullopt;
    return value->toMap();
}

// A subset number truncated to an int; none for another kind, a bool, a non-finite number
// or one outside int.
std::optional<int> subsetNumber(const Value *value)
{
    if (!value)
        return std::nullopt;
    double number = 0;
    if (value->isInt())
        number = double(value->toInt());
    else if (value->isDouble())
        number = std::trunc(value->toDouble());
    else
        return std::nullopt;
    // Checked before the cast, because converting a double outside int's range is undefined. A
    // stored 7.9 has become 7 by now, and 3000000000 gives none.
    if (!std::isfinite(number) || number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(number);
}

std::optional<QString> subsetText(const Value *value)
{
    return value && value->isString() ? std::optional<QString>(value->toString()) : std::nullopt;
}

} // namespace

VorrelSettingsLocalDataSource::VorrelSettingsLocalDataSource(std::shared_ptr<AppDatabase> database)
    : _database(std::move(database))
{
}

std::optional<SettingsModel> VorrelSettingsLocalDataSource::getSettings()
{
    const std::optional<ValueMap> full = storedMap(*_database, QString::fromUtf16(settingsKey));
    const std::optional<ValueMap> subset = storedMap(*_database, QString::fromUtf16(syncedSubsetKey));
    std::optional<SettingsModel> local;
    if (full)
        local = SettingsModel::fromMap(*full);
    if (subset) {
        // Without a full record the subset lands on the defaults an empty map yields, so the
        // values it does not carry are still filled.
        const AppSettings base = local ? local->settings : SettingsModel::fromMap({}).settings;
        const SettingsModel merged{_mergeSyncedSubset(*subset, base)};
        // Written only when the subset brought something the full record lacks.
        const ValueMap mergedMap = merged.toMap();
        // The comparison is with the stored map, not the parsed one, so entries that fromMap
        // clamped or filled in also cause a rewrite. A full record without "autoBackupEnabled",
        // for example, gains it here.
        if (!full || !full->equalsInOrder(mergedMap))
            _database->put(preferencesBox(), QString::fromUtf16(settingsKey), mergedMap);
        return merged;
    }
    // Reached only without a usable subset. With no full record either, nothing is written and the
    // result is none.
    if (local)
        _writeSyncSubset(local->settings);
    return local;
}

void VorrelSettingsLocalDataSource::saveSettings(const SettingsModel &model)
{
    // The full record goes first, so an error thrown by this put leaves the subset as it was.
    _database->put(preferencesBox(), QString::fromUtf16(settingsKey), model.toMap());
    _writeSyncSubset(model.settings);
}

// The record is taken by value, so the caller's base settings stay unchanged.
AppSettings VorrelSettingsLocalDataSource::_mergeSyncedSubset(const ValueMap &subset, AppSettings record)
{
    if (const std::optional<QString> name = subsetText(subset.find(u"displayName"_s)))
        record.displayName = *name;
    if (const std::optional<QString> locale = subsetText(subset.find(u"localeCode"_s)))
        record.localeCode = *locale;
    // Taken as they are: the subset's numbers are not clamped.
    if (const std::optional<int> day = subsetNumber(subset.find(u"firstDayOfWeek"_s)))
        record.firstDayOfWeek = *day;
    if (const std::optional<int> focus = subsetNumber(subset.find(u"defaultFocusMinutes"_s)))
        record.defaultFocusMinutes = *focus;
    if (const Value *nutrition = subset.find(u"nutritionEnabled"_s); nutrition && nutrition->isBool())
        record.nutritionEnabled = nutrition->toBool();
    if (const Value *updatedAt = subset.find(u"updatedAt"_s)) {
        if (const std::optional<DateTime> parsed = utcTimeOf(*updatedAt))
            record.updatedAt = *parsed;
    }
    return record;
}

ValueMap VorrelSettingsLocalDataSource::syncSubsetMap(const AppSettings &settings)
{
    // These keys must match the ones _mergeSyncedSubset reads; a newly synced value has to be
    // added in both places.
    return ValueMap{
        {u"schemaVersion"_s, 1},
        {u"displayName"_s, settings.displayName},
        {u"localeCode"_s, settings.localeCode},
        {u"firstDayOfWeek"_s, settings.firstDayOfWeek},
        {u"defaultFocusMinutes"_s, settings.defaultFocusMinutes},
        {u"nutritionEnabled"_s, settings.nutritionEnabled},
        {u"updatedAt"_s, settings.updatedAt ? Value(settings.updatedAt->toUtc().toIso8601String()) : Value()},
    };
}

void VorrelSettingsLocalDataSource::_writeSyncSubset(const AppSettings &settings)
{
    _database->put(preferencesBox(), QString::fromUtf16(syncedSubsetKey), syncSubsetMap(settings),
                   /*flush=*/true);
}

} // namespace vevuvi
