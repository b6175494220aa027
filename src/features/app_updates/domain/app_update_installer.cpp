/*
 * Opens a source's page through the browser launcher, after checking the address again.
 */
#include "features/app_updates/domain/app_update_installer.h"

#include "core/shared/browser_launcher.h"

#include <QUrl>

namespace vevuvi {

BrowserAppUpdateInstaller::BrowserAppUpdateInstaller(std::shared_ptr<BrowserLauncher> browser)
    : _browser(std::move(browser))
{
}

bool BrowserAppUpdateInstaller::open(const AppUpdateDownloadSource &source)
{
    // The decoder checks this too, but a source is a plain struct that can be filled elsewhere.
    const QUrl url(source.url, QUrl::StrictMode);
    if (!_browser || !url.isValid() || url.scheme().toLower() != u"https" || url.host().isEmpty())
        return false;
    return _browser->openUrl(url);
}

} // namespace vevuvi
