#pragma once

#include "core/database/model_box.h"
#include "features/energy_map/data/models/energy_models.h"

#include <QList>

#include <memory>
#include <optional>

namespace vevuvi {

class AppDatabase;

// The three energy boxes of the active data scope. Values that are not maps are skipped;
// a write of a record without id is refused with a ValidationException of its kind.
class EnergyLocalDataSource {
public:
    virtual ~EnergyLocalDataSource() = default;

    // The first profile of the user in store order.
    virtual std::optional<EnergyProfileModel> getProfile(const QString &userId) const = 0;
    virtual void putProfile(const EnergyProfileModel &model) = 0;
    virtual QList<MorningCheckInModel> getCheckIns() const = 0;
    virtual void putCheckIn(const MorningCheckInModel &model) = 0;
    virtual QList<SleepRecordModel> getSleepRecords() const = 0;
    virtual void putSleepRecord(const SleepRecordModel &model) = 0;
};

class VorrelEnergyLocalDataSource final : public EnergyLocalDataSource {
public:
    explicit VorrelEnergyLocalDataSource(std::shared_ptr<AppDatabase> database);
    ~VorrelEnergyLocalDataSource() override;

    std::optional<EnergyProfileModel> getProfile(const QString &userId) const override;
    void putProfile(const EnergyProfileModel &model) override;
    QList<MorningCheckInModel> getCheckIns() const override;
    void putCheckIn(const MorningCheckInModel &model) override;
    QList<SleepRecordModel> getSleepRecords() const override;
    void putSleepRecord(const SleepRecordModel &model) override;

private:
    // Each box kept; profiles also by user.
    std::unique_ptr<ModelBox<EnergyProfileModel>> _profiles;
    std::unique_ptr<ModelBox<MorningCheckInModel>> _checkIns;
    std::unique_ptr<ModelBox<SleepRecordModel>> _sleep;
    int _byUser = 0;
};

// The energy records reach a server only through sync.
class EnergyRemoteDataSource {
public:
    virtual ~EnergyRemoteDataSource() = default;
};

class DisabledEnergyRemoteDataSource final : public EnergyRemoteDataSource {};

} // namespace vevuvi
