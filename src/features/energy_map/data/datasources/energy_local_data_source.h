#pragma once

#include "core/database/model_box.h"
#include "features/energy_map/data/models/energy_models.h"

#include <QList>

#include <memory>
#include <optional>

namespace vevuvi {

class AppDatabase;

// A stored check-in or sleep record with its entity, read once when it was stored. A record
// whose entity depends on the moment of reading (a time missing or unreadable) is read again
// at each range read.
template <typename Model, typename Entity>
struct KeptEnergyRecord {
    Model model;
    Entity entity;
    bool readsTheClock = false;
};
using KeptCheckIn = KeptEnergyRecord<MorningCheckInModel, MorningCheckIn>;
using KeptSleepRecord = KeptEnergyRecord<SleepRecordModel, SleepRecord>;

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

    // The user's check-ins dated in [from, to], both ends included, read at `now`; by date,
    // equal dates in key order. Costs the range.
    virtual QList<MorningCheckIn> checkInsBetween(const QString &userId, const DateTime &from, const DateTime &to,
                                                  const DateTime &now) const = 0;
    // The same for sleep records by wake time.
    virtual QList<SleepRecord> sleepRecordsBetween(const QString &userId, const DateTime &from, const DateTime &to,
                                                   const DateTime &now) const = 0;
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
    QList<MorningCheckIn> checkInsBetween(const QString &userId, const DateTime &from, const DateTime &to,
                                          const DateTime &now) const override;
    QList<SleepRecord> sleepRecordsBetween(const QString &userId, const DateTime &from, const DateTime &to,
                                           const DateTime &now) const override;

private:
    // Each box kept; profiles also by user, check-ins by date and sleep by wake time, with
    // the records that read the clock apart.
    std::unique_ptr<ModelBox<EnergyProfileModel>> _profiles;
    std::unique_ptr<ModelBox<KeptCheckIn>> _checkIns;
    std::unique_ptr<ModelBox<KeptSleepRecord>> _sleep;
    int _byUser = 0;
    int _checkInsByDate = 0;
    int _checkInsReadingTheClock = 0;
    int _sleepByWakeTime = 0;
    int _sleepReadingTheClock = 0;
};

// The energy records reach a server only through sync.
class EnergyRemoteDataSource {
public:
    virtual ~EnergyRemoteDataSource() = default;
};

class DisabledEnergyRemoteDataSource final : public EnergyRemoteDataSource {};

} // namespace vevuvi
