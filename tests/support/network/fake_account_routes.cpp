/*
 * Serves the account and sign-in paths from one State block that the route handlers share with the
 * FakeAccountRoutes object. The constructor registers the handlers; a request to a registered
 * route first takes a queued answer, then passes the bearer check unless the route is public, then
 * reaches its own logic. Asking for a code makes a challenge, and the test reads the code back to
 * send it to a verify route, which either signs in through FakeAuthRoutes or just confirms.
 * Profile and avatar writes change State, so later reads show them.
 */
#include "support/network/fake_account_routes.h"

#include "core/shared/json.h"
#include "support/network/fake_account_wire.h"

#include <QHash>
#include <QUrl>

#include <deque>

using namespace Qt::StringLiterals;

namespace vevuvi::testing {

struct FakeAccountRoutes::State {
    // Borrowed, not owned: the FakeAuthRoutes object has to outlive the requests served here.
    FakeAuthRoutes *auth = nullptr;
    QHash<QString, std::deque<FakeServerAnswer>> injected;
    int serial = 0;
    QString lastCode;
    QString lastChallengeId;
    QHash<QString, int> phoneAttempts;
    QString lastSessionKey;
    ValueMap account;
    ValueList deviceSessions;
    QByteArray avatar;
    QString avatarFileName;

    // Challenges are numbered from 1, so the first is challenge-1 with code 123451. The code takes
    // only the last digit of the number: challenge 10 gets 123450 and challenge 11 gets 123451
    // again, while the ids stay distinct. Each call replaces the last id and code, which the
    // verify routes compare with.
    QString newChallenge()
    {
        ++serial;
        lastChallengeId = u"challenge-%1"_s.arg(serial);
        lastCode = u"%1"_s.arg(123450 + serial % 10, 6, 10, QChar(u'0'));
        phoneAttempts.insert(lastChallengeId, 5);
        return lastChallengeId;
    }

    // Opens a new session in FakeAuthRoutes on each call and keeps its key for lastSessionKey().
    // The flag goes into the answer only; the account record keeps its own profileCompleted.
    ValueMap bundle(bool profileCompleted)
    {
        const FakeAuthRoutes::IssuedPair pair = auth->signIn();
        lastSessionKey = pair.sessionId;
        return account_wire::tokenBundle(pair, auth->userId(), false, profileCompleted, true);
    }
};

namespace {

using account_wire::bodyOf;
using account_wire::error;
using account_wire::ok;

// The two times are only reported to the client; nothing here makes a challenge expire or refuses
// an early resend.
ValueMap challengeBody(const QString &id)
{
    return account_wire::challenge(id, 120, 60);
}

} // namespace

FakeAccountRoutes::FakeAccountRoutes(FakeApiServer &server, FakeAuthRoutes &auth) : _state(std::make_shared<State>())
{
    std::shared_ptr<State> state = _state;
    state->auth = &auth;
    state->account = ValueMap{{u"email"_s, u"user@vevuvi.test"_s},
                              {u"displayName"_s, u"Sara"_s},
                              {u"phone"_s, u"+989121234567"_s},
                              {u"phoneVerified"_s, true},
                              {u"emailVerified"_s, true},
                              {u"profileCompleted"_s, true},
                              {u"accountStatus"_s, u"active"_s},
                              {u"avatarPresent"_s, false},
                              {u"linkedProviders"_s, ValueList{u"phone"_s}},
                              {u"createdAt"_s, u"2024-01-01T00:00:00.000Z"_s}};

    // Registers a route: injected answers first, then the bearer check (unless public), then `handler`.
    const auto route = [&server, state](const QByteArray &method, const QString &path, bool isPublic,
                                        std::function<FakeServerAnswer(const FakeServerRequest &)> handler) {
        // failNext builds its key the same way, as in "GET /api/v1/account/me"; the two must stay
        // alike or queued answers are never found.
        const QString key = QString::fromLatin1(method) + u' ' + path;
        // The handler holds its own share of State, so State lives on after the FakeAccountRoutes
        // object is gone.
        server.on(method, path, [state, key, isPublic, handler](const FakeServerRequest &request) {
            auto it = state->injected.find(key);
            // A used-up queue stays in the table empty, so finding the key is not enough.
            if (it != state->injected.end() && !it->empty()) {
                FakeServerAnswer answer = it->front();
                it->pop_front();
                return answer;
            }
            // Queued answers come before this check, so a test can script a reply even for a
            // request with no valid token.
            if (!isPublic && !state->auth->sessionOfRequest(request))
                return error(401, u"authentication_required"_s);
            return handler(request);
        });
    };

    for (const QString &path : {u"/api/v1/auth/password/register"_s, u"/api/v1/auth/email/resend-verification"_s}) {
        route("POST", path, true, [state](const FakeServerRequest &request) {
            if (bodyOf(request).value(u"email"_s).asString().value_or(QString()).isEmpty())
                return error(422, u"validation_error"_s);
            return ok(challengeBody(state->newChallenge()));
        });
    }
    route("POST", u"/api/v1/auth/email/verify"_s, true, [state](const FakeServerRequest &request) {
        const ValueMap body = bodyOf(request);
        // Both must match the newest challenge. Nothing is used up on success, so sending the same
        // pair again signs in once more.
        if (body.value(u"challengeId"_s) != Value(state->lastChallengeId)
            || body.value(u"code"_s) != Value(state->lastCode))
            return error(400, u"invalid_otp"_s);
        return ok(state->bundle(false));
    });
    route("POST", u"/api/v1/auth/username/register"_s, true,
          [state](const FakeServerRequest &) { return ok(state->bundle(false)); });
    route("POST", u"/api/v1/auth/phone/request-otp"_s, true, [state](const FakeServerRequest &request) {
        if (bodyOf(request).value(u"phone"_s).asString().value_or(QString()).isEmpty())
            return error(422, u"invalid_phone"_s);
        return ok(challengeBody(state->newChallenge()));
    });
    route("POST", u"/api/v1/auth/phone/verify-otp"_s, true, [state](const FakeServerRequest &request) {
        const ValueMap body = bodyOf(request);
        const QString id = body.value(u"challengeId"_s).asString().value_or(QString());
        auto attempts = state->phoneAttempts.find(id);
        // Ids already verified end here too, as success erases the entry.
        if (attempts == state->phoneAttempts.end())
            return error(404, u"otp_challenge_not_found"_s);
        // An older challenge counts as a miss even with its own code. A miss is a 200 answer with
        // verified false and the tries left: 5 becomes 4, and 0 stays 0.
        if (body.value(u"code"_s) != Value(state->lastCode) || id != state->lastChallengeId) {
            *attempts = std::max(0, *attempts - 1);
            return ok(account_wire::phoneCodeCheck(*attempts, false, id));
        }
        state->phoneAttempts.erase(attempts);
        // The erase above ended the iterator, so the count is given as a fixed 5 and not read
        // through it.
        ValueMap answer = account_wire::phoneCodeCheck(5, true, id);
        for (const auto &entry : state->bundle(true))
            answer.insert(entry.key, entry.value);
        return ok(answer);
    });
    route("POST", u"/api/v1/auth/google/login"_s, true, [state](const FakeServerRequest &request) {
        if (bodyOf(request).value(u"idToken"_s).asString().value_or(QString()).isEmpty())
            return error(422, u"validation_error"_s);
        return ok(state->bundle(true));
    });
    route("GET", u"/api/v1/auth/session"_s, false, [state](const FakeServerRequest &request) {
        const ValueMap &account = state->account;
        // The dereference holds because the route is not public: a request without a session was
        // already answered with 401.
        return ok(account_wire::session(state->auth->userId(), *state->auth->sessionOfRequest(request),
                                        account.value(u"profileCompleted"_s), account.value(u"accountStatus"_s),
                                        u"2099-01-01T00:00:00.000Z"_s));
    });
    route("GET", u"/api/v1/account/me"_s, false, [state](const FakeServerRequest &) {
        // Works on a copy: the flag is true for stored bytes or when the test set it in the
        // record, and the record itself stays as it was.
        ValueMap account = state->account;
        account.insert(u"avatarPresent"_s,
                       !state->avatar.isEmpty() || account.value(u"avatarPresent"_s) == Value(true));
        return ok(account);
    });
    for (const QString &path : {u"/api/v1/auth/session/logout"_s, u"/api/v1/auth/session/logout-all"_s,
                                u"/api/v1/auth/session/logout-others"_s}) {
        route("POST", path, false, [state](const FakeServerRequest &request) {
            // Only the plain logout path ends this way; logout-all and logout-others answer 200
            // and revoke nothing.
            if (request.path.endsWith(u"/logout"_s))
                state->auth->revokeSession(*state->auth->sessionOfRequest(request));
            return ok({});
        });
    }
    route("GET", u"/api/v1/auth/sessions"_s, false, [state](const FakeServerRequest &) {
        return ok(ValueMap{{u"sessions"_s, state->deviceSessions}});
    });
    // Device session keys vary, so their DELETE path can't be registered exactly. It bypasses the
    // helper above, so it needs its own bearer check, and answers queued with failNext don't reach
    // it. The deviceSessions list stays unchanged.
    server.setFallback([state](const FakeServerRequest &request) {
        if (request.method == "DELETE" && request.path.startsWith(account_wire::deviceSessionPrefix)) {
            if (!state->auth->sessionOfRequest(request))
                return error(401, u"authentication_required"_s);
            return ok({});
        }
        return FakeServerAnswer::empty(404);
    });
    route("GET", u"/api/v1/account/auth-methods"_s, false, [state](const FakeServerRequest &) {
        return ok(ValueMap{{u"linkedProviders"_s, state->account.value(u"linkedProviders"_s)},
                           {u"googleLinkingAvailable"_s, true}});
    });
    route("POST", u"/api/v1/account/auth-methods/password"_s, false, [state](const FakeServerRequest &request) {
        if (bodyOf(request).contains(u"email"_s)) {
            ValueMap answer = challengeBody(state->newChallenge());
            answer.insert(u"emailVerificationRequired"_s, true);
            return ok(answer);
        }
        return ok(ValueMap{{u"emailVerificationRequired"_s, false}});
    });
    route("POST", u"/api/v1/account/auth-methods/phone/request-otp"_s, false,
          [state](const FakeServerRequest &) { return ok(challengeBody(state->newChallenge())); });
    for (const QString &path :
         {u"/api/v1/account/auth-methods/phone/verify-otp"_s, u"/api/v1/account/email/verify"_s}) {
        route("POST", path, false, [state](const FakeServerRequest &request) {
            const ValueMap body = bodyOf(request);
            // Only the code is compared; challengeId is not looked at, and the account record does
            // not change.
            if (body.value(u"code"_s) != Value(state->lastCode))
                return error(400, u"invalid_otp"_s);
            return ok({});
        });
    }
    route("POST", u"/api/v1/account/email/request-verification"_s, false,
          [state](const FakeServerRequest &) { return ok(challengeBody(state->newChallenge())); });
    for (const QByteArray &method : {QByteArray("PUT"), QByteArray("PATCH")}) {
        route(method, u"/api/v1/account/profile"_s, false, [state](const FakeServerRequest &request) {
            const ValueMap body = bodyOf(request);
            // Members not sent keep their values, for PUT as for PATCH.
            for (const auto &entry : body)
                state->account.insert(entry.key, entry.value);
            if (request.method == "PUT")
                state->account.insert(u"profileCompleted"_s, true);
            ValueMap answer = body;
            answer.insert(u"profileCompleted"_s, state->account.value(u"profileCompleted"_s));
            return ok(answer);
        });
    }
    route("GET", u"/api/v1/account/avatar/content"_s, false, [state](const FakeServerRequest &) {
        if (state->avatar.isEmpty())
            return error(404, u"not_found"_s);
        return FakeServerAnswer::text(200, state->avatar, "image/png");
    });
    route("PUT", u"/api/v1/account/avatar"_s, false, [state](const FakeServerRequest &request) {
        // Has to be read before the new bytes are stored, or a first upload would report a
        // replacement.
        const bool replaced = !state->avatar.isEmpty();
        state->avatar = request.body;
        // The header carries the name percent-encoded, so a%20b.png is kept as "a b.png".
        state->avatarFileName = QString::fromUtf8(
            QByteArray::fromPercentEncoding(request.header("X-Vevuvi-File-Name").value_or(QByteArray())));
        return account_wire::avatarStored(u"file-1"_s,
                                          QString::fromLatin1(request.header("Content-Type").value_or(QByteArray())),
                                          qint64(request.body.size()), replaced);
    });
    route("DELETE", u"/api/v1/account/avatar"_s, false, [state](const FakeServerRequest &) {
        // Read before clearing; a second DELETE in a row reports false.
        const bool removed = !state->avatar.isEmpty();
        state->avatar.clear();
        return account_wire::avatarRemoved(removed);
    });
}

FakeAccountRoutes::~FakeAccountRoutes() = default;

// Adds to the end of the queue, so repeated calls for one route line up. The path has to equal the
// registered one exactly.
void FakeAccountRoutes::failNext(const QByteArray &method, const QString &path, QList<FakeServerAnswer> answers)
{
    auto &queue = _state->injected[QString::fromLatin1(method) + u' ' + path];
    for (FakeServerAnswer &answer : answers)
        queue.push_back(std::move(answer));
}

QString FakeAccountRoutes::lastCode() const
{
    return _state->lastCode;
}

QString FakeAccountRoutes::lastChallengeId() const
{
    return _state->lastChallengeId;
}

// A live reference into State: what a test changes through it shows in the next answer.
ValueMap &FakeAccountRoutes::account()
{
    return _state->account;
}

QString FakeAccountRoutes::lastSessionKey() const
{
    return _state->lastSessionKey;
}

ValueList &FakeAccountRoutes::deviceSessions()
{
    return _state->deviceSessions;
}

QByteArray FakeAccountRoutes::avatar() const
{
    return _state->avatar;
}

void FakeAccountRoutes::setAvatar(QByteArray bytes)
{
    _state->avatar = std::move(bytes);
}

QString FakeAccountRoutes::lastAvatarFileName() const
{
    return _state->avatarFileName;
}

} // namespace vevuvi::testing
