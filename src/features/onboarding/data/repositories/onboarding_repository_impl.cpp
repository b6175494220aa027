/*
 * Turns models into profiles on the way out and stamps times on the way in. The coroutines await
 * nothing, so their work is done during the call and a storage error travels in the returned task.
 */
#include "features/onboarding/data/repositories/onboarding_repository_impl.h"

#include "core/shared/clock_service.h"
#include "features/onboarding/data/datasources/onboarding_local_data_source.h"

namespace vevuvi {

OnboardingRepositoryImpl::OnboardingRepositoryImpl(std::shared_ptr<OnboardingLocalDataSource> local,
                                                   std::shared_ptr<ClockService> clock)
    : _local(std::move(local)), _clock(std::move(clock))
{
}

QCoro::Task<std::optional<OnboardingProfile>> OnboardingRepositoryImpl::getProfile(QString userId)
{
    const std::optional<OnboardingModel> model = _local->getProfile(userId);
    if (!model)
        co_return std::nullopt;
    co_return model->profile();
}

WatchHandle OnboardingRepositoryImpl::watchProfile(QString userId, ProfileListener onProfile, ErrorListener onError)
{
    return _local->watchProfile(
        userId,
        [onProfile = std::move(onProfile)](const std::optional<OnboardingModel> &model) {
            // The wrapper handed down is never empty itself, so a missing listener has to be
            // checked for here.
            if (onProfile)
                onProfile(model ? std::optional<OnboardingProfile>(model->profile()) : std::nullopt);
        },
        std::move(onError));
}

QCoro::Task<OnboardingProfile> OnboardingRepositoryImpl::saveProfile(OnboardingProfile profile)
{
    // Replaces whatever updatedAt the caller passed; the returned profile carries the stored
    // stamp.
    profile.updatedAt = _clock->utcNow();
    _local->saveProfile(OnboardingMapper::toModel(profile));
    co_return profile;
}

QCoro::Task<OnboardingProfile> OnboardingRepositoryImpl::complete(OnboardingProfile profile)
{
    // One clock reading serves both fields, so updatedAt and completedAt are equal.
    const DateTime now = _clock->utcNow();
    profile.currentStep = OnboardingStep::completed;
    profile.updatedAt = now;
    profile.completedAt = now;
    _local->saveProfile(OnboardingMapper::toModel(profile));
    // Set after the profile is stored: if that write throws, the flag is left untouched.
    _local->setCompleted(true);
    co_return profile;
}

} // namespace vevuvi
