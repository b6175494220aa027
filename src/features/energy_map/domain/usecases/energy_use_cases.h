#pragma once

#include "features/energy_map/domain/entities/energy_profile.h"
#include "features/energy_map/domain/entities/morning_check_in.h"

#include <QCoroTask>

#include <memory>
#include <optional>

namespace vevuvi {

class ClockService;
class EnergyRepository;
class UuidService;

// The morning check-in: one record per user and local day, edited by a later submission of the
// day. A check-in with sleep also stores the night that just ended as a sleep record.
class SubmitMorningCheckIn {
public:
    SubmitMorningCheckIn(std::shared_ptr<EnergyRepository> repository, std::shared_ptr<UuidService> uuid,
                         std::shared_ptr<ClockService> clock);
    virtual ~SubmitMorningCheckIn() = default;

    // ValidationException for a score outside 1 … 10 or sleep values that do not fit, before
    // anything is stored.
    virtual QCoro::Task<MorningCheckIn> call(int moodScore, int energyScore, int stressScore, int focusScore,
                                             QString note, std::optional<int> sleepMinutes,
                                             std::optional<int> sleepQuality, QString userId);

private:
    std::shared_ptr<EnergyRepository> _repository;
    std::shared_ptr<UuidService> _uuid;
    std::shared_ptr<ClockService> _clock;
};

class GetEnergyProfile {
public:
    explicit GetEnergyProfile(std::shared_ptr<EnergyRepository> repository) : _repository(std::move(repository)) {}

    std::optional<EnergyProfile> call(const QString &userId) const;

private:
    std::shared_ptr<EnergyRepository> _repository;
};

} // namespace vevuvi
