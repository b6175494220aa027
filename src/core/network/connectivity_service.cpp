/*
 * Turns the plug-in's raw connectivity results into snapshots, once through check() or as a stream
 * through a watch. Change events pass through onResults(), which forwards a snapshot only when it
 * differs from the last one.
 */
#include "core/network/connectivity_service.h"

namespace vevuvi {

ConnectivityPlugin::~ConnectivityPlugin() = default;

ConnectivityWatch::ConnectivityWatch(std::shared_ptr<ConnectivityPlugin> plugin) : _plugin(std::move(plugin))
{
    _subscription = _plugin->onConnectivityChanged().listen(
        [this](const QList<ConnectivityResult> &results) { onResults(results); });
}

ConnectivityWatch::~ConnectivityWatch() = default;

void ConnectivityWatch::onResults(const QList<ConnectivityResult> &results)
{
    const ConnectivitySnapshot snapshot = ConnectivitySnapshot::fromResults(results);
    // An empty _last equals no snapshot, so the first event gets through.
    if (_last == snapshot)
        return;
    _last = snapshot;
    _changes.add(snapshot);
}

ConnectivityService::ConnectivityService(std::shared_ptr<ConnectivityPlugin> plugin) : _plugin(std::move(plugin)) {}

ConnectivityService::~ConnectivityService() = default;

QCoro::Task<ConnectivitySnapshot> ConnectivityService::check()
{
    // This copy keeps the plug-in alive while the coroutine is suspended, even if the service
    // goes.
    const std::shared_ptr<ConnectivityPlugin> plugin = _plugin;
    const QList<ConnectivityResult> results = co_await plugin->checkConnectivity();
    co_return ConnectivitySnapshot::fromResults(results);
}

std::unique_ptr<ConnectivityWatch> ConnectivityService::watch()
{
    return std::make_unique<ConnectivityWatch>(_plugin);
}

} // namespace vevuvi
