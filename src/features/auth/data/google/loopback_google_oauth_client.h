#pragma once

#include "core/shared/clock_service.h"
#include "core/shared/timer_source.h"
#include "features/auth/data/google/google_oauth_support.h"

#include <QCoro/QCoroTask>

#include <memory>

class QNetworkAccessManager;

namespace vevuvi {

// Google's OAuth flow for installed applications: a loopback listener for the redirect, the
// browser for the consent page, the code exchanged with PKCE over a client of its own, and the
// id token's issuer, audience, nonce and expiry checked. Nothing of a flow is kept.
class LoopbackGoogleOAuthClient {
public:
    static constexpr Duration exchangeTimeout = std::chrono::seconds(20);

    LoopbackGoogleOAuthClient(std::shared_ptr<BrowserLauncher> browser, std::shared_ptr<ClockService> clock,
                              std::shared_ptr<TimerSource> timers,
                              GoogleOAuthEndpoints endpoints = GoogleOAuthEndpoints::published());
    virtual ~LoopbackGoogleOAuthClient();

    // One complete flow; the wait for the redirect is limited to `timeout`.
    virtual QCoro::Task<QString> requestIdToken(QString clientId, QString clientSecret, Duration timeout);

    const GoogleOAuthEndpoints &endpoints() const noexcept { return _endpoints; }
    // A client id of Google's form: [A-Za-z0-9._-]+ and the suffix.
    bool isGoogleClientId(const QString &clientId) const;
    // Throws AuthenticationException "google_id_token_invalid" unless the token's claims hold.
    void validateIdTokenClaims(const QString &clientId, const QString &nonce, const QString &idToken) const;

private:
    QCoro::Task<QString> exchangeCode(QString clientId, QString clientSecret, QString code, QString verifier,
                                      QString redirectUri);

    std::shared_ptr<BrowserLauncher> _browser;
    std::shared_ptr<ClockService> _clock;
    std::shared_ptr<TimerSource> _timers;
    GoogleOAuthEndpoints _endpoints;
    std::unique_ptr<QNetworkAccessManager> _network;
};

} // namespace vevuvi
