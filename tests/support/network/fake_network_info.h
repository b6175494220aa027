#pragma once

#include "core/network/network_info.h"

#include <QList>

namespace vevuvi::testing {

// A NetworkInfo whose links the test sets. Starts online (one Wi-Fi link). Changes are
// delivered synchronously, and only when the snapshot differs from the previous one.
class FakeNetworkInfo : public NetworkInfo {
public:
    explicit FakeNetworkInfo(ConnectivitySnapshot snapshot = {NetworkConnectionType::wifi});

    // Sets the links; a different snapshot goes out on changes().
    void setSnapshot(ConnectivitySnapshot snapshot);
    // Online: one Wi-Fi link; offline: none.
    void setOnline(bool online);
    const ConnectivitySnapshot &snapshot() const noexcept { return _snapshot; }

    // How many times current() or hasNetworkInterface() was asked.
    int checkCount() const noexcept { return _checkCount; }

    QCoro::Task<ConnectivitySnapshot> current() override;
    QCoro::Task<bool> hasNetworkInterface() override;
    Broadcast<ConnectivitySnapshot> &changes() override { return _changes; }

private:
    ConnectivitySnapshot _snapshot;
    int _checkCount = 0;
    Broadcast<ConnectivitySnapshot> _changes{BroadcastDelivery::sync};
};

} // namespace vevuvi::testing
