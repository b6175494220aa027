/*
 * Answers connectivity queries from one snapshot set by the test, counts those queries and
 * broadcasts a snapshot when it changes.
 */
#include "support/network/fake_network_info.h"

namespace vevuvi::testing {

FakeNetworkInfo::FakeNetworkInfo(ConnectivitySnapshot snapshot) : _snapshot(snapshot) {}

void FakeNetworkInfo::setSnapshot(ConnectivitySnapshot snapshot)
{
    if (snapshot == _snapshot)
        return;
    // Stored before the broadcast: delivery is synchronous, so a listener that asks snapshot()
    // during it must already find the new value.
    _snapshot = snapshot;
    _changes.add(snapshot);
}

void FakeNetworkInfo::setOnline(bool online)
{
    setSnapshot(online ? ConnectivitySnapshot{NetworkConnectionType::wifi} : ConnectivitySnapshot{});
}

QCoro::Task<ConnectivitySnapshot> FakeNetworkInfo::current()
{
    ++_checkCount;
    co_return ConnectivitySnapshot(_snapshot); // a copy: co_return moves from an lvalue
}

QCoro::Task<bool> FakeNetworkInfo::hasNetworkInterface()
{
    ++_checkCount;
    co_return _snapshot.hasNetworkInterface();
}

} // namespace vevuvi::testing
