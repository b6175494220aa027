/*
 * Decides by order of precedence: the user's wish, then a missing result, then the status.
 */
#include "features/onboarding/domain/onboarding_notification_permission.h"

namespace vevuvi {

OnboardingNotificationPermissionDecision
decideOnboardingNotificationPermission(bool wantsReminders, const std::optional<PermissionResult> &result)
{
    using State = OnboardingNotificationPermissionState;
    // Comes first, so a declined wish gives skipped even when the permission is granted.
    if (!wantsReminders)
        return {false, State::skipped};
    if (!result)
        return {false, State::unavailable};
    switch (result->status) {
    case AppPermissionStatus::granted:
    case AppPermissionStatus::limited:
    case AppPermissionStatus::provisional:
    case AppPermissionStatus::notRequired:
        return {true, State::granted};
    case AppPermissionStatus::denied:
        return {false, State::denied};
    case AppPermissionStatus::permanentlyDenied:
    case AppPermissionStatus::restricted:
        return {false, State::requiresSettings};
    case AppPermissionStatus::unsupported:
        // Leaves the switch for the shared final return, which also catches a status that no case
        // lists.
        break;
    }
    return {false, State::unavailable};
}

} // namespace vevuvi
