#pragma once

#include "features/onboarding/domain/entities/onboarding_profile.h"

#include <QCoroTask>

#include <memory>

namespace vevuvi {

class OnboardingRepository;

// Stores an answer; gives the profile as stored (with a fresh `updatedAt`).
class SaveOnboardingProfile {
public:
    explicit SaveOnboardingProfile(std::shared_ptr<OnboardingRepository> repository)
        : _repository(std::move(repository))
    {
    }

    QCoro::Task<OnboardingProfile> call(OnboardingProfile profile);

private:
    std::shared_ptr<OnboardingRepository> _repository;
};

} // namespace vevuvi
