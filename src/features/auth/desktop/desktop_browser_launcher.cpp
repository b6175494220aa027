#include "features/auth/desktop/desktop_browser_launcher.h"

#include "core/di/service_locator.h"

#include <QDesktopServices>

namespace vevuvi {

bool DesktopBrowserLauncher::openUrl(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}

void registerDesktopBrowserLauncher(ServiceLocator &container)
{
    if (!container.isRegistered<BrowserLauncher>())
        container.registerSingleton<BrowserLauncher>(std::make_shared<DesktopBrowserLauncher>());
}

} // namespace vevuvi
