/*
 * Wraps QDesktopServices::openUrl in a function-based opener, so that its bool result becomes
 * open()'s result.
 */
#include "features/cycle_tracker/ui/cycle_link_opener.h"

#include <QDesktopServices>

namespace vevuvi {

std::shared_ptr<CycleLinkOpener> desktopCycleLinkOpener()
{
    return std::make_shared<FunctionCycleLinkOpener>([](const QUrl &url) { return QDesktopServices::openUrl(url); });
}

} // namespace vevuvi
