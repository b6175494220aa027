/*
 * Holds a set of network link types as a bit mask, one bit per type at the position of its enum
 * value. Platform results are translated to types before their bits are set, and the queries read
 * the mask back. Repeats and report order vanish because setting a bit twice changes nothing.
 */
#include "core/connectivity/connectivity_snapshot.h"

#include <QHashFunctions>
#include <QStringList>

#include <optional>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// Must equal the number of NetworkConnectionType values, which run from 0 without gaps; size() and
// types() look at no bit beyond it. The mask has eight bits, so it can hold at most eight types.
constexpr int typeCount = 7;

// The two enums are numbered differently, so a cast would be wrong: vpn is 5 as a result but 4 as
// a type, where 5 means satellite.
std::optional<NetworkConnectionType> typeOf(ConnectivityResult result) noexcept
{
    switch (result) {
    case ConnectivityResult::bluetooth:
        return NetworkConnectionType::bluetooth;
    case ConnectivityResult::wifi:
        return NetworkConnectionType::wifi;
    case ConnectivityResult::ethernet:
        return NetworkConnectionType::ethernet;
    case ConnectivityResult::mobile:
        return NetworkConnectionType::mobile;
    case ConnectivityResult::vpn:
        return NetworkConnectionType::vpn;
    case ConnectivityResult::satellite:
        return NetworkConnectionType::satellite;
    case ConnectivityResult::other:
        return NetworkConnectionType::other;
    case ConnectivityResult::none:
        break;
    }
    return std::nullopt;
}

} // namespace

QString toString(NetworkConnectionType type)
{
    return u"NetworkConnectionType."_s + enumName(type);
}

ConnectivitySnapshot::ConnectivitySnapshot(std::initializer_list<NetworkConnectionType> types)
{
    for (NetworkConnectionType type : types)
        _bits |= bit(type);
}

// An empty list or one holding just `none` gives an offline snapshot. For wifi, none, wifi the
// mask is 2, with bit 1 alone set.
ConnectivitySnapshot ConnectivitySnapshot::fromResults(const QList<ConnectivityResult> &results)
{
    ConnectivitySnapshot snapshot;
    for (ConnectivityResult result : results) {
        if (const std::optional<NetworkConnectionType> type = typeOf(result))
            snapshot._bits |= bit(*type);
    }
    return snapshot;
}

bool ConnectivitySnapshot::contains(NetworkConnectionType type) const noexcept
{
    return (_bits & bit(type)) != 0;
}

qsizetype ConnectivitySnapshot::size() const noexcept
{
    qsizetype count = 0;
    // For wifi and vpn the mask is 18 (bits 1 and 4), which counts as 2.
    for (int i = 0; i < typeCount; ++i)
        count += (_bits >> i) & 1u;
    return count;
}

QList<NetworkConnectionType> ConnectivitySnapshot::types() const
{
    QList<NetworkConnectionType> result;
    for (int i = 0; i < typeCount; ++i) {
        if ((_bits >> i) & 1u)
            result.append(static_cast<NetworkConnectionType>(i));
    }
    return result;
}

std::size_t ConnectivitySnapshot::hash() const noexcept
{
    // The set is a bit mask, so the hash cannot depend on the order of the results.
    return ::qHash(uint(_bits), std::size_t(0x5bd1e995));
}

QString ConnectivitySnapshot::toString() const
{
    QStringList names;
    for (NetworkConnectionType type : types())
        names.append(vevuvi::toString(type));
    return u"ConnectivitySnapshot("_s + names.join(u", "_s) + u')';
}

} // namespace vevuvi
