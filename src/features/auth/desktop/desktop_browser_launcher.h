#pragma once

#include "features/auth/data/google/google_oauth_support.h"

namespace vevuvi {

// The default browser through the desktop's URL handler; the program's platform hands it to
// the Google sign-in.
class DesktopBrowserLauncher final : public BrowserLauncher {
public:
    bool openUrl(const QUrl &url) override;
};

} // namespace vevuvi
