/*
 * Keeps water intakes in a timeline ordered by the time of drinking, and the hydration settings as
 * one map in a separate box of the same database. Intake reads and writes go through the timeline,
 * and each intake write is followed by a flush of its box. Settings bypass the timeline and use
 * the fixed-key helpers, which get the same two keys for reading and writing.
 */
#include "features/water/data/datasources/vorrel_water_local_data_source.h"

#include "core/database/app_database.h"
#include "core/database/map_decoder.h"
#include "core/sync/sync_entity_registry.h"
#include "features/water_weight/data/datasources/kept_timeline.h"
#include "features/water_weight/data/datasources/settings_under_fixed_key.h"
#include "features/water_weight/data/models/water_weight_models.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

// Box names and keys locate data already stored. Changing one makes reads look elsewhere and
// leaves the existing records behind.
const QString VorrelWaterLocalDataSource::intakesBox = u"vevuvi_water_intakes"_s;
const QString VorrelWaterLocalDataSource::settingsBox = u"vevuvi_water_weight_settings"_s;
const QString VorrelWaterLocalDataSource::settingsKey = QString::fromUtf16(SyncRecordIds::hydrationSettings);
const QString VorrelWaterLocalDataSource::olderSettingsKey = u"hydration_settings_v1"_s;

// `_database` is declared before `_intakes`, so it is already set when the timeline is built from
// it. The parameter `database` has been moved from by then and is null.
VorrelWaterLocalDataSource::VorrelWaterLocalDataSource(std::shared_ptr<AppDatabase> database)
    : _database(std::move(database)),
      _intakes(std::make_unique<KeptTimeline<WaterIntake>>(
          _database, intakesBox, mapDecoderOf<WaterIntakeModel>(),
          [](const WaterIntake &r) { return r.consumedAt.microsecondsSinceEpoch(); }))
{
}

// Defined here because the header only declares KeptTimeline, and unique_ptr needs the complete
// type to delete it.
VorrelWaterLocalDataSource::~VorrelWaterLocalDataSource() = default;

QList<WaterIntake> VorrelWaterLocalDataSource::getIntakes() const
{
    return _intakes->all();
}

QList<WaterIntake> VorrelWaterLocalDataSource::getIntakesBetween(const DateTime &from, const DateTime &to) const
{
    // The bounds must use the unit of the timeline's sort key, microseconds: a span of one second
    // is 1,000,000.
    return _intakes->between(from.microsecondsSinceEpoch(), to.microsecondsSinceEpoch());
}

std::optional<WaterIntake> VorrelWaterLocalDataSource::getIntake(const QString &id)
{
    return _intakes->current(id);
}

HydrationSettings VorrelWaterLocalDataSource::getSettings()
{
    const std::optional<ValueMap> map =
        readSettingsUnderFixedKey(*_database, settingsBox, settingsKey, olderSettingsKey);
    if (!map)
        return HydrationSettings{};
    // A stored map that fails to decode gives the defaults, just like a missing one. The read
    // itself is outside the try, so a store failure still reaches the caller.
    try {
        return HydrationSettingsModel::fromMap(*map);
    } catch (const std::exception &) {
        return HydrationSettings{};
    }
}

void VorrelWaterLocalDataSource::saveIntake(const WaterIntake &intake)
{
    _intakes->put(intake, Value(WaterIntakeModel::toMap(intake)));
    // Reached only if the put did not throw.
    _database->flush(intakesBox);
}

void VorrelWaterLocalDataSource::deleteIntake(const QString &id)
{
    _intakes->remove(id);
    _database->flush(intakesBox);
}

void VorrelWaterLocalDataSource::saveSettings(const HydrationSettings &settings)
{
    writeSettingsUnderFixedKey(*_database, settingsBox, settingsKey, olderSettingsKey,
                               HydrationSettingsModel::toMap(settings));
}

} // namespace vevuvi
