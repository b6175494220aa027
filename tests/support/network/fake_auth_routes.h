#pragma once

#include "core/security/stored_token_session.h"
#include "support/network/fake_api_server.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace vevuvi::testing {

// The fake server's sign-in side: one test user, the tokens it issues (three-part JWT-like
// texts whose middle part carries "sid", "sub", "typ" and a serial; the third part is no real
// signature), the refresh route with its attempt-id memory, a protected echo route and the
// public sign-in paths. Tokens stay valid until expired or revoked here.
class FakeAuthRoutes {
public:
    static constexpr const char16_t *refreshPath = u"/api/v1/auth/session/refresh";
    // Any of GET, POST, PUT, PATCH, DELETE: 401 without a valid bearer token, otherwise 200 with
    // {"method", "path", "headers" (name → value, as received), "sessionId"}.
    static constexpr const char16_t *echoPath = u"/api/v1/test/protected-echo";

    struct IssuedPair {
        QString accessToken;
        QString refreshToken;
        QString sessionId;
        qint64 accessTokenExpiresIn = 0;
        qint64 refreshTokenExpiresIn = 0;
        // The user the pair was issued to.
        QString userId;
    };

    explicit FakeAuthRoutes(FakeApiServer &server);
    ~FakeAuthRoutes();
    FakeAuthRoutes(const FakeAuthRoutes &) = delete;
    FakeAuthRoutes &operator=(const FakeAuthRoutes &) = delete;

    QString userId() const;

    // A new pair in a new server session, as a sign-in gives.
    IssuedPair signIn();
    // The same for a named user.
    IssuedPair signInAs(const QString &userId);
    // The user behind the request's bearer token while the token is valid; none otherwise.
    std::optional<QString> userOf(const FakeServerRequest &request) const;
    // The client's stored form of a pair, with ends counted from `now`.
    StoredTokenSession sessionOf(const IssuedPair &pair, const DateTime &now) const;

    // The server no longer takes this access token (401 on the echo route).
    void expireAccessToken(const QString &accessToken);
    // The server no longer takes this refresh token (401 on the refresh route).
    void revokeRefreshToken(const QString &refreshToken);
    // Every token of that server session.
    void revokeSession(const QString &sessionId);

    // What a restarted server needs to take the refresh tokens it issued: the counters and each
    // valid refresh token's session and user, the token only as its SHA-256 digest. Access
    // tokens are not kept; a client refreshes after the 401.
    ValueMap keptState() const;
    void restoreKeptState(const ValueMap &kept);

    // Lifetimes of the pairs issued from now on (seconds).
    void setLifetimes(qint64 accessSeconds, qint64 refreshSeconds);
    // The echo route answers 401 "recent_login_required" while set.
    void setRequireRecentLogin(bool required);
    // The next refresh calls get these answers in order, before any token is looked at.
    void interruptRefreshes(QList<FakeServerAnswer> answers);
    // The next refresh call rotates the pair and remembers the answer under its attempt id,
    // but the client gets this answer instead (an answer lost on the way).
    void loseNextRefreshAnswer(FakeServerAnswer instead);

    // The server session of the request's bearer token while that token is valid.
    std::optional<QString> sessionOfRequest(const FakeServerRequest &request) const;

    // Refresh calls received, whatever their answer.
    int refreshCalls() const;
    // The "X-Vevuvi-Refresh-Attempt-Id" of each refresh call, in order.
    QStringList refreshAttemptIds() const;
    // Pairs issued by the refresh route (not by sign-in).
    int rotations() const;

    // A token of this shape: base64url({"alg":"none","typ":"JWT"}) "." base64url(claims) "."
    // a fake signature. `sessionId` none leaves "sid" out.
    static QString makeToken(const std::optional<QString> &sessionId, const QString &kind, int serial,
                             const QString &subject = QStringLiteral("user-1"));

    struct State;

private:
    std::shared_ptr<State> _state;
};

} // namespace vevuvi::testing
