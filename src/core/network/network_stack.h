#pragma once

#include "core/network/logging_interceptor.h"

#include <QString>
#include <QUrl>

#include <memory>

namespace vevuvi {

class AuthInterceptor;
class ClientDeviceMetadata;
class ClientDeviceMetadataInterceptor;
class ClockService;
class HttpApiClient;
class NetworkInfo;
class RetryInterceptor;
class SecureStorageService;
class TimerSource;
class TokenManager;
class UuidService;
class VevuviSessionRefreshCoordinator;

// The values of the app's configuration that the server client needs.
struct NetworkStackSettings {
    QUrl baseUrl;
    // Version, "+", build number.
    QString fullVersion;
    bool verboseLogging = false;
};

// The server client and its parts, made once at start-up by the shell's registration.
struct NetworkStack {
    std::shared_ptr<HttpApiClient> apiClient;
    std::shared_ptr<TokenManager> tokenManager;
    std::shared_ptr<VevuviSessionRefreshCoordinator> sessionRefreshCoordinator;
    std::shared_ptr<ClientDeviceMetadata> deviceMetadata;
    std::shared_ptr<ClientDeviceMetadataInterceptor> deviceMetadataInterceptor;
    std::shared_ptr<AuthInterceptor> authInterceptor;
    std::shared_ptr<RetryInterceptor> retryInterceptor;
    std::shared_ptr<LoggingInterceptor> loggingInterceptor;
};

// Builds the main client (extra headers "X-Vevuvi-Client" "qt" and "X-Vevuvi-Client-Version"),
// the token store, the session refresh over a client of its own (device metadata and logging
// steps only) and the authentication step, and installs the main chain: timing,
// authentication, retry, device metadata, logging. `logSink` replaces the "Vevuvi.Network"
// debug messages; `uuids` makes the device and attempt ids (the process's generator when none).
NetworkStack buildNetworkStack(NetworkStackSettings settings, std::shared_ptr<SecureStorageService> secureStorage,
                               std::shared_ptr<ClockService> clock, std::shared_ptr<TimerSource> timers,
                               std::shared_ptr<NetworkInfo> networkInfo, NetworkLogSink logSink = {},
                               std::shared_ptr<UuidService> uuids = {});

} // namespace vevuvi
