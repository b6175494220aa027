/*
 * Answers whether anything lies over the content of an overlay host or of a whole window, and
 * holds the one notifier that announces changes. The answer is worked out from the hosts at each
 * call, so nothing here needs to be kept up to date.
 */
#include "core/design_system/overlay/overlay_cover.h"

#include "core/design_system/overlay/overlay_host.h"

#include <algorithm>

namespace vevuvi {

OverlayCoverNotifier *OverlayCoverNotifier::instance()
{
    static OverlayCoverNotifier *notifier = new OverlayCoverNotifier;
    return notifier;
}

bool isOverlayHostCovered(const OverlayHost *host)
{
    if (!host)
        return false;
    if (host->hasModal())
        return true;
    const QList<QWidget *> layers = host->layers();
    // A layer kept in the host but hidden does not cover it.
    return std::any_of(layers.begin(), layers.end(), [](const QWidget *layer) { return !layer->isHidden(); });
}

bool isWindowCovered(const QWidget *widget)
{
    if (!widget)
        return false;
    const QWidget *top = widget->window();
    // findChildren() leaves out the object it starts from, so a window that is itself a host is
    // asked first.
    if (isOverlayHostCovered(qobject_cast<const OverlayHost *>(top)))
        return true;
    const QList<OverlayHost *> hosts = top->findChildren<OverlayHost *>();
    return std::any_of(hosts.begin(), hosts.end(), [](const OverlayHost *host) { return isOverlayHostCovered(host); });
}

} // namespace vevuvi
