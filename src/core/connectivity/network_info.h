#pragma once

#include "core/connectivity/connectivity_snapshot.h"
#include "core/shared/broadcast.h"

#include <QCoro/QCoroTask>

namespace vevuvi {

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

} // namespace vevuvi
