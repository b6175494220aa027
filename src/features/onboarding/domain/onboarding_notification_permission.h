#pragma once

#include "core/permissions/app_permission.h"
#include "core/shared/enum_names.h"

#include <optional>

namespace vevuvi {

// What came of asking for the notification permission during onboarding.
enum class OnboardingNotificationPermissionState {
    unknown,
    granted,
    denied,
    // The system asks no more; the user must allow it in the system's settings.
    requiresSettings,
    // The request failed or the platform offers no such permission.
    unavailable,
    // The user declined the reminders.
    skipped,
};

constexpr auto enumNameTable(OnboardingNotificationPermissionState)
{
    return enumNames(u"unknown", u"granted", u"denied", u"requiresSettings", u"unavailable", u"skipped");
}

// Whether the reminders end up on, and what the completion page says about the permission.
struct OnboardingNotificationPermissionDecision {
    bool notificationsEnabled = false;
    OnboardingNotificationPermissionState state = OnboardingNotificationPermissionState::unknown;

    friend bool operator==(const OnboardingNotificationPermissionDecision &,
                           const OnboardingNotificationPermissionDecision &) = default;
};

// `result` is none when the request could not be made; it is not read when the user declined.
OnboardingNotificationPermissionDecision
decideOnboardingNotificationPermission(bool wantsReminders, const std::optional<PermissionResult> &result);

} // namespace vevuvi
