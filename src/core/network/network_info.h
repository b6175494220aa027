#pragma once

#include "core/network/connectivity_snapshot.h"
#include "core/shared/broadcast.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace vevuvi {

class ConnectivityService;
class ConnectivityWatch;

// Whether the machine has any network link up, now and as changes. Says nothing about
// whether the server can be reached.
class NetworkInfo {
public:
    virtual ~NetworkInfo();

    virtual QCoro::Task<ConnectivitySnapshot> current() = 0;
    // True when any link is up.
    virtual QCoro::Task<bool> hasNetworkInterface() = 0;
    // Distinct snapshots as the links change; a snapshot equal to the one before is dropped.
    virtual Broadcast<ConnectivitySnapshot> &changes() = 0;
};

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
