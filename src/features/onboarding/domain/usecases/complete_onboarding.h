#pragma once

#include "features/energy_map/domain/energy_profile_parts.h"
#include "features/onboarding/domain/entities/onboarding_profile.h"

#include <QCoroTask>
#include <QList>

#include <memory>

namespace vevuvi {

class ClockService;
class NotificationScheduler;
class OnboardingAccountName;
class OnboardingRepository;
class SaveEnergyProfile;
class SettingsRepository;

// Turns the answers into the rest of the program's data, one step after the other: the name
// and the reminder choices into the settings record (one save), the energy profile with its
// three blocks, the two daily check-ins, and last the profile marked complete. The first
// failing step stops it; the steps before stay done and a retry runs them all again. Once
// complete, the account takes the name as well (best effort, not awaited).
class CompleteOnboarding {
public:
    CompleteOnboarding(std::shared_ptr<OnboardingRepository> repository,
                       std::shared_ptr<SaveEnergyProfile> saveEnergyProfile,
                       std::shared_ptr<NotificationScheduler> scheduler, std::shared_ptr<ClockService> clock,
                       std::shared_ptr<SettingsRepository> settings,
                       std::shared_ptr<OnboardingAccountName> accountName = nullptr);

    QCoro::Task<OnboardingProfile> call(OnboardingProfile profile);

    // The blocks from 06:00 to 24:00 of the chronotype, each score kept to 1 … 10.
    static QList<EnergyTimeBlock> buildBlocks(Chronotype chronotype, int energy);

private:
    std::shared_ptr<OnboardingRepository> _repository;
    std::shared_ptr<SaveEnergyProfile> _saveEnergyProfile;
    std::shared_ptr<NotificationScheduler> _scheduler;
    std::shared_ptr<ClockService> _clock;
    std::shared_ptr<SettingsRepository> _settings;
    std::shared_ptr<OnboardingAccountName> _accountName;
};

} // namespace vevuvi
