#pragma once

#include "core/network/connectivity_snapshot.h"
#include "core/shared/broadcast.h"

#include <QCoro/QCoroTask>
#include <QList>

#include <memory>
#include <optional>

namespace vevuvi {

// The platform's connectivity reading: the links that are up, and an event each time they
// may have changed.
class ConnectivityPlugin {
public:
    virtual ~ConnectivityPlugin();

    virtual QCoro::Task<QList<ConnectivityResult>> checkConnectivity() = 0;
    // The results after each change the platform reports (repeats possible).
    virtual Broadcast<QList<ConnectivityResult>> &onConnectivityChanged() = 0;
};

// One open stream of snapshots over the plug-in's change events; a snapshot equal to the one
// before it is dropped. Closing or destroying the watch stops listening to the plug-in.
class ConnectivityWatch {
public:
    explicit ConnectivityWatch(std::shared_ptr<ConnectivityPlugin> plugin);
    ~ConnectivityWatch();
    ConnectivityWatch(const ConnectivityWatch &) = delete;
    ConnectivityWatch &operator=(const ConnectivityWatch &) = delete;

    // Delivered synchronously, as the plug-in's events arrive.
    Broadcast<ConnectivitySnapshot> &changes() noexcept { return _changes; }

private:
    void onResults(const QList<ConnectivityResult> &results);

    std::shared_ptr<ConnectivityPlugin> _plugin;
    Broadcast<ConnectivitySnapshot> _changes{BroadcastDelivery::sync};
    std::optional<ConnectivitySnapshot> _last;
    Subscription _subscription;
};

// Readings of the platform's connectivity as snapshots. Nothing is cached: every check asks
// the plug-in again, and every watch opens a new stream on its change events.
class ConnectivityService {
public:
    explicit ConnectivityService(std::shared_ptr<ConnectivityPlugin> plugin);
    virtual ~ConnectivityService();

    QCoro::Task<ConnectivitySnapshot> check();
    std::unique_ptr<ConnectivityWatch> watch();

private:
    std::shared_ptr<ConnectivityPlugin> _plugin;
};

} // namespace vevuvi
