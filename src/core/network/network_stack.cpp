/*
 * Wires the server client together: it checks the services, makes the API client, then the parts
 * built over its HTTP client, and last installs them as that client's chain. The order follows the
 * needs: the refresh coordinator takes the token manager and two interceptors, and the
 * authentication step takes the coordinator. The device metadata and logging steps are single
 * objects shared by the main chain and the refresh client.
 */
#include "core/network/network_stack.h"

#include "core/network/auth_interceptor.h"
#include "core/network/client_device_metadata.h"
#include "core/network/client_device_metadata_interceptor.h"
#include "core/network/http_api_client.h"
#include "core/network/network_interceptors.h"
#include "core/network/retry_interceptor.h"
#include "core/network/session_refresh_coordinator.h"
#include "core/security/token_manager.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

NetworkStack buildNetworkStack(NetworkStackSettings settings, std::shared_ptr<SecureStorageService> secureStorage,
                               std::shared_ptr<ClockService> clock, std::shared_ptr<TimerSource> timers,
                               std::shared_ptr<NetworkInfo> networkInfo, NetworkLogSink logSink,
                               std::shared_ptr<UuidService> uuids)
{
    // logSink and uuids may be empty and are not checked; these four have no fallback here.
    if (!secureStorage || !clock || !timers || !networkInfo)
        throw ArgumentError(u"Every service of the network stack is required."_s);

    NetworkStack stack;
    const HttpHeaders extraHeaders{{"X-Vevuvi-Client", "qt"},
                                   {"X-Vevuvi-Client-Version", settings.fullVersion.toUtf8()}};
    stack.apiClient = HttpApiClient::configured(settings.baseUrl, extraHeaders, networkInfo, timers);
    const std::shared_ptr<HttpClient> &mainClient = stack.apiClient->httpClient();

    stack.tokenManager = std::make_shared<TokenManager>(clock, secureStorage);
    stack.deviceMetadata = std::make_shared<ClientDeviceMetadata>(secureStorage, uuids);
    stack.deviceMetadataInterceptor = std::make_shared<ClientDeviceMetadataInterceptor>(stack.deviceMetadata);
    stack.loggingInterceptor = std::make_shared<LoggingInterceptor>(settings.verboseLogging, clock, std::move(logSink));

    // The list leaves out the authentication step, which is itself built over this coordinator
    // just below.
    stack.sessionRefreshCoordinator = VevuviSessionRefreshCoordinator::configured(
        mainClient->options(), {stack.deviceMetadataInterceptor, stack.loggingInterceptor}, stack.tokenManager, clock,
        timers, uuids);
    stack.authInterceptor =
        std::make_shared<AuthInterceptor>(mainClient, stack.tokenManager, stack.sessionRefreshCoordinator);
    stack.retryInterceptor = std::make_shared<RetryInterceptor>(mainClient, timers);

    // Installed last, because the authentication and retry steps are built over mainClient and so
    // cannot exist before it.
    NetworkInterceptors::install(*mainClient, {stack.deviceMetadataInterceptor}, stack.authInterceptor,
                                 stack.loggingInterceptor, stack.retryInterceptor, clock);
    return stack;
}

} // namespace vevuvi
