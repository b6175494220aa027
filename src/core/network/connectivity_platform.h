#pragma once

#include "core/datetime/date_time.h"
#include "core/network/connectivity_service.h"

#include <QNetworkInformation>
#include <QNetworkInterface>

#include <chrono>
#include <memory>
#include <optional>

namespace vevuvi {

class TimerSource;

// The results for Qt's reachability and transport medium; none while the reachability is
// unknown (the interfaces then decide).
std::optional<QList<ConnectivityResult>> connectivityResultsFor(QNetworkInformation::Reachability reachability,
                                                                QNetworkInformation::TransportMedium medium);

// The result one interface stands for: only an interface that is up, running and not the
// loopback counts, and a CAN bus is no network link.
std::optional<ConnectivityResult> connectivityResultForInterface(QNetworkInterface::InterfaceType type,
                                                                 QNetworkInterface::InterfaceFlags flags);

// The machine's interfaces as results; [none] when no interface counts.
QList<ConnectivityResult> scanNetworkInterfaces();

// The platform's connectivity: Qt's network information when a backend with reachability loads,
// otherwise the machine's interfaces polled every `pollInterval` while anyone listens. Call on
// the thread that runs the event loop, after the application object exists.
std::shared_ptr<ConnectivityPlugin> createPlatformConnectivityPlugin(std::shared_ptr<TimerSource> timers,
                                                                     Duration pollInterval = std::chrono::seconds(3));

} // namespace vevuvi
