#pragma once

#include "support/local_server/vevuvi_test_account.h"
#include "support/network/fake_api_server.h"
#include "support/network/fake_auth_routes.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace vevuvi::testing {

// The sign-in and account routes in their stateful form, for trying the client by hand: the
// accounts, their sign-in sessions, profiles and avatars stay between requests, and across a
// restart through keptState() (passwords only as salted digests).
// Phone and e-mail codes are fresh random six digits, handed to `print` as
// "code for <phone or address>: <code>"; each lives 120 s, a new one may be asked for after
// 60 s, and five wrong tries use it up. Tokens are FakeAuthRoutes'. Google sign-in takes the
// id tokens the local Google stand-in issued (`acceptIdToken` tells them apart).
class StatefulAccountRoutes {
public:
    struct Options {
        VevuviTestAccount seededUser;
        // Gets every printed line (the codes); never a token or a password.
        std::function<void(const QString &)> print;
        // Checks an id token sent to the Google login route; its e-mail address when valid.
        std::function<std::optional<QString>(const QString &idToken)> acceptIdToken;
    };

    StatefulAccountRoutes(FakeApiServer &server, FakeAuthRoutes &auth, Options options);
    ~StatefulAccountRoutes();
    StatefulAccountRoutes(const StatefulAccountRoutes &) = delete;
    StatefulAccountRoutes &operator=(const StatefulAccountRoutes &) = delete;

    // The accounts and sign-in sessions, for a restarted server to take up again.
    ValueMap keptState() const;
    // Takes up a kept state: its users replace those of the same id (the seeded one too).
    void restoreKeptState(const ValueMap &kept);

    // The seeded user's id.
    QString seededUserId() const;
    // A user's display name, for the other route sets; none for an unknown user or no name.
    std::optional<QString> displayNameOf(const QString &userId) const;
    // A user's stored avatar file; empty when none or for an unknown user.
    QByteArray avatarOf(const QString &userId) const;
    int userCount() const;
    // Called with the user's id after a profile change gave the user another display name.
    void onDisplayNameChanged(std::function<void(const QString &userId)> handler);

    struct State;

private:
    std::shared_ptr<State> _state;
};

} // namespace vevuvi::testing
