#pragma once

#include "support/network/fake_api_server.h"
#include "support/network/fake_auth_routes.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

namespace vevuvi::testing {

// The fake server's account side over FakeAuthRoutes' user and tokens: sign-up and e-mail
// codes, phone codes, Google login, the session and account records, logouts, device
// sessions, sign-in methods, profile writes and the avatar. Codes are read back by the test;
// any route can be told to give other answers first.
class FakeAccountRoutes {
public:
    FakeAccountRoutes(FakeApiServer &server, FakeAuthRoutes &auth);
    ~FakeAccountRoutes();
    FakeAccountRoutes(const FakeAccountRoutes &) = delete;
    FakeAccountRoutes &operator=(const FakeAccountRoutes &) = delete;

    // The next calls of that route get these answers in order, before its own logic.
    void failNext(const QByteArray &method, const QString &path, QList<FakeServerAnswer> answers);

    // The last code sent (e-mail or phone) and its challenge.
    QString lastCode() const;
    QString lastChallengeId() const;

    // The account record "GET /api/v1/account/me" answers (members may be changed).
    ValueMap &account();
    // The server session key of the last sign-in the fake issued.
    QString lastSessionKey() const;
    // Device sessions "GET /api/v1/auth/sessions" lists.
    ValueList &deviceSessions();

    // The avatar stored (empty: none) and the decoded file name of the last upload.
    QByteArray avatar() const;
    void setAvatar(QByteArray bytes);
    QString lastAvatarFileName() const;

    struct State;

private:
    std::shared_ptr<State> _state;
};

} // namespace vevuvi::testing
