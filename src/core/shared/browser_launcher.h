#pragma once

#include <QUrl>

namespace vevuvi {

// Opens the user's default browser.
class BrowserLauncher {
public:
    virtual ~BrowserLauncher() = default;
    // False when no browser could be started.
    virtual bool openUrl(const QUrl &url) = 0;
};

// A launcher for builds without a desktop: never opens anything.
class UnavailableBrowserLauncher final : public BrowserLauncher {
public:
    bool openUrl(const QUrl &) override { return false; }
};

} // namespace vevuvi
