#pragma once

#include "app/state/app_status.h"

#include <QString>

namespace vevuvi {

// Decides which location a navigation really opens for the app status: signed-out users go
// to the login, users who must complete the profile or onboarding to those screens, and the
// sign-in pages are out of reach once the app is ready. Stateless; one instance serves the
// whole application.
class RouteGuards {
public:
    // The normalised location to open; never empty.
    QString resolve(AppStatus status, const QString &location) const;
};

} // namespace vevuvi
