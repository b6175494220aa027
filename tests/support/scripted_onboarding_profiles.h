/*
 * Reads, saves and completion all work on the single `stored` profile, whatever user id is asked
 * for. Each failure flag is checked before anything is stored, so a failed call leaves the profile
 * as it was.
 */
#pragma once

#include "core/errors/app_exception.h"
#include "features/onboarding/domain/onboarding_repository.h"

#include <QStringList>

namespace vevuvi::testing {

// One stored onboarding profile in memory, with reads, saves and the completion that can be
// made to fail, and every call counted. Saves stamp `updatedAt` with `now`.
class ScriptedOnboardingProfiles final : public OnboardingRepository {
public:
    std::optional<OnboardingProfile> stored;
    // A fixed time, so a test can compare the stamps exactly.
    DateTime now = DateTime::utc(2024, 3, 20, 6, 0);
    QStringList reads;
    QList<OnboardingProfile> saved;
    bool failReads = false;
    bool failSaves = false;
    bool failComplete = false;

    QCoro::Task<std::optional<OnboardingProfile>> getProfile(QString userId) override
    {
        // Noted before the failure check, so failed reads are listed too.
        reads << userId;
        if (failReads)
            throw CacheException(QStringLiteral("پروفایل خوانده نشد."));
        const std::optional<OnboardingProfile> copy = stored;
        co_return copy;
    }
    // Both listeners are dropped; a change of `stored` is told to nobody.
    WatchHandle watchProfile(QString, ProfileListener, ErrorListener) override { return {}; }
    QCoro::Task<OnboardingProfile> saveProfile(OnboardingProfile profile) override
    {
        if (failSaves)
            throw CacheException(QStringLiteral("ذخیره نشد."));
        profile.updatedAt = now;
        stored = profile;
        // Holds the stamped profile, and successful saves only.
        saved << profile;
        co_return profile;
    }
    QCoro::Task<OnboardingProfile> complete(OnboardingProfile profile) override
    {
        if (failComplete)
            throw CacheException(QStringLiteral("پایان ذخیره نشد."));
        // The step and both times replace whatever the caller set. The result goes to `stored` but
        // not to `saved`.
        profile.currentStep = OnboardingStep::completed;
        profile.updatedAt = now;
        profile.completedAt = now;
        stored = profile;
        co_return profile;
    }
};

} // namespace vevuvi::testing
