#pragma once

#include <QObject>

class QWidget;

namespace vevuvi {

class OverlayHost;

// Announces that a surface or a layer opened or closed in some overlay host (or a host went).
class OverlayCoverNotifier : public QObject {
    Q_OBJECT

public:
    static OverlayCoverNotifier *instance();

Q_SIGNALS:
    void changed();
};

// Whether a surface or a shown layer lies over the host's content.
bool isOverlayHostCovered(const OverlayHost *host);
// Whether a host anywhere in the window of `widget` is covered.
bool isWindowCovered(const QWidget *widget);

} // namespace vevuvi
