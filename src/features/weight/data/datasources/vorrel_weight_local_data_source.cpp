/*
 * Keeps weigh-ins and weight settings in two boxes of one shared database. Entry calls go through
 * a timeline ordered by recording time, and a flush of the entries box follows each change.
 * Settings calls bypass the timeline: reading and writing both go through the fixed-key helpers
 * with the same box and key names.
 */
#include "features/weight/data/datasources/vorrel_weight_local_data_source.h"

#include "core/database/app_database.h"
#include "core/database/map_decoder.h"
#include "core/sync/sync_entity_registry.h"
#include "features/water_weight/data/datasources/kept_timeline.h"
#include "features/water_weight/data/datasources/settings_under_fixed_key.h"
#include "features/water_weight/data/models/water_weight_models.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

const QString VorrelWeightLocalDataSource::entriesBox = u"vevuvi_weight_entries"_s;
const QString VorrelWeightLocalDataSource::settingsBox = u"vevuvi_water_weight_settings"_s;
const QString VorrelWeightLocalDataSource::settingsKey = QString::fromUtf16(SyncRecordIds::weightSettings);
const QString VorrelWeightLocalDataSource::olderSettingsKey = u"weight_settings_v1"_s;

// The timeline is built from the member, since the parameter has already been moved from. This
// needs _database to stay declared before _entries.
VorrelWeightLocalDataSource::VorrelWeightLocalDataSource(std::shared_ptr<AppDatabase> database)
    : _database(std::move(database)),
      _entries(std::make_unique<KeptTimeline<WeightEntry>>(
          _database, entriesBox, mapDecoderOf<WeightEntryModel>(),
          [](const WeightEntry &r) { return r.recordedAt.microsecondsSinceEpoch(); }))
{
}

// Defined here because the header only forward-declares KeptTimeline, and unique_ptr needs the
// complete type to delete it.
VorrelWeightLocalDataSource::~VorrelWeightLocalDataSource() = default;

QList<WeightEntry> VorrelWeightLocalDataSource::getEntries() const
{
    return _entries->all();
}

QList<WeightEntry> VorrelWeightLocalDataSource::getEntriesBetween(const DateTime &from, const DateTime &to) const
{
    // The bounds must use the unit of the constructor's ordering key, microseconds since the
    // epoch.
    return _entries->between(from.microsecondsSinceEpoch(), to.microsecondsSinceEpoch());
}

WeightSettings VorrelWeightLocalDataSource::getSettings()
{
    const std::optional<ValueMap> map =
        readSettingsUnderFixedKey(*_database, settingsBox, settingsKey, olderSettingsKey);
    if (!map)
        return WeightSettings{};
    // Only decoding is guarded: a stored map that fails to decode gives the defaults, while an
    // exception from the read above reaches the caller.
    try {
        return WeightSettingsModel::fromMap(*map);
    } catch (const std::exception &) {
        return WeightSettings{};
    }
}

void VorrelWeightLocalDataSource::saveEntry(const WeightEntry &entry)
{
    _entries->put(entry, Value(WeightEntryModel::toMap(entry)));
    _database->flush(entriesBox);
}

void VorrelWeightLocalDataSource::deleteEntry(const QString &id)
{
    _entries->remove(id);
    _database->flush(entriesBox);
}

void VorrelWeightLocalDataSource::saveSettings(const WeightSettings &settings)
{
    writeSettingsUnderFixedKey(*_database, settingsBox, settingsKey, olderSettingsKey,
                               WeightSettingsModel::toMap(settings));
}

} // namespace vevuvi
