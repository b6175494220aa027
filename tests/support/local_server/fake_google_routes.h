#pragma once

#include "support/network/fake_api_server.h"

#include <QString>

#include <memory>
#include <optional>

namespace vevuvi::testing {

// A stand-in for Google's sign-in on the same server, for test builds:
// "GET /fake-google/auth" answers a small right-to-left page with one button that sends the
// browser to the request's loopback redirect address with the request's own state and a fresh
// code; "POST /fake-google/token" checks the code, the verifier against the challenge, the
// client id and the redirect address, and answers an unsigned id token (issuer `issuer`,
// audience the client id, the request's nonce, expiry ten minutes ahead) for `email`.
class FakeGoogleRoutes {
public:
    static constexpr const char16_t *authPath = u"/fake-google/auth";
    static constexpr const char16_t *tokenPath = u"/fake-google/token";

    FakeGoogleRoutes(FakeApiServer &server, QString issuer, QString email);
    ~FakeGoogleRoutes();
    FakeGoogleRoutes(const FakeGoogleRoutes &) = delete;
    FakeGoogleRoutes &operator=(const FakeGoogleRoutes &) = delete;

    // The e-mail address of an id token this stand-in issued and that has not expired; each
    // token is taken once.
    std::optional<QString> takeIdToken(const QString &idToken);

    struct State;

private:
    std::shared_ptr<State> _state;
};

} // namespace vevuvi::testing
