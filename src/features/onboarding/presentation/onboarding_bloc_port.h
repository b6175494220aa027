#pragma once

#include "core/errors/failure.h"
#include "core/shared/machine_port.h"
#include "features/onboarding/domain/onboarding_repository.h"

#include <optional>
#include <variant>

namespace vevuvi {

enum class OnboardingStatus { initial, loading, ready, failure };

// What the onboarding wrapper reads of the onboarding machine.
struct OnboardingMachineState {
    OnboardingStatus status = OnboardingStatus::initial;
    std::optional<OnboardingProfile> profile;
    std::optional<Failure> failure;

    friend bool operator==(const OnboardingMachineState &, const OnboardingMachineState &) = default;
};

// Loads (or creates) the user's onboarding profile.
struct OnboardingStarted {
    QString userId;
};
using OnboardingEvent = std::variant<OnboardingStarted>;

class OnboardingBlocPort : public MachinePort<OnboardingMachineState, OnboardingEvent> {};

} // namespace vevuvi
