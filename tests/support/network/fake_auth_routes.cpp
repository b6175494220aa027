/*
 * Plays the authentication side of a back end on a FakeApiServer: it issues token pairs, rotates
 * them on refresh and checks them on an echo route. The route handlers and the methods a test
 * calls work on one shared State, so a revoked token is refused from the next request on. The
 * handlers hold that State themselves and keep working after the FakeAuthRoutes object is gone. No
 * clock is involved: a token stays good until it is rotated, expired or revoked by a call.
 */
#include "support/network/fake_auth_routes.h"

#include "core/shared/json.h"

#include <QHash>

#include <chrono>
#include <deque>

using namespace Qt::StringLiterals;

namespace vevuvi::testing {

// Tokens are not removed from the maps, just marked invalid, so a used-up refresh token can still
// be traced to its session and user.
struct FakeAuthRoutes::State {
    struct TokenInfo {
        QString sessionId;
        bool valid = true;
        QString userId;
    };
    // What a refresh attempt id was answered with, and for which token, so that a repeat can be
    // told from a misuse of the id.
    struct Remembered {
        QString refreshToken;
        FakeServerAnswer answer;
    };

    QString userId = u"user-1"_s;
    int serial = 0;
    int sessions = 0;
    // In seconds. Both lifetimes are just reported to the client with each pair; nothing here
    // counts them down.
    qint64 accessLifetime = 900;
    qint64 refreshLifetime = 30LL * 24 * 3600;
    bool requireRecentLogin = false;
    QHash<QString, TokenInfo> access;
    QHash<QString, TokenInfo> refresh;
    QHash<QString, Remembered> byAttempt;
    std::deque<FakeServerAnswer> interruptions;
    std::optional<FakeServerAnswer> lostAnswer;
    int refreshCalls = 0;
    QStringList attemptIds;
    int rotations = 0;

    IssuedPair issue(const QString &sessionId, std::optional<QString> user = std::nullopt)
    {
        if (!user) {
            // A rotation keeps the session's user.
            user = userId;
            // The tokens of a session all carry the same user, so the first hit will do. Invalid
            // ones count as well, which matters because a rotation has already marked the old
            // token when it gets here.
            for (const TokenInfo &info : std::as_const(refresh)) {
                if (info.sessionId == sessionId) {
                    user = info.userId;
                    break;
                }
            }
        }
        // The number goes into both tokens, so each pair differs from the earlier ones of its
        // session.
        ++serial;
        IssuedPair pair;
        pair.sessionId = sessionId;
        pair.accessToken = makeToken(sessionId, u"access"_s, serial, *user);
        pair.refreshToken = makeToken(sessionId, u"refresh"_s, serial, *user);
        pair.accessTokenExpiresIn = accessLifetime;
        pair.refreshTokenExpiresIn = refreshLifetime;
        pair.userId = *user;
        access.insert(pair.accessToken, {sessionId, true, *user});
        refresh.insert(pair.refreshToken, {sessionId, true, *user});
        return pair;
    }

    IssuedPair signIn(std::optional<QString> user = std::nullopt)
    {
        // Passing a user skips the search in issue(), which would find nothing for a new session.
        return issue(u"session-%1"_s.arg(++sessions), user.value_or(userId));
    }

    std::optional<QString> validSessionOfAccess(const FakeServerRequest &request) const
    {
        const QByteArray header = request.header("Authorization").value_or(QByteArray());
        // The match is exact, including case and the space; those are the 7 characters cut off
        // below.
        if (!header.startsWith("Bearer "))
            return std::nullopt;
        const QString token = QString::fromUtf8(header.mid(7));
        const auto it = access.constFind(token);
        if (it == access.constEnd() || !it->valid)
            return std::nullopt;
        return it->sessionId;
    }
};

namespace {

// The form JWT parts use: the URL alphabet and no "=" at the end.
QByteArray base64Url(const QByteArray &bytes)
{
    return bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

// Errors have the shape {"detail": {"code": ..., "message": ...}}. Several share the status 401,
// so the code is what tells them apart.
FakeServerAnswer envelope(int status, const QString &code, const QString &message)
{
    return FakeServerAnswer::json(status,
                                  Value(ValueMap{{u"detail"_s, ValueMap{{u"code"_s, code}, {u"message"_s, message}}}}));
}

Value pairBody(const FakeAuthRoutes::IssuedPair &pair)
{
    return Value(ValueMap{
        {u"accessToken"_s, pair.accessToken},
        {u"refreshToken"_s, pair.refreshToken},
        {u"accessTokenExpiresIn"_s, pair.accessTokenExpiresIn},
        {u"refreshTokenExpiresIn"_s, pair.refreshTokenExpiresIn},
        {u"tokenType"_s, u"bearer"_s},
    });
}

FakeServerAnswer refreshAnswer(const std::shared_ptr<FakeAuthRoutes::State> &state, const FakeServerRequest &request)
{
    ++state->refreshCalls;
    const QString attemptId = QString::fromLatin1(request.header("X-Vevuvi-Refresh-Attempt-Id").value_or(QByteArray()));
    // A call without the header adds an empty string, so the list has one entry per counted call,
    // interrupted and refused ones included.
    state->attemptIds.append(attemptId);
    // Comes before the token is read, so an interrupted call uses nothing up and the same token
    // can be sent again.
    if (!state->interruptions.empty()) {
        FakeServerAnswer answer = state->interruptions.front();
        state->interruptions.pop_front();
        return answer;
    }

    QString refreshToken;
    try {
        refreshToken = request.json().get(u"refreshToken"_s).asString().value_or(QString());
    } catch (...) {
        return envelope(400, u"bad_request"_s, u"Body is not JSON."_s);
    }
    if (!attemptId.isEmpty()) {
        // Must come before the validity check, because the first call has already used up the
        // token. If attempt "a1" with token R1 was given a new pair, sending both again returns
        // that same pair and `rotations` stays at 1; without this it would get a 401.
        if (const auto it = state->byAttempt.constFind(attemptId); it != state->byAttempt.constEnd()) {
            if (it->refreshToken == refreshToken)
                return it->answer;
            return envelope(409, u"refresh_attempt_mismatch"_s, u"Attempt id reused for another token."_s);
        }
    }
    const auto it = state->refresh.find(refreshToken);
    if (refreshToken.isEmpty() || it == state->refresh.end() || !it->valid)
        return envelope(401, u"invalid_refresh_token"_s, u"Refresh token is invalid or expired."_s);

    // Rotation: the old refresh token is used up, the new pair keeps the server session.
    it->valid = false;
    // Copied out before issue(), which inserts into the same hash and may make `it` invalid.
    const QString sessionId = it->sessionId;
    const FakeAuthRoutes::IssuedPair pair = state->issue(sessionId);
    ++state->rotations;
    const FakeServerAnswer answer = FakeServerAnswer::json(200, pairBody(pair));
    // Remembered before the answer can be lost below, so a retry with the same id still gets the
    // pair. Refusals are not remembered and are worked out anew each time.
    if (!attemptId.isEmpty())
        state->byAttempt.insert(attemptId, {refreshToken, answer});
    // The rotation has happened, but the client is not told. A retry with the old token and no
    // attempt id is then refused with 401.
    if (state->lostAnswer) {
        FakeServerAnswer instead = *state->lostAnswer;
        state->lostAnswer.reset();
        return instead;
    }
    return answer;
}

FakeServerAnswer echoAnswer(const std::shared_ptr<FakeAuthRoutes::State> &state, const FakeServerRequest &request)
{
    const std::optional<QString> sessionId = state->validSessionOfAccess(request);
    if (!sessionId)
        return envelope(401, u"authentication_required"_s, u"Authentication required."_s);
    // Checked after the session, so a bad token is reported as authentication_required even while
    // this is on.
    if (state->requireRecentLogin)
        return envelope(401, u"recent_login_required"_s, u"Recent authentication required."_s);
    ValueMap headers;
    for (const auto &[name, value] : request.headers)
        headers.insert(QString::fromLatin1(name), QString::fromUtf8(value));
    return FakeServerAnswer::json(200, Value(ValueMap{
                                           {u"method"_s, QString::fromLatin1(request.method)},
                                           {u"path"_s, request.path},
                                           {u"headers"_s, headers},
                                           {u"sessionId"_s, *sessionId},
                                       }));
}

} // namespace

FakeAuthRoutes::FakeAuthRoutes(FakeApiServer &server) : _state(std::make_shared<State>())
{
    // The handlers capture this copy and not `this`, which ties them to the State and not to the
    // object.
    std::shared_ptr<State> state = _state;
    server.on("POST", QString::fromUtf16(refreshPath),
              [state](const FakeServerRequest &request) { return refreshAnswer(state, request); });
    // The server matches the method exactly, so the echo path needs a route for each one.
    for (const QByteArray method : {"GET", "POST", "PUT", "PATCH", "DELETE"}) {
        server.on(method, QString::fromUtf16(echoPath),
                  [state](const FakeServerRequest &request) { return echoAnswer(state, request); });
    }
    // The public sign-in paths: the sign-ins issue a pair, the others just agree.
    for (const QString &path :
         {u"/api/v1/auth/password/login"_s, u"/api/v1/auth/username/login"_s, u"/api/v1/auth/google/login"_s}) {
        // The request is not looked at: any credentials sign in as the default user, each time in
        // a new session.
        server.on("POST", path, [state](const FakeServerRequest &) {
            return FakeServerAnswer::json(200, pairBody(state->signIn()));
        });
    }
    for (const QString &path : {u"/api/v1/auth/phone/request-otp"_s, u"/api/v1/auth/phone/verify-otp"_s,
                                u"/api/v1/auth/password/register"_s, u"/api/v1/auth/email/resend-verification"_s,
                                u"/api/v1/auth/email/verify"_s, u"/api/v1/auth/username/register"_s}) {
        server.on("POST", path, [](const FakeServerRequest &) {
            return FakeServerAnswer::json(200, Value(ValueMap{{u"ok"_s, true}}));
        });
    }
    server.on("GET", u"/api/v1/app-updates/check"_s, [](const FakeServerRequest &) {
        return FakeServerAnswer::json(200, Value(ValueMap{{u"updateAvailable"_s, false}}));
    });
}

FakeAuthRoutes::~FakeAuthRoutes() = default;

QString FakeAuthRoutes::userId() const
{
    return _state->userId;
}

FakeAuthRoutes::IssuedPair FakeAuthRoutes::signIn()
{
    return _state->signIn();
}

FakeAuthRoutes::IssuedPair FakeAuthRoutes::signInAs(const QString &userId)
{
    // Applies to this session alone; userId() and later calls of signIn() keep the default user.
    return _state->signIn(userId);
}

// Accepts the same tokens as sessionOfRequest(), but gives the user instead of the session.
std::optional<QString> FakeAuthRoutes::userOf(const FakeServerRequest &request) const
{
    const QByteArray header = request.header("Authorization").value_or(QByteArray());
    if (!header.startsWith("Bearer "))
        return std::nullopt;
    const auto it = _state->access.constFind(QString::fromUtf8(header.mid(7)));
    if (it == _state->access.constEnd() || !it->valid)
        return std::nullopt;
    return it->userId;
}

StoredTokenSession FakeAuthRoutes::sessionOf(const IssuedPair &pair, const DateTime &now) const
{
    StoredTokenSession session;
    session.accessToken = pair.accessToken;
    session.refreshToken = pair.refreshToken;
    // Turns the lifetime into a point in time counted from `now`: 900 seconds from 12:00:00 give
    // 12:15:00.
    session.accessExpiresAt = now.toUtc().add(std::chrono::seconds(pair.accessTokenExpiresIn));
    session.refreshExpiresAt = now.toUtc().add(std::chrono::seconds(pair.refreshTokenExpiresIn));
    session.userId = pair.userId.isEmpty() ? _state->userId : pair.userId;
    return session;
}

void FakeAuthRoutes::expireAccessToken(const QString &accessToken)
{
    // An unknown token is ignored. The refresh token of the pair stays valid, so a client can
    // still get a new pair.
    if (auto it = _state->access.find(accessToken); it != _state->access.end())
        it->valid = false;
}

void FakeAuthRoutes::revokeRefreshToken(const QString &refreshToken)
{
    // Access tokens already issued for the session go on working; revokeSession() ends both kinds.
    if (auto it = _state->refresh.find(refreshToken); it != _state->refresh.end())
        it->valid = false;
}

void FakeAuthRoutes::revokeSession(const QString &sessionId)
{
    for (auto *tokens : {&_state->access, &_state->refresh}) {
        // Goes through all entries, since a session has one more token of each kind after every
        // rotation.
        for (auto it = tokens->begin(); it != tokens->end(); ++it) {
            if (it->sessionId == sessionId)
                it->valid = false;
        }
    }
}

void FakeAuthRoutes::setLifetimes(qint64 accessSeconds, qint64 refreshSeconds)
{
    // Pairs issued earlier keep the lifetimes they were given.
    _state->accessLifetime = accessSeconds;
    _state->refreshLifetime = refreshSeconds;
}

void FakeAuthRoutes::setRequireRecentLogin(bool required)
{
    _state->requireRecentLogin = required;
}

void FakeAuthRoutes::interruptRefreshes(QList<FakeServerAnswer> answers)
{
    // Added behind those still waiting; each refresh call uses up one.
    for (FakeServerAnswer &answer : answers)
        _state->interruptions.push_back(std::move(answer));
}

void FakeAuthRoutes::loseNextRefreshAnswer(FakeServerAnswer instead)
{
    // Holds a single answer: a second call before the next rotation replaces the first.
    _state->lostAnswer = std::move(instead);
}

std::optional<QString> FakeAuthRoutes::sessionOfRequest(const FakeServerRequest &request) const
{
    return _state->validSessionOfAccess(request);
}

int FakeAuthRoutes::refreshCalls() const
{
    return _state->refreshCalls;
}

QStringList FakeAuthRoutes::refreshAttemptIds() const
{
    return _state->attemptIds;
}

int FakeAuthRoutes::rotations() const
{
    return _state->rotations;
}

// Builds a token in the three-part JWT form that is not signed: the last part is just "sig-" and
// the serial, so serial 1 ends in "c2lnLTE". The server looks tokens up as whole strings and does
// not read the claims back.
QString FakeAuthRoutes::makeToken(const std::optional<QString> &sessionId, const QString &kind, int serial,
                                  const QString &subject)
{
    ValueMap claims;
    if (sessionId)
        claims.insert(u"sid"_s, *sessionId);
    claims.insert(u"sub"_s, subject);
    // The kind and the serial keep tokens distinct. If two were equal, the later insert in issue()
    // would overwrite the earlier entry and make a used-up token valid again.
    claims.insert(u"typ"_s, kind);
    claims.insert(u"n"_s, serial);
    const QByteArray header = base64Url(R"({"alg":"none","typ":"JWT"})");
    const QByteArray body = base64Url(toJson(Value(claims)).toUtf8());
    return QString::fromLatin1(header + '.' + body + '.' + base64Url("sig-" + QByteArray::number(serial)));
}

} // namespace vevuvi::testing
