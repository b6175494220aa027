#include "core/database/app_database.h"
#include "core/errors/app_exception.h"
#include "features/energy_map/data/datasources/energy_local_data_source.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

const QString kProfiles = u"vevuvi_energy_profiles"_s;
const QString kCheckIns = u"vevuvi_morning_check_ins"_s;
const QString kSleep = u"vevuvi_sleep_records"_s;

template <typename Model>
QList<Model> mapsOf(const AppDatabase &database, const QString &box)
{
    QList<Model> models;
    for (const Value &value : database.values<Value>(box)) {
        if (value.isMap())
            models.append(Model(value.toMap()));
    }
    return models;
}

void putRecord(AppDatabase &database, const QString &box, const EnergyRecordModel &model, const QString &refusal)
{
    const QString id = model.id();
    if (id.isEmpty())
        throw ValidationException(refusal);
    database.put(box, Value(id), Value(model.toMap()));
}

} // namespace

VorrelEnergyLocalDataSource::VorrelEnergyLocalDataSource(std::shared_ptr<AppDatabase> database)
    : _database(std::move(database))
{
}

std::optional<EnergyProfileModel> VorrelEnergyLocalDataSource::getProfile(const QString &userId) const
{
    for (const EnergyProfileModel &model : mapsOf<EnergyProfileModel>(*_database, kProfiles)) {
        if (model.userId() == userId)
            return model;
    }
    return std::nullopt;
}

void VorrelEnergyLocalDataSource::putProfile(const EnergyProfileModel &model)
{
    putRecord(*_database, kProfiles, model, u"شناسهٔ پروفایل انرژی معتبر نیست."_s);
}

QList<MorningCheckInModel> VorrelEnergyLocalDataSource::getCheckIns() const
{
    return mapsOf<MorningCheckInModel>(*_database, kCheckIns);
}

void VorrelEnergyLocalDataSource::putCheckIn(const MorningCheckInModel &model)
{
    putRecord(*_database, kCheckIns, model, u"شناسهٔ چک‌این معتبر نیست."_s);
}

QList<SleepRecordModel> VorrelEnergyLocalDataSource::getSleepRecords() const
{
    return mapsOf<SleepRecordModel>(*_database, kSleep);
}

void VorrelEnergyLocalDataSource::putSleepRecord(const SleepRecordModel &model)
{
    putRecord(*_database, kSleep, model, u"شناسهٔ خواب معتبر نیست."_s);
}

} // namespace vevuvi
