/*
 * Builds a finished profile on the spot for whatever user id is asked, so code behind the
 * onboarding check can run without any setup. Saved profiles are not kept, and a later getProfile
 * builds the same one again.
 */
#pragma once

#include "features/onboarding/domain/onboarding_repository.h"

namespace vevuvi::testing {

// Everyone has finished onboarding: each user's profile is complete; no changes; saves give
// back what they get.
class CompletedOnboardingProfiles final : public OnboardingRepository {
public:
    QCoro::Task<std::optional<OnboardingProfile>> getProfile(QString userId) override
    {
        OnboardingProfile profile;
        profile.id = QStringLiteral("completed-") + userId;
        profile.userId = userId;
        profile.currentStep = OnboardingStep::completed;
        // A fixed instant keeps the profile equal from run to run.
        profile.createdAt = DateTime::utc(2024, 1, 1, 8, 0);
        profile.updatedAt = profile.createdAt;
        profile.completedAt = profile.createdAt;
        co_return profile;
    }
    WatchHandle watchProfile(QString, ProfileListener, ErrorListener) override { return {}; }
    QCoro::Task<OnboardingProfile> saveProfile(OnboardingProfile profile) override { co_return profile; }
    QCoro::Task<OnboardingProfile> complete(OnboardingProfile profile) override { co_return profile; }
};

} // namespace vevuvi::testing
