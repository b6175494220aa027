/*
 * Forwards connectivity questions to the shared service: current() returns its whole snapshot,
 * hasNetworkInterface() one flag of it.
 */
#include "core/network/network_info.h"

#include "core/network/connectivity_service.h"

namespace vevuvi {

DefaultNetworkInfo::DefaultNetworkInfo(std::shared_ptr<ConnectivityService> service) : _service(std::move(service)) {}

DefaultNetworkInfo::~DefaultNetworkInfo() = default;

QCoro::Task<ConnectivitySnapshot> DefaultNetworkInfo::current()
{
    // The copy lives in the coroutine frame, so the service outlasts the wait even if this object
    // is destroyed before check() answers.
    const std::shared_ptr<ConnectivityService> service = _service;
    co_return co_await service->check();
}

QCoro::Task<bool> DefaultNetworkInfo::hasNetworkInterface()
{
    const std::shared_ptr<ConnectivityService> service = _service;
    const ConnectivitySnapshot snapshot = co_await service->check();
    co_return snapshot.hasNetworkInterface();
}

Broadcast<ConnectivitySnapshot> &DefaultNetworkInfo::changes()
{
    if (!_watch)
        _watch = _service->watch();
    return _watch->changes();
}

} // namespace vevuvi
