#pragma once

#include "core/shared/enum_names.h"

namespace vevuvi {

// Where the application stands: starting, signed out, completing the profile or onboarding,
// ready, behind the lock screen, or failed to start.
enum class AppStatus {
    initial,
    loading,
    unauthenticated,
    profileCompletionRequired,
    onboardingRequired,
    ready,
    locked,
    unlocking,
    failure,
};

constexpr auto enumNameTable(AppStatus)
{
    return enumNames(u"initial", u"loading", u"unauthenticated", u"profileCompletionRequired", u"onboardingRequired",
                     u"ready", u"locked", u"unlocking", u"failure");
}

} // namespace vevuvi
