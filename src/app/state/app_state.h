#pragma once

#include "app/state/app_status.h"
#include "core/datetime/date_time.h"
#include "core/errors/failure.h"
#include "core/shared/window_lifecycle.h"
#include "features/auth/domain/auth_session.h"
#include "features/onboarding/domain/onboarding_repository.h"

#include <memory>
#include <optional>
#include <variant>

namespace vevuvi {

enum class AppAuthSessionSource { repository, authenticationFlow };

// What the application shows and why. Equal over the status, the session id, the session
// user's profile-completed flag, avatar flag and gender, the onboarding profile's update time,
// the lifecycle state, the failure, the start time and the refreshing flag.
struct AppState {
    AppStatus status = AppStatus::initial;
    std::optional<AuthSession> session;
    std::optional<OnboardingProfile> onboardingProfile;
    std::optional<AppLifecycleState> lifecycleState;
    std::optional<Failure> failure;
    std::optional<DateTime> startedAt; // UTC
    bool isRefreshing = false;

    // "<status>:<user id>", or "<status>:guest" without a session.
    QString navigationKey() const;
    std::size_t hash() const;

    friend bool operator==(const AppState &a, const AppState &b);
};

// The session's user of `state`, when there is a state with a session.
const User *sessionUserOf(const std::shared_ptr<const AppState> &state);

struct AppStarted {};
struct AppRefreshRequested {};
struct AppAuthSessionChanged {
    std::optional<AuthSession> session;
    AppAuthSessionSource source = AppAuthSessionSource::repository;
};
struct AppOnboardingProfileChanged {
    QString userId;
    std::optional<OnboardingProfile> profile;
};
struct AppLifecycleChanged {
    AppLifecycleState state = AppLifecycleState::resumed;
};
struct AppUnlockRequested {};
struct AppSignOutRequested {};

using AppEvent = std::variant<AppStarted, AppRefreshRequested, AppAuthSessionChanged, AppOnboardingProfileChanged,
                              AppLifecycleChanged, AppUnlockRequested, AppSignOutRequested>;

} // namespace vevuvi
