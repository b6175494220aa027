/*
 * Turns what Qt knows about the network into lists of connectivity results, through one of two
 * plug-ins. One listens to Qt's network information and scans the interfaces when that gives no
 * verdict; the other scans them on a timer. Both answer a check with a fresh reading and announce
 * changes through a synchronous broadcast. The mapping functions keep no state, so both plug-ins
 * share the same interface scan.
 */
#include "core/network/connectivity_platform.h"

#include "core/shared/timer_source.h"

#include <QObject>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

using Reachability = QNetworkInformation::Reachability;
using Medium = QNetworkInformation::TransportMedium;

// Reads Qt's network information; an unknown reachability falls back to the interfaces.
class NetworkInformationPlugin final : public ConnectivityPlugin {
public:
    explicit NetworkInformationPlugin(QNetworkInformation *information) : _information(information)
    {
        // Serves both signals and takes a full new reading each time. When reachability and medium
        // change together, listeners can thus hear the same result twice.
        const auto changed = [this] {
            if (_information)
                _changes.add(read());
        };
        QObject::connect(information, &QNetworkInformation::reachabilityChanged, &_context, changed);
        QObject::connect(information, &QNetworkInformation::transportMediumChanged, &_context, changed);
    }

    QCoro::Task<QList<ConnectivityResult>> checkConnectivity() override { co_return read(); }
    Broadcast<QList<ConnectivityResult>> &onConnectivityChanged() override { return _changes; }

private:
    QList<ConnectivityResult> read() const
    {
        // The information object belongs to Qt and can be destroyed first; the guarded pointer is
        // then null and the interfaces answer instead.
        if (!_information)
            return scanNetworkInterfaces();
        if (auto results = connectivityResultsFor(_information->reachability(), _information->transportMedium()))
            return *results;
        return scanNetworkInterfaces();
    }

    QPointer<QNetworkInformation> _information;
    Broadcast<QList<ConnectivityResult>> _changes{BroadcastDelivery::sync};
    QObject _context; // first to go: no signal reaches a half-destroyed plug-in
};

// Polls the machine's interfaces; the poll runs from the first listener on and scans only
// while someone listens.
class InterfacePollPlugin final : public ConnectivityPlugin {
public:
    InterfacePollPlugin(std::shared_ptr<TimerSource> timers, Duration interval)
        : _timers(std::move(timers)), _interval(interval)
    {
    }

    QCoro::Task<QList<ConnectivityResult>> checkConnectivity() override { co_return scanNetworkInterfaces(); }

    Broadcast<QList<ConnectivityResult>> &onConnectivityChanged() override
    {
        // Started once and then reused by later calls. The baseline is taken before the timer
        // starts, so the first tick reports only a difference from it; a listener wanting the
        // present state must call `checkConnectivity`.
        if (!_poll) {
            _last = scanNetworkInterfaces();
            _poll = _timers->startPeriodic(_interval, [this] { poll(); });
        }
        return _changes;
    }

private:
    void poll()
    {
        // `_last` is left alone while nobody listens, so the first tick with a listener again
        // reports whatever changed in between.
        if (!_changes.hasListener())
            return;
        QList<ConnectivityResult> results = scanNetworkInterfaces();
        // The comparison includes order and duplicates: [ethernet, wifi] and [wifi, ethernet]
        // count as a change.
        if (results == _last)
            return;
        // Stored before the broadcast, both because the list is moved away there and because
        // delivery is synchronous, so listeners run with the new baseline in place.
        _last = results;
        _changes.add(std::move(results));
    }

    std::shared_ptr<TimerSource> _timers;
    Duration _interval;
    QList<ConnectivityResult> _last;
    Broadcast<QList<ConnectivityResult>> _changes{BroadcastDelivery::sync};
    std::unique_ptr<Timer> _poll; // first to go
};

} // namespace

std::optional<QList<ConnectivityResult>> connectivityResultsFor(Reachability reachability, Medium medium)
{
    // Reachability is judged first: Disconnected gives [none] even if the medium still says WiFi.
    switch (reachability) {
    case Reachability::Unknown:
        return std::nullopt;
    case Reachability::Disconnected:
        return QList<ConnectivityResult>{ConnectivityResult::none};
    // A link that reaches only the local network or site counts as connected, just like Online;
    // the result says which link there is, not whether the internet answers.
    case Reachability::Local:
    case Reachability::Site:
    case Reachability::Online:
        break;
    }
    switch (medium) {
    case Medium::Ethernet:
        return QList<ConnectivityResult>{ConnectivityResult::ethernet};
    case Medium::Cellular:
        return QList<ConnectivityResult>{ConnectivityResult::mobile};
    case Medium::WiFi:
        return QList<ConnectivityResult>{ConnectivityResult::wifi};
    case Medium::Bluetooth:
        return QList<ConnectivityResult>{ConnectivityResult::bluetooth};
    // An unknown medium is still a connection here, reported as `other` and not as none.
    case Medium::Unknown:
        break;
    }
    return QList<ConnectivityResult>{ConnectivityResult::other};
}

std::optional<ConnectivityResult> connectivityResultForInterface(QNetworkInterface::InterfaceType type,
                                                                 QNetworkInterface::InterfaceFlags flags)
{
    // All three flags matter: an Ethernet interface that is up but not running gives no result.
    if (!flags.testFlag(QNetworkInterface::IsUp) || !flags.testFlag(QNetworkInterface::IsRunning)
        || flags.testFlag(QNetworkInterface::IsLoopBack))
        return std::nullopt;
    switch (type) {
    // The type is tested as well as the flag, so a loopback interface reported without its flag is
    // still left out.
    case QNetworkInterface::Loopback:
    case QNetworkInterface::CanBus:
        return std::nullopt;
    case QNetworkInterface::Ethernet:
    case QNetworkInterface::Fddi:
        return ConnectivityResult::ethernet;
    case QNetworkInterface::Wifi:
        return ConnectivityResult::wifi;
    case QNetworkInterface::Ieee80216:
    case QNetworkInterface::Phonet:
        return ConnectivityResult::mobile;
    case QNetworkInterface::Virtual:
        return ConnectivityResult::vpn;
    // Types without a category of their own still count as a link: a running PPP interface gives
    // `other`.
    case QNetworkInterface::Unknown:
    case QNetworkInterface::Slip:
    case QNetworkInterface::Ppp:
    case QNetworkInterface::Ieee802154:
    case QNetworkInterface::SixLoWPAN:
    case QNetworkInterface::Ieee1394:
        break;
    }
    return ConnectivityResult::other;
}

QList<ConnectivityResult> scanNetworkInterfaces()
{
    QList<ConnectivityResult> results;
    // One entry per counting interface, in Qt's order and without merging: two running Ethernet
    // cards give [ethernet, ethernet].
    for (const QNetworkInterface &interface : QNetworkInterface::allInterfaces()) {
        if (const std::optional<ConnectivityResult> result =
                connectivityResultForInterface(interface.type(), interface.flags()))
            results.append(*result);
    }
    // Keeps the list from ever being empty, so "no connection" is always the explicit [none].
    if (results.isEmpty())
        results.append(ConnectivityResult::none);
    return results;
}

std::shared_ptr<ConnectivityPlugin> createPlatformConnectivityPlugin(std::shared_ptr<TimerSource> timers,
                                                                     Duration pollInterval)
{
    // The backend must be loaded before `instance()` can return anything but null. The plug-in
    // only borrows that object, and `timers` and `pollInterval` go unused on this path.
    if (QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability)) {
        if (QNetworkInformation *information = QNetworkInformation::instance())
            return std::make_shared<NetworkInformationPlugin>(information);
    }
    return std::make_shared<InterfacePollPlugin>(std::move(timers), pollInterval);
}

} // namespace vevuvi
