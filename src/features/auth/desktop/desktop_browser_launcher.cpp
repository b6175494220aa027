/*
 * Hands URLs to Qt's desktop services and passes back their success flag.
 */
#include "features/auth/desktop/desktop_browser_launcher.h"

#include <QDesktopServices>

namespace vevuvi {

bool DesktopBrowserLauncher::openUrl(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}

} // namespace vevuvi
