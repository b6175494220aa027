#pragma once

#include "features/auth/data/google/google_oauth_support.h"

namespace vevuvi {

class ServiceLocator;

// The default browser through the desktop's URL handler.
class DesktopBrowserLauncher final : public BrowserLauncher {
public:
    bool openUrl(const QUrl &url) override;
};

// Registers the desktop browser launcher for the Google sign-in, unless one is registered.
void registerDesktopBrowserLauncher(ServiceLocator &container);

} // namespace vevuvi
