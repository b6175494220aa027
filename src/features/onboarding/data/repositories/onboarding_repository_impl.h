/*
 * Serves onboarding profiles from a local data source, with a clock for the write times. Both are
 * used without a null check, so the constructor needs two valid pointers.
 */
#pragma once

#include "features/onboarding/domain/onboarding_repository.h"

#include <memory>

namespace vevuvi {

class ClockService;
class OnboardingLocalDataSource;

class OnboardingRepositoryImpl final : public OnboardingRepository {
public:
    OnboardingRepositoryImpl(std::shared_ptr<OnboardingLocalDataSource> local, std::shared_ptr<ClockService> clock);

    QCoro::Task<std::optional<OnboardingProfile>> getProfile(QString userId) override;
    // With no onError, a failed read ends the watch without any notice.
    WatchHandle watchProfile(QString userId, ProfileListener onProfile, ErrorListener onError = {}) override;
    QCoro::Task<OnboardingProfile> saveProfile(OnboardingProfile profile) override;
    QCoro::Task<OnboardingProfile> complete(OnboardingProfile profile) override;

private:
    std::shared_ptr<OnboardingLocalDataSource> _local;
    std::shared_ptr<ClockService> _clock;
};

} // namespace vevuvi
