#include "features/cycle_tracker/data/datasources/vorrel_cycle_local_data_source.h"

#include "core/database/app_database.h"
#include "features/cycle_tracker/data/models/cycle_record_models.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// A stored map decoded by its model; a value that is no map is no record, a map that does
// not decode throws and is left out.
template <typename Model>
auto decoderOf()
{
    return [](const Value &stored) -> std::optional<decltype(Model::fromMap(ValueMap()))> {
        if (!stored.isMap())
            return std::nullopt;
        return Model::fromMap(stored.toMap());
    };
}

} // namespace

const QString VorrelCycleLocalDataSource::cyclesBox = u"vevuvi_menstrual_cycles"_s;
const QString VorrelCycleLocalDataSource::dayLogsBox = u"vevuvi_cycle_day_logs"_s;
const QString VorrelCycleLocalDataSource::settingsBox = u"vevuvi_cycle_settings"_s;
const QString VorrelCycleLocalDataSource::profilesBox = u"vevuvi_cycle_profiles"_s;

VorrelCycleLocalDataSource::VorrelCycleLocalDataSource(std::shared_ptr<AppDatabase> database)
    : _database(std::move(database)),
      _cycles(std::make_unique<ModelBox<MenstrualCycle>>(_database, cyclesBox, decoderOf<MenstrualCycleModel>())),
      _dayLogs(std::make_unique<ModelBox<CycleDayLog>>(_database, dayLogsBox, decoderOf<CycleDayLogModel>())),
      _settings(std::make_unique<ModelBox<CycleSettings>>(_database, settingsBox, decoderOf<CycleSettingsModel>())),
      _profiles(std::make_unique<ModelBox<CycleProfile>>(_database, profilesBox, decoderOf<CycleProfileModel>()))
{
    _cyclesByUser =
        _cycles->addIndex([](const MenstrualCycle &cycle) -> std::optional<QString> { return cycle.userId(); });
    _dayLogsByUser = _dayLogs->addIndex([](const CycleDayLog &log) -> std::optional<QString> { return log.userId(); });
}

VorrelCycleLocalDataSource::~VorrelCycleLocalDataSource() = default;

QList<MenstrualCycle> VorrelCycleLocalDataSource::getCycles(const QString &userId) const
{
    return _cycles->slice(_cyclesByUser, userId);
}

QList<CycleDayLog> VorrelCycleLocalDataSource::getDayLogs(const QString &userId) const
{
    return _dayLogs->slice(_dayLogsByUser, userId);
}

std::optional<MenstrualCycle> VorrelCycleLocalDataSource::getCycle(const QString &id) const
{
    return _cycles->get(id);
}

CycleSettings VorrelCycleLocalDataSource::getSettings(const QString &userId) const
{
    std::optional<CycleSettings> stored = _settings->get(userId);
    if (stored && stored->userId() == userId)
        return std::move(*stored);
    return CycleSettings(userId);
}

std::optional<CycleProfile> VorrelCycleLocalDataSource::getProfile(const QString &userId) const
{
    std::optional<CycleProfile> stored = _profiles->get(userId);
    if (stored && stored->userId() != userId)
        return std::nullopt;
    return stored;
}

void VorrelCycleLocalDataSource::saveCycle(const MenstrualCycle &cycle)
{
    _cycles->put(cycle.id(), Value(MenstrualCycleModel::toMap(cycle)));
    _database->flush(cyclesBox);
}

void VorrelCycleLocalDataSource::deleteCycle(const QString &id)
{
    _cycles->remove(id);
    _database->flush(cyclesBox);
}

void VorrelCycleLocalDataSource::saveDayLog(const CycleDayLog &log)
{
    _dayLogs->put(log.id(), Value(CycleDayLogModel::toMap(log)));
    _database->flush(dayLogsBox);
}

void VorrelCycleLocalDataSource::deleteDayLog(const QString &id)
{
    _dayLogs->remove(id);
    _database->flush(dayLogsBox);
}

void VorrelCycleLocalDataSource::writeCycles(const QList<MenstrualCycle> &puts, const QStringList &removedIds)
{
    if (puts.isEmpty() && removedIds.isEmpty())
        return;
    QList<std::pair<QString, Value>> entries;
    entries.reserve(puts.size());
    for (const MenstrualCycle &cycle : puts)
        entries.append({cycle.id(), Value(MenstrualCycleModel::toMap(cycle))});
    _cycles->write(entries, removedIds);
    _database->flush(cyclesBox);
}

void VorrelCycleLocalDataSource::writeDayLogs(const QList<CycleDayLog> &puts, const QStringList &removedIds)
{
    if (puts.isEmpty() && removedIds.isEmpty())
        return;
    QList<std::pair<QString, Value>> entries;
    entries.reserve(puts.size());
    for (const CycleDayLog &log : puts)
        entries.append({log.id(), Value(CycleDayLogModel::toMap(log))});
    _dayLogs->write(entries, removedIds);
    _database->flush(dayLogsBox);
}

void VorrelCycleLocalDataSource::saveSettings(const CycleSettings &settings)
{
    _settings->put(settings.userId(), Value(CycleSettingsModel::toMap(settings)));
    _database->flush(settingsBox);
}

void VorrelCycleLocalDataSource::saveProfile(const CycleProfile &profile)
{
    _profiles->put(profile.userId(), Value(CycleProfileModel::toMap(profile)));
    _database->flush(profilesBox);
}

} // namespace vevuvi
