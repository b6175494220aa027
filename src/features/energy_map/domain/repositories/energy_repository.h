#pragma once

#include "features/energy_map/domain/entities/energy_profile.h"
#include "features/energy_map/domain/entities/morning_check_in.h"
#include "features/energy_map/domain/entities/sleep_record.h"

#include <QCoroTask>
#include <QList>

#include <optional>

namespace vevuvi {

// The energy records of the active data scope. Every write announces itself after it is stored.
class EnergyRepository {
public:
    virtual ~EnergyRepository() = default;

    // ArgumentError for a stored profile outside its bounds.
    virtual std::optional<EnergyProfile> getProfile(const QString &userId) const = 0;
    virtual QCoro::Task<EnergyProfile> saveProfile(EnergyProfile profile) = 0;
    // Dated within [from, to], oldest first.
    virtual QList<MorningCheckIn> getCheckIns(const QString &userId, const DateTime &from,
                                              const DateTime &to) const = 0;
    // The latest of the local calendar day of `day`.
    virtual std::optional<MorningCheckIn> getCheckInForDate(const QString &userId, const DateTime &day) const = 0;
    virtual QCoro::Task<MorningCheckIn> saveCheckIn(MorningCheckIn checkIn) = 0;
    // Waking within [from, to], earliest first.
    virtual QList<SleepRecord> getSleepRecords(const QString &userId, const DateTime &from,
                                               const DateTime &to) const = 0;
    virtual QCoro::Task<SleepRecord> saveSleepRecord(SleepRecord record) = 0;
};

} // namespace vevuvi
