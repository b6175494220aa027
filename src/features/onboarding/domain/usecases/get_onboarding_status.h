/*
 * Reads a user's profile by handing the id straight to the repository it shares with its creator;
 * a failed read reaches the caller through the awaited task.
 */
#pragma once

#include "features/onboarding/domain/entities/onboarding_profile.h"

#include <QCoroTask>
#include <QString>

#include <memory>
#include <optional>

namespace vevuvi {

class OnboardingRepository;

// The user's stored onboarding profile, or none.
class GetOnboardingStatus {
public:
    explicit GetOnboardingStatus(std::shared_ptr<OnboardingRepository> repository) : _repository(std::move(repository))
    {
    }

    QCoro::Task<std::optional<OnboardingProfile>> call(QString userId);

private:
    std::shared_ptr<OnboardingRepository> _repository;
};

} // namespace vevuvi
