/*
 * Wires an AuthInterceptor into a real HttpClient and puts a refresh coordinator beside it, each
 * over its own scripted transport, so a test can inspect application requests and refresh calls
 * separately. Both sides share one TokenManager, one fake clock and one in-memory store, so a pair
 * written by a refresh is what the interceptor reads next. A test stores a session, scripts the
 * wires and then sends through the main client. Tokens are built from a session id, a kind and a
 * serial, so an expected token can be rebuilt for a comparison instead of being captured.
 */
#pragma once

#include "core/network/auth_interceptor.h"
#include "core/network/session_refresh_coordinator.h"
#include "core/security/token_manager.h"
#include "support/fake_clock.h"
#include "support/fake_secure_storage.h"
#include "support/fake_uuid_service.h"
#include "support/network/fake_auth_routes.h"
#include "support/network/scripted_http_transport.h"
#include "support/wait_for.h"

#include <QTimer>

#include <QCoro/QCoroTimer>

#include <gtest/gtest.h>

#include <chrono>

namespace vevuvi::testing {

// Secure storage that can be told to take a turn of the event loop on every read, so a step
// that reads the session is still running when the next caller arrives.
class TurnTakingSecureStorage : public FakeSecureStorage {
public:
    bool slowReads = false;

protected:
    QCoro::Task<std::optional<QString>> readEntry(QString key) override
    {
        if (slowReads) {
            // The timer is started before the await because QCoro does not wait on an inactive
            // timer. A zero interval fires once control is back in the event loop, so the read is
            // suspended for one turn and work already queued can run in between.
            QTimer turn;
            turn.setSingleShot(true);
            turn.start(0);
            co_await turn;
        }
        co_return co_await FakeSecureStorage::readEntry(key);
    }
};

// The main client with only the authentication step over a scripted wire, and the refresh
// coordinator over a scripted wire of its own; real token store over in-memory storage.
class AuthFixture : public ::testing::Test {
protected:
    static constexpr const char16_t *protectedPath = u"/api/v1/tasks";

    // Members are built in declaration order and later ones take earlier ones as arguments: clock
    // and storage before tokens, and mainClient, tokens and coordinator before auth. Moving one
    // above what it uses would pass on a pointer that is not yet constructed.
    std::shared_ptr<FakeClockService> clock = std::make_shared<FakeClockService>(DateTime::utc(2024, 3, 20, 8, 30));
    std::shared_ptr<TurnTakingSecureStorage> storage = std::make_shared<TurnTakingSecureStorage>();
    std::shared_ptr<TokenManager> tokens = std::make_shared<TokenManager>(clock, storage);
    std::shared_ptr<FakeUuidService> uuids = std::make_shared<FakeUuidService>();
    std::shared_ptr<ScriptedHttpTransport> mainWire = std::make_shared<ScriptedHttpTransport>();
    std::shared_ptr<ScriptedHttpTransport> refreshWire = std::make_shared<ScriptedHttpTransport>();
    std::shared_ptr<HttpClient> mainClient = std::make_shared<HttpClient>(clientOptions(), mainWire);
    // The empty interceptor list keeps refresh calls off the authentication step, so a refresh
    // cannot trigger another refresh of itself.
    std::shared_ptr<VevuviSessionRefreshCoordinator> coordinator = std::make_shared<VevuviSessionRefreshCoordinator>(
        clientOptions(), refreshWire, QList<std::shared_ptr<HttpInterceptor>>{}, tokens, clock, uuids);
    std::shared_ptr<AuthInterceptor> auth = std::make_shared<AuthInterceptor>(mainClient, tokens, coordinator);

    // The interceptor needs the client in its constructor, so the client is built without it and
    // receives it here, once both exist.
    AuthFixture() { mainClient->setInterceptors({auth}); }

    static HttpClientOptions clientOptions()
    {
        HttpClientOptions options;
        options.baseUrl = QUrl(QStringLiteral("http://api.test"));
        options.headers = {
            {"Accept", "application/json"}, {"Content-Type", "application/json"}, {"X-Vevuvi-Client", "qt"}};
        return options;
    }

    static QString token(const QString &sessionId, int serial, const QString &kind = QStringLiteral("access"))
    {
        return FakeAuthRoutes::makeToken(sessionId, kind, serial);
    }

    // A session whose tokens belong to server session `sessionId`.
    StoredTokenSession session(const QString &sessionId, int serial, Duration accessIn = std::chrono::minutes(15),
                               Duration refreshIn = std::chrono::hours(24 * 30)) const
    {
        StoredTokenSession s;
        s.accessToken = token(sessionId, serial);
        s.refreshToken = token(sessionId, serial, QStringLiteral("refresh"));
        // Expiry counts from the fake clock, so it comes nearer only when a test advances that
        // clock. The default of 15 minutes is long enough that no refresh is due before sending,
        // while the tests that want one pass 90 s or less.
        s.accessExpiresAt = clock->peek() + accessIn;
        s.refreshExpiresAt = clock->peek() + refreshIn;
        s.userId = QStringLiteral("user-1");
        return s;
    }

    void store(const StoredTokenSession &s) { wait(tokens->saveSession(s)); }
    std::optional<StoredTokenSession> stored() { return wait(tokens->readSession()); }

    // Lifetimes are in seconds: 900 is 15 minutes and 86400 is one day.
    static Value pairBody(const QString &access, const QString &refresh, Value accessIn = 900, Value refreshIn = 86400)
    {
        return Value(ValueMap{{QStringLiteral("accessToken"), access},
                              {QStringLiteral("refreshToken"), refresh},
                              {QStringLiteral("accessTokenExpiresIn"), accessIn},
                              {QStringLiteral("refreshTokenExpiresIn"), refreshIn}});
    }

    // The refresh wire answers with the next pair of server session `sessionId`.
    void answerRefreshes(const QString &sessionId, int firstSerial)
    {
        // The handler outlives this call, so the counter is shared through the heap. An answer
        // uses the current serial for both tokens and then moves on: firstSerial 2 gives the pairs
        // 2, 3, 4 and so on.
        auto serial = std::make_shared<int>(firstSerial);
        refreshWire->setHandler(
            [sessionId, serial](const HttpRequest &) -> std::optional<ScriptedHttpTransport::Answer> {
                ScriptedHttpTransport::Answer answer;
                answer.body = pairBody(token(sessionId, *serial), token(sessionId, *serial, QStringLiteral("refresh")));
                ++*serial;
                return answer;
            });
    }

    static ScriptedHttpTransport::Answer status(int code, Value body = {})
    {
        ScriptedHttpTransport::Answer answer;
        answer.statusCode = code;
        answer.body = std::move(body);
        return answer;
    }

    static ScriptedHttpTransport::Answer failure(HttpFailureKind kind)
    {
        ScriptedHttpTransport::Answer answer;
        answer.failure = kind;
        return answer;
    }

    static HttpRequest request(const QString &path = QString::fromUtf16(protectedPath),
                               QString method = QStringLiteral("GET"))
    {
        HttpRequest r;
        r.method = std::move(method);
        r.path = path;
        return r;
    }

    // A missing header gives an empty array, so a table can write {} for "no token sent".
    static QByteArray bearerOf(const HttpRequest &sent)
    {
        return headerValue(sent.headers, "Authorization").value_or(QByteArray());
    }

    static QByteArray bearer(const QString &accessToken) { return "Bearer " + accessToken.toUtf8(); }
};

} // namespace vevuvi::testing
