#pragma once

#include "core/network/api_client.h"
#include "core/network/http_client.h"

#include <QUrl>

#include <memory>
#include <optional>

namespace vevuvi {

class NetworkException;
class NetworkInfo;
class TimerSource;

// The server client over the platform HTTP client. Refuses at once without any network
// interface (except the Google sign-in post), refuses a request for another origin than the
// base address's (so the token and device headers never leave it), and turns every failure into
// an AppException, as a rule a NetworkException.
class HttpApiClient final : public ApiClient {
public:
    HttpApiClient(std::shared_ptr<HttpClient> client, std::shared_ptr<NetworkInfo> networkInfo);
    ~HttpApiClient() override;

    // The client with the base options: "Accept" and "Content-Type" "application/json" (the
    // extra headers replace these by name), time-outs 12, 20 and 25 s, success for 200–299,
    // over a QtHttpTransport made on the calling thread.
    static std::shared_ptr<HttpApiClient> configured(QUrl baseUrl, HttpHeaders extraHeaders,
                                                     std::shared_ptr<NetworkInfo> networkInfo,
                                                     std::shared_ptr<TimerSource> timers);

    // The platform client, where the interceptor chain is installed.
    const std::shared_ptr<HttpClient> &httpClient() const noexcept { return _client; }

    QCoro::Task<HttpResponse> send(HttpRequest request) override;

    // Throws the noConnection exception "network_unavailable" when no interface is up.
    QCoro::Task<void> ensureNetworkInterface();

    // One failure of the platform client as a NetworkException; `elapsedMs` goes into the
    // details when given.
    static NetworkException mapTransportException(const HttpFailure &failure,
                                                  std::optional<qint64> elapsedMs = std::nullopt);

private:
    std::shared_ptr<HttpClient> _client;
    std::shared_ptr<NetworkInfo> _networkInfo;
};

} // namespace vevuvi
