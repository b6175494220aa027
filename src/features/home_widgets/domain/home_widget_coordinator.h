#pragma once

#include <QCoroTask>
#include <QString>

namespace vevuvi {

// Keeps the home-screen widgets' snapshot for the active account. This one has no widgets to
// feed: every call does nothing.
class HomeWidgetCoordinator {
public:
    virtual ~HomeWidgetCoordinator() = default;

    virtual QCoro::Task<void> activate(QString) { co_return; }
    virtual QCoro::Task<void> deactivate() { co_return; }
    // Writes a new snapshot after a short debounce; at once with `immediate`.
    virtual void requestRefresh(bool immediate = false) { (void)immediate; }
};

} // namespace vevuvi
