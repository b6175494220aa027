#pragma once

#include "features/app_updates/domain/app_update_info.h"

#include <memory>

namespace vevuvi {

class BrowserLauncher;

// Takes the user to a newer build from one of the answer's sources.
class AppUpdateInstaller {
public:
    virtual ~AppUpdateInstaller() = default;
    // False when nothing could be opened.
    virtual bool open(const AppUpdateDownloadSource &source) = 0;
};

// The desktop form: opens the source's https page in the browser. Nothing is downloaded or run
// here; any other address is refused.
class BrowserAppUpdateInstaller final : public AppUpdateInstaller {
public:
    explicit BrowserAppUpdateInstaller(std::shared_ptr<BrowserLauncher> browser);
    bool open(const AppUpdateDownloadSource &source) override;

private:
    std::shared_ptr<BrowserLauncher> _browser;
};

} // namespace vevuvi
