#pragma once

#include "features/onboarding/domain/onboarding_repository.h"

namespace vevuvi {

// No stored onboarding profile for anyone, and no changes.
class EmptyOnboardingRepository final : public OnboardingRepository {
public:
    QCoro::Task<std::optional<OnboardingProfile>> getProfile(QString userId) override;
    Subscription watchProfile(QString userId, ProfileListener onProfile, ErrorListener onError = {}) override;
};

} // namespace vevuvi
