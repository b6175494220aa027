#pragma once

#include "core/shared/enum_names.h"

#include <QList>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <initializer_list>

namespace vevuvi {

// A kind of network link that is up.
enum class NetworkConnectionType {
    bluetooth,
    wifi,
    ethernet,
    mobile,
    vpn,
    satellite,
    other,
};

constexpr auto enumNameTable(NetworkConnectionType)
{
    return enumNames(u"bluetooth", u"wifi", u"ethernet", u"mobile", u"vpn", u"satellite", u"other");
}

// "NetworkConnectionType." and the value's name.
QString toString(NetworkConnectionType type);

// One result of the platform's connectivity reading; `none` means no link.
enum class ConnectivityResult {
    bluetooth,
    wifi,
    ethernet,
    mobile,
    none,
    vpn,
    satellite,
    other,
};

constexpr auto enumNameTable(ConnectivityResult)
{
    return enumNames(u"bluetooth", u"wifi", u"ethernet", u"mobile", u"none", u"vpn", u"satellite", u"other");
}

// The set of links that are up at one moment. Empty means offline. Equality and the hash
// ignore the order in which the links were reported.
class ConnectivitySnapshot {
public:
    ConnectivitySnapshot() = default;
    ConnectivitySnapshot(std::initializer_list<NetworkConnectionType> types);

    // Each result becomes the type of the same name; `none` adds nothing; repeats collapse.
    static ConnectivitySnapshot fromResults(const QList<ConnectivityResult> &results);

    bool isOffline() const noexcept { return _bits == 0; }
    // Any kind of link counts, Bluetooth and VPN included.
    bool hasNetworkInterface() const noexcept { return _bits != 0; }
    bool contains(NetworkConnectionType type) const noexcept;
    qsizetype size() const noexcept;
    // The members in the enum's order.
    QList<NetworkConnectionType> types() const;

    std::size_t hash() const noexcept;
    friend bool operator==(const ConnectivitySnapshot &a, const ConnectivitySnapshot &b) noexcept = default;

    // "ConnectivitySnapshot(NetworkConnectionType.wifi, …)", for logs and test output.
    QString toString() const;

private:
    static constexpr std::uint8_t bit(NetworkConnectionType type) noexcept
    {
        return std::uint8_t(1u << static_cast<unsigned>(type));
    }

    std::uint8_t _bits = 0;
};

inline std::size_t qHash(const ConnectivitySnapshot &snapshot, std::size_t seed = 0) noexcept
{
    return snapshot.hash() ^ seed;
}

} // namespace vevuvi

template <>
struct std::hash<vevuvi::ConnectivitySnapshot> {
    std::size_t operator()(const vevuvi::ConnectivitySnapshot &snapshot) const noexcept { return snapshot.hash(); }
};
