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
std::optional<Model> recordOf(const Value &stored)
{
    if (!stored.isMap())
        return std::nullopt;
    return Model(stored.toMap());
}

template <typename Model>
void putRecord(ModelBox<Model> &box, const Model &model, const QString &refusal)
{
    const QString id = model.id();
    if (id.isEmpty())
        throw ValidationException(refusal);
    box.put(id, Value(model.toMap()));
}

} // namespace

VorrelEnergyLocalDataSource::VorrelEnergyLocalDataSource(std::shared_ptr<AppDatabase> database)
    : _profiles(std::make_unique<ModelBox<EnergyProfileModel>>(database, kProfiles, &recordOf<EnergyProfileModel>)),
      _checkIns(std::make_unique<ModelBox<MorningCheckInModel>>(database, kCheckIns, &recordOf<MorningCheckInModel>)),
      _sleep(std::make_unique<ModelBox<SleepRecordModel>>(std::move(database), kSleep, &recordOf<SleepRecordModel>))
{
    _byUser =
        _profiles->addIndex([](const EnergyProfileModel &model) -> std::optional<QString> { return model.userId(); });
}

VorrelEnergyLocalDataSource::~VorrelEnergyLocalDataSource() = default;

std::optional<EnergyProfileModel> VorrelEnergyLocalDataSource::getProfile(const QString &userId) const
{
    const QList<EnergyProfileModel> profiles = _profiles->slice(_byUser, userId);
    if (profiles.isEmpty())
        return std::nullopt;
    return profiles.first();
}

void VorrelEnergyLocalDataSource::putProfile(const EnergyProfileModel &model)
{
    putRecord(*_profiles, model, u"شناسهٔ پروفایل انرژی معتبر نیست."_s);
}

QList<MorningCheckInModel> VorrelEnergyLocalDataSource::getCheckIns() const
{
    return _checkIns->all();
}

void VorrelEnergyLocalDataSource::putCheckIn(const MorningCheckInModel &model)
{
    putRecord(*_checkIns, model, u"شناسهٔ چک‌این معتبر نیست."_s);
}

QList<SleepRecordModel> VorrelEnergyLocalDataSource::getSleepRecords() const
{
    return _sleep->all();
}

void VorrelEnergyLocalDataSource::putSleepRecord(const SleepRecordModel &model)
{
    putRecord(*_sleep, model, u"شناسهٔ خواب معتبر نیست."_s);
}

} // namespace vevuvi
