#pragma once

#include "core/connectivity/network_info.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace vevuvi {

class ConnectivityService;
class ConnectivityWatch;

// NetworkInfo over the connectivity service: each reading asks the platform again; the change
// stream is opened on the first call to changes() and kept for the object's life.
class DefaultNetworkInfo final : public NetworkInfo {
public:
    explicit DefaultNetworkInfo(std::shared_ptr<ConnectivityService> service);
    ~DefaultNetworkInfo() override;

    QCoro::Task<ConnectivitySnapshot> current() override;
    QCoro::Task<bool> hasNetworkInterface() override;
    Broadcast<ConnectivitySnapshot> &changes() override;

private:
    std::shared_ptr<ConnectivityService> _service;
    std::unique_ptr<ConnectivityWatch> _watch;
};

} // namespace vevuvi
