#pragma once

#include "support/network/fake_api_server.h"
#include "support/network/fake_auth_routes.h"

#include <QByteArray>
#include <QString>

namespace vevuvi::testing::account_wire {

// The answers of the account side of the fake server, shared by its scripted and its stateful
// routes: the paths and JSON shapes the client reads live here once; the routes decide what
// each request gets.

// {"code": code, "message": code} with the status.
FakeServerAnswer error(int status, const QString &code);
// The map as a 200 JSON answer.
FakeServerAnswer ok(const ValueMap &body);
// The request's JSON object; an empty map for no body or one that is not an object.
ValueMap bodyOf(const FakeServerRequest &request);
// A text member of the request body, trimmed; empty when absent or not text.
QString trimmedText(const ValueMap &body, const QString &key);

// A code challenge: {"challengeId", "expiresIn", "resendAfter"}.
ValueMap challenge(const QString &id, qint64 expiresIn, qint64 resendAfter);
// The tokens of a new sign-in.
ValueMap tokenBundle(const FakeAuthRoutes::IssuedPair &pair, const QString &userId, bool isNewUser,
                     bool profileCompleted, bool emailVerified);
// A phone code check: {"attemptsRemaining", "verified", "challengeId"}.
ValueMap phoneCodeCheck(int attemptsRemaining, bool verified, const QString &challengeId);
// The server session: {"userId", "sessionKey", "profileCompleted", "accountStatus", "sessionExpiresAt"}.
ValueMap session(const QString &userId, const QString &sessionKey, const Value &profileCompleted,
                 const Value &accountStatus, const QString &expiresAt);
// A stored avatar upload.
FakeServerAnswer avatarStored(const QString &fileId, const QString &contentType, qint64 sizeBytes, bool replaced);
// A removed avatar.
FakeServerAnswer avatarRemoved(bool removed);

// The prefix of "DELETE /api/v1/auth/sessions/<key>", answered by the server's fallback.
inline const QString deviceSessionPrefix = QStringLiteral("/api/v1/auth/sessions/");

} // namespace vevuvi::testing::account_wire
