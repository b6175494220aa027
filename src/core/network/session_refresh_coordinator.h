#pragma once

#include "core/network/http_client.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <chrono>
#include <exception>
#include <memory>

namespace vevuvi {

class ClockService;
class TimerSource;
class TokenManager;
class UuidService;

// What a refresh ended with.
struct SessionRefreshOutcome {
    // A usable session is stored.
    bool usable = false;
    // Why no new pair came although the session goes on: the refresh call's fault as a
    // NetworkException (offline, time-out, server error, too many requests, an answer that
    // could not be read). Null when the refresh succeeded, was not needed, or the session is
    // over (no session stored, the refresh token expired or rejected by the server).
    std::exception_ptr fault;
};

// Renews the stored token pair, one refresh at a time.
class SessionRefreshCoordinator {
public:
    virtual ~SessionRefreshCoordinator();

    // True when a usable session is stored afterwards. Never throws. Without `force` nothing
    // is sent unless the access token ends within 120 s.
    virtual QCoro::Task<bool> refresh(bool force = false) = 0;
    // As `refresh`, with the fault that kept a new pair away. By default no fault is known.
    virtual QCoro::Task<SessionRefreshOutcome> refreshWithOutcome(bool force = false);
    // Clears the stored session when its access token is still this one; true when it did.
    virtual QCoro::Task<bool> invalidateIfAccessTokenMatches(QString accessToken) = 0;
};

// Refreshes against the server's "/api/v1/auth/session/refresh" over a client of its own.
//
// Callers that ask while a refresh runs share it; a forced caller that joined an unforced run
// which found the token still fresh gets one forced run after it. Each refresh token is
// offered under one attempt id ("X-Vevuvi-Refresh-Attempt-Id", a random UUID) for 20 s from
// the attempt's start, so the server can recognise a call sent twice: an ambiguous failure
// (a time-out, a lost connection, 502/503/504) is sent once more under the same id while the
// window is open. Once it has passed, the next refresh starts a new attempt with a new id.
// The session is cleared only when the server rejects the very refresh token still stored
// (401 on the refresh call); every other failure keeps it.
class VevuviSessionRefreshCoordinator final : public SessionRefreshCoordinator {
public:
    static constexpr const char16_t *refreshPath = u"/api/v1/auth/session/refresh";
    static constexpr const char *attemptIdHeader = "X-Vevuvi-Refresh-Attempt-Id";
    static constexpr Duration refreshTimeout = std::chrono::seconds(9);
    static constexpr Duration attemptWindow = std::chrono::seconds(20);

    // The refresh client gets `options` (the main client's base address, default headers,
    // time-outs and status rule), `transport` and only `interceptors` (the device-metadata and
    // logging steps). `uuids` defaults to the process's generator.
    VevuviSessionRefreshCoordinator(HttpClientOptions options, std::shared_ptr<HttpTransport> transport,
                                    QList<std::shared_ptr<HttpInterceptor>> interceptors,
                                    std::shared_ptr<TokenManager> tokens, std::shared_ptr<ClockService> clock,
                                    std::shared_ptr<UuidService> uuids = {});
    ~VevuviSessionRefreshCoordinator() override;

    // As above over a new platform transport whose time-outs run on `timers`.
    static std::shared_ptr<VevuviSessionRefreshCoordinator>
    configured(HttpClientOptions options, QList<std::shared_ptr<HttpInterceptor>> interceptors,
               std::shared_ptr<TokenManager> tokens, std::shared_ptr<ClockService> clock,
               std::shared_ptr<TimerSource> timers, std::shared_ptr<UuidService> uuids = {});

    QCoro::Task<bool> refresh(bool force = false) override;
    QCoro::Task<SessionRefreshOutcome> refreshWithOutcome(bool force = false) override;
    QCoro::Task<bool> invalidateIfAccessTokenMatches(QString accessToken) override;

    const HttpClient &refreshClient() const;

    // A failure after which the server may or may not have rotated the pair.
    static bool isAmbiguousFailure(const HttpFailure &failure);

    struct State;

private:
    std::shared_ptr<State> _state;
};

} // namespace vevuvi
