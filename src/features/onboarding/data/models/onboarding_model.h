#pragma once

#include "core/shared/value.h"
#include "features/onboarding/domain/entities/onboarding_profile.h"

namespace vevuvi {

// The stored form of an onboarding profile: twelve keys, always all present.
class OnboardingModel {
public:
    explicit OnboardingModel(OnboardingProfile profile) : _profile(std::move(profile)) {}

    const OnboardingProfile &profile() const noexcept { return _profile; }

    ValueMap toMap() const;
    // FormatError naming the key for a missing required text, a value of another type under a
    // typed key or a time that does not parse. Whole numbers are clamped to their ranges.
    static OnboardingModel fromMap(const ValueMap &map);

private:
    OnboardingProfile _profile;
};

struct OnboardingMapper {
    static OnboardingModel toModel(const OnboardingProfile &profile) { return OnboardingModel(profile); }
};

} // namespace vevuvi
