#pragma once

#include "core/shared/watch_handle.h"
#include "features/onboarding/domain/entities/onboarding_profile.h"

#include <QCoroTask>
#include <QString>

#include <exception>
#include <functional>
#include <optional>

namespace vevuvi {

// The users' onboarding profiles in the active data scope.
class OnboardingRepository {
public:
    using ProfileListener = std::function<void(const std::optional<OnboardingProfile> &)>;
    using ErrorListener = std::function<void(std::exception_ptr)>;

    virtual ~OnboardingRepository() = default;

    virtual QCoro::Task<std::optional<OnboardingProfile>> getProfile(QString userId) = 0;
    // The user's profile at once and after every change of it; an error ends the watch and
    // goes to `onError`.
    [[nodiscard]] virtual WatchHandle watchProfile(QString userId, ProfileListener onProfile,
                                                   ErrorListener onError = {}) = 0;
    // Stamps `updatedAt` and stores the profile; gives what was stored.
    virtual QCoro::Task<OnboardingProfile> saveProfile(OnboardingProfile profile) = 0;
    // Stores the profile as completed now and marks onboarding done.
    virtual QCoro::Task<OnboardingProfile> complete(OnboardingProfile profile) = 0;
};

} // namespace vevuvi
