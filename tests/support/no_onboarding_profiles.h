#pragma once

#include "features/onboarding/domain/onboarding_repository.h"

namespace vevuvi::testing {

// No stored onboarding profile for anyone, and no changes; saves give back what they get.
class NoOnboardingProfiles final : public OnboardingRepository {
public:
    QCoro::Task<std::optional<OnboardingProfile>> getProfile(QString) override { co_return std::nullopt; }
    WatchHandle watchProfile(QString, ProfileListener, ErrorListener) override { return {}; }
    QCoro::Task<OnboardingProfile> saveProfile(OnboardingProfile profile) override { co_return profile; }
    QCoro::Task<OnboardingProfile> complete(OnboardingProfile profile) override { co_return profile; }
};

} // namespace vevuvi::testing
