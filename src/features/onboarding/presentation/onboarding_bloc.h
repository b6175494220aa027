#pragma once

#include "core/errors/failure.h"
#include "core/shared/state_machine.h"
#include "features/energy_map/domain/energy_profile_parts.h"
#include "features/onboarding/domain/entities/onboarding_profile.h"
#include "features/onboarding/domain/onboarding_notification_permission.h"

#include <QString>

#include <memory>
#include <optional>
#include <variant>

namespace vevuvi {

class ClockService;
class CompleteOnboarding;
class GetOnboardingStatus;
class NotificationPermission;
class PermissionService;
class SaveOnboardingProfile;
class UuidService;

enum class OnboardingViewStatus { initial, loading, ready, saving, completed, failure };

// What a copy of the state changes besides the status.
struct OnboardingStateChange {
    std::optional<OnboardingProfile> profile;
    std::optional<Failure> failure;
    bool clearFailure = false;
    std::optional<OnboardingNotificationPermissionState> notificationPermissionState;
    bool clearNotificationPermissionState = false;
};

struct OnboardingState {
    OnboardingViewStatus status = OnboardingViewStatus::initial;
    // None before the first load.
    std::optional<OnboardingProfile> profile;
    std::optional<Failure> failure;
    // The outcome of the last permission request.
    OnboardingNotificationPermissionState notificationPermissionState = OnboardingNotificationPermissionState::unknown;

    // The new status; each other field replaced when given, dropped by its clear flag, else kept.
    OnboardingState copyWith(OnboardingViewStatus nextStatus, OnboardingStateChange change = {}) const;
};

// Loads (or creates) the user's profile. A profile made new starts with the suggested name,
// the one the account was given when its profile was completed; the welcome step may edit it.
struct OnboardingStarted {
    QString userId;
    QString suggestedDisplayName;
};
// The name as typed; it is trimmed when stored.
struct OnboardingWelcomeSubmitted {
    QString displayName;
};
struct OnboardingEnergySubmitted {
    Chronotype chronotype = Chronotype::balanced;
    // 1 … 10; the page offers nothing else.
    int baselineEnergy = 6;
};
struct OnboardingNotificationsSubmitted {
    bool enabled = false;
    int morningMinuteOfDay = 480;
    int nightlyMinuteOfDay = 1260;
};
// Opens the application's page in the system settings.
struct OnboardingNotificationSettingsRequested {};
// One step back; no page sends it.
struct OnboardingBackRequested {};
struct OnboardingCompletionRequested {};

using OnboardingEvent = std::variant<OnboardingStarted, OnboardingWelcomeSubmitted, OnboardingEnergySubmitted,
                                     OnboardingNotificationsSubmitted, OnboardingNotificationSettingsRequested,
                                     OnboardingBackRequested, OnboardingCompletionRequested>;

// The first-run flow: loads or makes the user's profile, stores each answer with the next
// step, asks for the notification permission when reminders are wanted, and completes.
// Events are handled one at a time; a failed save keeps the profile so the same step can be
// tried again.
class OnboardingBloc final : public Bloc<OnboardingState, OnboardingEvent> {
public:
    struct Dependencies {
        std::shared_ptr<GetOnboardingStatus> getOnboardingStatus;
        std::shared_ptr<SaveOnboardingProfile> saveOnboardingProfile;
        std::shared_ptr<CompleteOnboarding> completeOnboarding;
        std::shared_ptr<NotificationPermission> notificationPermission;
        // Opens the system settings; none leaves the request unanswered.
        std::shared_ptr<PermissionService> permissionService;
        std::shared_ptr<UuidService> uuids;
        std::shared_ptr<ClockService> clock;
    };

    explicit OnboardingBloc(Dependencies dependencies);

protected:
    QCoro::Task<> onEvent(OnboardingEvent event) override;

private:
    QCoro::Task<void> start(QString userId, QString suggestedDisplayName);
    QCoro::Task<void> submitNotifications(OnboardingNotificationsSubmitted event);
    QCoro::Task<void> complete();
    QCoro::Task<void> openSettings();
    QCoro::Task<void> persist(OnboardingProfile profile,
                              std::optional<OnboardingNotificationPermissionState> permissionState = std::nullopt);

    Dependencies _d;
};

} // namespace vevuvi
