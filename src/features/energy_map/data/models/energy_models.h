#pragma once

#include "core/shared/value.h"
#include "features/energy_map/domain/entities/energy_profile.h"
#include "features/energy_map/domain/entities/morning_check_in.h"
#include "features/energy_map/domain/entities/sleep_record.h"

namespace vevuvi {

// The stored maps of the energy records. Times are written as UTC ISO-8601 text and read back
// as local times; missing or unreadable values fall back to their defaults at `now`.
class EnergyRecordModel {
public:
    // The map with every key as text.
    explicit EnergyRecordModel(const ValueMap &map = {});

    ValueMap toMap() const { return _map; }
    const ValueMap &map() const noexcept { return _map; }
    // "id" as text; empty when missing.
    QString id() const;
    QString userId() const;

protected:
    ValueMap _map;
};

class EnergyProfileModel final : public EnergyRecordModel {
public:
    using EnergyRecordModel::EnergyRecordModel;
    static EnergyProfileModel fromEntity(const EnergyProfile &profile);
    // ArgumentError when the stored baseline or revision is out of bounds.
    EnergyProfile toEntity(const DateTime &now) const;
};

class MorningCheckInModel final : public EnergyRecordModel {
public:
    using EnergyRecordModel::EnergyRecordModel;
    static MorningCheckInModel fromEntity(const MorningCheckIn &checkIn);
    MorningCheckIn toEntity(const DateTime &now) const;
    // A stored time is missing or unreadable: toEntity() depends on `now`.
    bool readsTheClock() const;
};

class SleepRecordModel final : public EnergyRecordModel {
public:
    using EnergyRecordModel::EnergyRecordModel;
    static SleepRecordModel fromEntity(const SleepRecord &record);
    SleepRecord toEntity(const DateTime &now) const;
    // A stored time is missing or unreadable: toEntity() depends on `now`.
    bool readsTheClock() const;
};

} // namespace vevuvi
