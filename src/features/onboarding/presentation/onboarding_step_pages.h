#pragma once

#include "features/onboarding/domain/entities/onboarding_profile.h"

#include <functional>
#include <memory>

class QWidget;

namespace vevuvi {

class OnboardingBloc;

// The page of each onboarding step over the account's machine, offered by the onboarding
// pages to the shell's onboarding flow.
struct OnboardingStepPages {
    std::function<QWidget *(OnboardingStep step, std::shared_ptr<OnboardingBloc> bloc)> build;
};

} // namespace vevuvi
