/*
 * Serves sign-up, sign-in, session, profile and avatar requests from users, code challenges and
 * sessions held in memory in one shared State. A phone or e-mail sign-in first creates a challenge
 * and prints its code; the verify route checks that code, finds or adds the user and issues tokens
 * through FakeAuthRoutes. Password, user-name and Google sign-ins skip the challenge and end in
 * the same bundleFor(), which also records the session. Routes behind a token map the request to a
 * user before their handler runs. keptState() and restoreKeptState() carry users and sessions, but
 * not challenges, over a restart.
 */
#include "support/local_server/stateful_account_routes.h"

#include "core/datetime/date_time.h"
#include "support/local_server/local_server_text.h"
#include "support/network/fake_account_wire.h"

#include <QHash>

#include <chrono>

using namespace Qt::StringLiterals;

namespace vevuvi::testing {

namespace {

using Clock = std::chrono::steady_clock;

// A code outlives the resend wait: at 60 seconds it may be replaced though it would still be
// accepted until 120.
constexpr std::chrono::seconds codeLifetime{120};
constexpr std::chrono::seconds resendAfter{60};
constexpr int codeAttempts = 5;

// One account. An empty string or byte array means that the user does not have that item, and the
// sign-in routes and providersOf() depend on this.
struct LocalUser {
    QString id;
    QString email;
    // The digest, not the password itself; it is written out by keptState() as it stands.
    QString passwordDigest;
    QString phone;
    QString username;
    QString googleEmail;
    QString createdAt;
    // The key is present from the start with a null value, so answers built from the profile carry
    // displayName even before one is set.
    ValueMap profile{{u"displayName"_s, Value()}};
    // Set by a PUT of the profile; a PATCH leaves it as it is.
    bool profileCompleted = false;
    bool emailVerified = false;
    bool phoneVerified = false;
    QByteArray avatar;
};

// One sent code, stored in State::challenges under the id that the client must send back with it.
struct Challenge {
    enum class Kind { phone, email };
    Kind kind = Kind::phone;
    QString target; // the normalised phone or the address
    QString code;
    // Held as typed until the code is confirmed, because the account and its digest are made only
    // then.
    QString password; // e-mail sign-up only
    // A steady clock is not moved by changes of the system time, but its values mean nothing in
    // another process.
    Clock::time_point sentAt;
    int attemptsLeft = codeAttempts;
    // A used challenge stays in the table, so a repeated check gets "otp_already_used" rather than
    // "otp_challenge_not_found".
    bool used = false;

    // The limit itself counts as expired: valid at 119 seconds, refused at 120.
    bool expired() const { return Clock::now() - sentAt >= codeLifetime; }
};

// What the session routes report about a session, with times as ISO texts. The expiry is only
// shown; no route here compares it with the clock.
struct SessionInfo {
    QString userId;
    QString createdAt;
    QString expiresAt;
};

using account_wire::bodyOf;
using account_wire::error;
using account_wire::ok;

QString textOf(const ValueMap &body, const QString &key)
{
    return account_wire::trimmedText(body, key);
}

// Tells the client the id and both waits in seconds, 120 and 60. The code is not part of the
// answer; it goes out through print().
ValueMap challengeBody(const QString &id)
{
    return account_wire::challenge(id, codeLifetime.count(), resendAfter.count());
}

QString isoIn(std::chrono::seconds fromNow)
{
    return DateTime::now().toUtc().add(fromNow).toIso8601String();
}

} // namespace

// The handlers hold this through a shared_ptr, so it lives as long as any of them. No lock guards
// it, so requests and outside calls must not overlap.
struct StatefulAccountRoutes::State {
    // Not owned: the auth routes must stay alive as long as a handler can be called.
    FakeAuthRoutes *auth = nullptr;
    Options options;
    QList<LocalUser> users;
    // The number in the last id given out. It only grows, so an id is not given twice.
    int userSerial = 0;
    QHash<QString, Challenge> challenges;
    QHash<QString, SessionInfo> sessions;
    std::function<void(const QString &)> displayNameChanged;

    // The pointer leads into the list and may dangle once a user is appended, so use it within the
    // request and look it up again later.
    LocalUser *userById(const QString &id)
    {
        for (LocalUser &user : users) {
            if (user.id == id)
                return &user;
        }
        return nullptr;
    }

    // Returns the first match in list order. Matching on a field that may be empty needs a
    // non-empty value to compare with, or users lacking that field would match.
    template <typename Match>
    LocalUser *findUser(Match match)
    {
        for (LocalUser &user : users) {
            if (match(user))
                return &user;
        }
        return nullptr;
    }

    // The reference is good until the next append. The first call gives "local-user-1".
    LocalUser &addUser()
    {
        LocalUser user;
        user.id = u"local-user-%1"_s.arg(++userSerial);
        user.createdAt = isoIn(std::chrono::seconds(0));
        users.append(user);
        return users.last();
    }

    void print(const QString &line) const
    {
        if (options.print)
            options.print(line);
    }

    // A new code for that target, unless one was sent less than a minute ago.
    std::optional<QString> sendCode(Challenge::Kind kind, const QString &target, const QString &password = {})
    {
        // With a code sent 59 seconds ago the request is refused; at 60 it passes. A used code
        // does not block, so a user who has just signed in can ask for another at once. Phone and
        // e-mail targets are counted separately.
        for (const Challenge &challenge : std::as_const(challenges)) {
            if (challenge.kind == kind && challenge.target == target && !challenge.used
                && Clock::now() - challenge.sentAt < resendAfter)
                return std::nullopt;
        }
        // Older codes of the target are replaced by the new one.
        challenges.removeIf(
            [&](const QHash<QString, Challenge>::iterator it) { return it->kind == kind && it->target == target; });
        // This challenge starts with its full five attempts, whatever was left on the one it
        // replaces, whose id is no longer found.
        Challenge challenge;
        challenge.kind = kind;
        challenge.target = target;
        challenge.code = local_server::randomSixDigits();
        challenge.password = password;
        challenge.sentAt = Clock::now();
        const QString id = u"challenge-"_s + local_server::randomToken(12);
        challenges.insert(id, challenge);
        // Only the printed form of the phone changes; the stored target stays normalised for the
        // later user lookup.
        const QString shown = kind == Challenge::Kind::phone ? local_server::displayedPhone(target) : target;
        print(u"code for "_s + shown + u": "_s + challenge.code);
        return id;
    }

    // The common end of each sign-in. Besides issuing the tokens it must record the session, since
    // the session list and the sign-out routes work from State::sessions. The recorded expiry is
    // that of the refresh token, counted from now.
    ValueMap bundleFor(const LocalUser &user, bool isNewUser)
    {
        const FakeAuthRoutes::IssuedPair pair = auth->signInAs(user.id);
        sessions.insert(pair.sessionId, SessionInfo{user.id, isoIn(std::chrono::seconds(0)),
                                                    isoIn(std::chrono::seconds(pair.refreshTokenExpiresIn))});
        return account_wire::tokenBundle(pair, user.id, isNewUser, user.profileCompleted, user.emailVerified);
    }

    // Derived from the filled fields on each call, so there is no separate list to keep in step. A
    // user with a phone and a digest but no Google address gives "phone", "password".
    ValueList providersOf(const LocalUser &user) const
    {
        ValueList providers;
        if (!user.phone.isEmpty())
            providers.append(u"phone"_s);
        if (!user.passwordDigest.isEmpty())
            providers.append(u"password"_s);
        if (!user.googleEmail.isEmpty())
            providers.append(u"google"_s);
        return providers;
    }

    // Unset names and addresses are sent as null, not as empty strings. Of the avatar only its
    // presence is told; the bytes have their own route.
    ValueMap accountOf(const LocalUser &user) const
    {
        ValueMap account{{u"username"_s, user.username.isEmpty() ? Value() : Value(user.username)},
                         {u"phone"_s, user.phone.isEmpty() ? Value() : Value(user.phone)},
                         {u"email"_s, user.email.isEmpty() ? Value() : Value(user.email)}};
        for (const auto &entry : user.profile)
            account.insert(entry.key, entry.value);
        account.insert(u"phoneVerified"_s, user.phoneVerified);
        account.insert(u"emailVerified"_s, user.emailVerified);
        account.insert(u"profileCompleted"_s, user.profileCompleted);
        account.insert(u"accountStatus"_s, u"active"_s);
        account.insert(u"avatarPresent"_s, !user.avatar.isEmpty());
        account.insert(u"linkedProviders"_s, providersOf(user));
        account.insert(u"createdAt"_s, user.createdAt);
        return account;
    }

    // The code check shared by phone and e-mail: none when the code is right (and now used).
    std::optional<FakeServerAnswer> checkCode(Challenge &challenge, const QString &code, bool phoneAnswer,
                                              const QString &id)
    {
        // The order decides the answer: a code that was used and is tried again after two minutes
        // is reported as used, not as expired.
        if (challenge.used)
            return error(400, u"otp_already_used"_s);
        if (challenge.expired())
            return error(400, u"otp_expired"_s);
        // With no attempts left even the right code is refused, and the count is not lowered below
        // zero.
        if (challenge.attemptsLeft <= 0)
            return phoneAnswer ? wrongCode(challenge, id) : error(400, u"otp_attempts_exceeded"_s);
        // Five attempts, traced for e-mail: the first four wrong codes leave 4, 3, 2 and 1 and
        // answer "invalid_otp"; the fifth leaves 0 and answers "otp_attempts_exceeded".
        if (!local_server::constantTimeEquals(code, challenge.code)) {
            --challenge.attemptsLeft;
            if (phoneAnswer)
                return wrongCode(challenge, id);
            return error(400, challenge.attemptsLeft > 0 ? u"invalid_otp"_s : u"otp_attempts_exceeded"_s);
        }
        // Marked before the caller signs the user in, so one code gives one sign-in.
        challenge.used = true;
        return std::nullopt;
    }

    // For phones a wrong code is a successful answer that says "not verified" and how many
    // attempts are left, where e-mail gets a 400.
    static FakeServerAnswer wrongCode(const Challenge &challenge, const QString &id)
    {
        return ok(account_wire::phoneCodeCheck(challenge.attemptsLeft, false, id));
    }

    std::optional<QString> userOfRequest(const FakeServerRequest &request) const { return auth->userOf(request); }
};

// Fills the users first, then registers the routes. Handlers capture the shared state and not this
// object, so they keep working after it is gone, provided the auth routes still exist.
StatefulAccountRoutes::StatefulAccountRoutes(FakeApiServer &server, FakeAuthRoutes &auth, Options options)
    : _state(std::make_shared<State>())
{
    std::shared_ptr<State> state = _state;
    state->auth = &auth;
    state->options = std::move(options);

    {
        // The reference into the list is confined to this block, because appending the partner
        // below may move the elements.
        LocalUser &seeded = state->addUser();
        // Read from the state, since `options` has been moved from by now.
        const VevuviTestAccount &account = state->options.seededUser;
        seeded.email = account.email;
        seeded.passwordDigest = local_server::passwordDigest(account.password);
        // Phone sign-in compares this exactly with the normalised number, so it has to be given in
        // that form; otherwise a sign-in by phone would add a second user.
        seeded.phone = account.phone;
        seeded.googleEmail = account.email;
        // An address or phone that is given counts as verified; one left empty does not.
        seeded.emailVerified = !account.email.isEmpty();
        seeded.phoneVerified = !account.phone.isEmpty();
        seeded.profile.insert(u"displayName"_s, account.displayName);
    }
    {
        // A second user to form a partner space with, its profile completed.
        LocalUser partner;
        // The fixed id bypasses addUser() and its counter, so the next new user is still
        // "local-user-2".
        partner.id = u"local-partner-user"_s;
        partner.createdAt = isoIn(std::chrono::seconds(0));
        partner.phone = u"+989120000001"_s;
        partner.phoneVerified = true;
        partner.profileCompleted = true;
        partner.profile.insert(u"displayName"_s, u"Partner User"_s);
        state->users.append(partner);
    }

    // A route that needs a signed-in user; `handler` gets that user.
    const auto signedIn = [&server,
                           state](const QByteArray &method, const QString &path,
                                  std::function<FakeServerAnswer(const FakeServerRequest &, LocalUser &)> handler) {
        server.on(method, path, [state, handler](const FakeServerRequest &request) {
            const std::optional<QString> userId = state->userOfRequest(request);
            LocalUser *user = userId ? state->userById(*userId) : nullptr;
            if (!user)
                return error(401, u"authentication_required"_s);
            return handler(request, *user);
        });
    };

    // Phone codes.
    server.on("POST", u"/api/v1/auth/phone/request-otp"_s, [state](const FakeServerRequest &request) {
        // Different spellings of a number are brought to one form here, so the resend limit and
        // the user lookup see them as the same target.
        const std::optional<QString> phone = local_server::normalizedIranianMobile(textOf(bodyOf(request), u"phone"_s));
        if (!phone)
            return error(422, u"invalid_phone"_s);
        const std::optional<QString> id = state->sendCode(Challenge::Kind::phone, *phone);
        if (!id)
            return error(429, u"resend_too_soon"_s);
        return ok(challengeBody(*id));
    });
    server.on("POST", u"/api/v1/auth/phone/verify-otp"_s, [state](const FakeServerRequest &request) {
        const ValueMap body = bodyOf(request);
        const QString id = textOf(body, u"challengeId"_s);
        const auto it = state->challenges.find(id);
        // An id of an e-mail challenge is treated as unknown here, so a code cannot be confirmed
        // through the route of the other kind.
        if (it == state->challenges.end() || it->kind != Challenge::Kind::phone)
            return error(404, u"otp_challenge_not_found"_s);
        // The challenge is passed by reference into the table, so the lowered count and the used
        // mark last beyond this request.
        if (std::optional<FakeServerAnswer> refused = state->checkCode(*it, textOf(body, u"code"_s), true, id))
            return *refused;
        const QString phone = it->target;
        const int attemptsLeft = it->attemptsLeft;
        LocalUser *user = state->findUser([&](const LocalUser &u) { return u.phone == phone; });
        const bool isNew = user == nullptr;
        // Signing in and signing up are one route: an unknown phone gets its account here, after
        // the code has been proved.
        if (isNew) {
            user = &state->addUser();
            user->phone = phone;
        }
        user->phoneVerified = true;
        // One flat answer carries both the result of the check and the tokens.
        ValueMap answer = account_wire::phoneCodeCheck(attemptsLeft, true, id);
        for (const auto &entry : state->bundleFor(*user, isNew))
            answer.insert(entry.key, entry.value);
        return ok(answer);
    });

    // Sign-up by e-mail: the code goes to the address; an address already taken needs its password.
    for (const QString &path : {u"/api/v1/auth/password/register"_s, u"/api/v1/auth/email/resend-verification"_s}) {
        server.on("POST", path, [state](const FakeServerRequest &request) {
            const ValueMap body = bodyOf(request);
            // Lower-cased before it becomes the target, so the resend limit cannot differ by
            // letter case.
            const QString email = textOf(body, u"email"_s).toLower();
            // Taken as sent, so spaces at its ends count as part of it. A missing or non-text
            // password becomes empty and is refused below.
            const QString password = body.value(u"password"_s).asString().value_or(QString());
            if (!email.contains(u'@') || password.isEmpty())
                return error(422, u"validation_error"_s);
            // The address contains an @ at this point, so it cannot match users whose e-mail is
            // empty.
            const LocalUser *existing = state->findUser([&](const LocalUser &u) { return u.email.toLower() == email; });
            if (existing && !local_server::passwordMatches(password, existing->passwordDigest))
                return error(409, u"account_link_required"_s);
            const std::optional<QString> id = state->sendCode(Challenge::Kind::email, email, password);
            if (!id)
                return error(429, u"resend_too_soon"_s);
            return ok(challengeBody(*id));
        });
    }
    server.on("POST", u"/api/v1/auth/email/verify"_s, [state](const FakeServerRequest &request) {
        const ValueMap body = bodyOf(request);
        const QString id = textOf(body, u"challengeId"_s);
        const auto it = state->challenges.find(id);
        if (it == state->challenges.end() || it->kind != Challenge::Kind::email)
            return error(404, u"otp_challenge_not_found"_s);
        if (std::optional<FakeServerAnswer> refused = state->checkCode(*it, textOf(body, u"code"_s), false, id))
            return *refused;
        const QString email = it->target;
        const QString password = it->password;
        // Looked up again instead of being remembered from the first step, as the account may have
        // been added in between.
        LocalUser *user = state->findUser([&](const LocalUser &u) { return u.email.toLower() == email; });
        const bool isNew = user == nullptr;
        // Only a new account takes the password from the challenge; an existing one keeps its
        // digest and just becomes verified.
        if (isNew) {
            user = &state->addUser();
            user->email = email;
            user->passwordDigest = local_server::passwordDigest(password);
        }
        user->emailVerified = true;
        return ok(state->bundleFor(*user, isNew));
    });

    // Sign-up by user name.
    server.on("POST", u"/api/v1/auth/username/register"_s, [state](const FakeServerRequest &request) {
        const ValueMap body = bodyOf(request);
        const QString username = textOf(body, u"username"_s);
        const QString password = body.value(u"password"_s).asString().value_or(QString());
        if (username.isEmpty() || password.isEmpty())
            return error(422, u"validation_error"_s);
        // Compared without regard to case, so "Sara" is taken once "sara" exists, while the name
        // is stored as typed.
        if (state->findUser([&](const LocalUser &u) { return u.username.compare(username, Qt::CaseInsensitive) == 0; }))
            return error(409, u"username_taken"_s);
        LocalUser &user = state->addUser();
        user.username = username;
        user.passwordDigest = local_server::passwordDigest(password);
        return ok(state->bundleFor(user, true));
    });

    // Password sign-in by address or user name.
    const auto passwordLogin = [state](const QString &key) {
        return [state, key](const FakeServerRequest &request) {
            const ValueMap body = bodyOf(request);
            const QString name = textOf(body, key).toLower();
            const QString password = body.value(u"password"_s).asString().value_or(QString());
            LocalUser *user = state->findUser([&](const LocalUser &u) {
                // Without the check for an empty name, a request lacking it would match the first
                // user who has no address or user name.
                return !name.isEmpty() && (key == u"email"_s ? u.email : u.username).toLower() == name;
            });
            // The comparison runs even without a user, against nothing.
            const bool matches = local_server::passwordMatches(password, user ? user->passwordDigest : QString());
            // An unknown name and a wrong password give the same answer, so the client cannot tell
            // which it was.
            if (!user || !matches)
                return error(401, u"invalid_credentials"_s);
            return ok(state->bundleFor(*user, false));
        };
    };
    server.on("POST", u"/api/v1/auth/password/login"_s, passwordLogin(u"email"_s));
    server.on("POST", u"/api/v1/auth/username/login"_s, passwordLogin(u"username"_s));

    // Google: only id tokens of the local stand-in.
    server.on("POST", u"/api/v1/auth/google/login"_s, [state](const FakeServerRequest &request) {
        const QString idToken = textOf(bodyOf(request), u"idToken"_s);
        // Without an acceptIdToken function, or with an empty token, the sign-in is refused;
        // otherwise that function decides and supplies the address.
        const std::optional<QString> email =
            state->options.acceptIdToken && !idToken.isEmpty() ? state->options.acceptIdToken(idToken) : std::nullopt;
        if (!email)
            return error(401, u"invalid_credentials"_s);
        LocalUser *user =
            state->findUser([&](const LocalUser &u) { return u.googleEmail.toLower() == email->toLower(); });
        const bool isNew = user == nullptr;
        // The address counts as verified at once, and no code is sent.
        if (isNew) {
            user = &state->addUser();
            user->googleEmail = *email;
            user->email = *email;
            user->emailVerified = true;
        }
        ValueMap answer = state->bundleFor(*user, isNew);
        return ok(answer);
    });

    // The session and the account.
    signedIn("GET", u"/api/v1/auth/session"_s, [state](const FakeServerRequest &request, LocalUser &user) {
        const QString sessionId = state->auth->sessionOfRequest(request).value_or(QString());
        // value() gives an empty SessionInfo for an id that is not in the table, so the expiry is
        // then an empty text.
        return ok(account_wire::session(user.id, sessionId, user.profileCompleted, u"active"_s,
                                        state->sessions.value(sessionId).expiresAt));
    });
    signedIn("GET", u"/api/v1/account/me"_s,
             [state](const FakeServerRequest &, LocalUser &user) { return ok(state->accountOf(user)); });
    signedIn("GET", u"/api/v1/account/auth-methods"_s, [state](const FakeServerRequest &, LocalUser &user) {
        return ok(ValueMap{{u"linkedProviders"_s, state->providersOf(user)}, {u"googleLinkingAvailable"_s, false}});
    });

    // Sign-out of this, all or the other sessions, and the device sessions.
    const auto endSessions = [state](const QString &userId, const std::function<bool(const QString &)> &which) {
        for (auto it = state->sessions.begin(); it != state->sessions.end();) {
            if (it->userId == userId && which(it.key())) {
                // Revoked while the iterator still gives the key. erase() returns the next entry,
                // which is why only the other branch steps forward.
                state->auth->revokeSession(it.key());
                it = state->sessions.erase(it);
            } else {
                ++it;
            }
        }
    };
    signedIn("POST", u"/api/v1/auth/session/logout"_s,
             [state, endSessions](const FakeServerRequest &request, LocalUser &user) {
                 const QString current = state->auth->sessionOfRequest(request).value_or(QString());
                 // Capturing by reference is fine here because endSessions() calls the predicate
                 // before it returns.
                 endSessions(user.id, [&](const QString &id) { return id == current; });
                 return ok({});
             });
    signedIn("POST", u"/api/v1/auth/session/logout-all"_s, [endSessions](const FakeServerRequest &, LocalUser &user) {
        endSessions(user.id, [](const QString &) { return true; });
        return ok({});
    });
    signedIn("POST", u"/api/v1/auth/session/logout-others"_s,
             [state, endSessions](const FakeServerRequest &request, LocalUser &user) {
                 const QString current = state->auth->sessionOfRequest(request).value_or(QString());
                 endSessions(user.id, [&](const QString &id) { return id != current; });
                 return ok({});
             });
    signedIn("GET", u"/api/v1/auth/sessions"_s, [state](const FakeServerRequest &request, LocalUser &user) {
        const QString current = state->auth->sessionOfRequest(request).value_or(QString());
        ValueList list;
        // The order of a QHash is unspecified, so clients and tests must not rely on the order of
        // this list.
        for (auto it = state->sessions.cbegin(); it != state->sessions.cend(); ++it) {
            if (it->userId != user.id)
                continue;
            list.append(ValueMap{{u"sessionKey"_s, it.key()},
                                 {u"isCurrent"_s, it.key() == current},
                                 {u"deviceName"_s, u"Local test device"_s},
                                 {u"createdAt"_s, it->createdAt},
                                 {u"expiresAt"_s, it->expiresAt}});
        }
        return ok(ValueMap{{u"sessions"_s, list}});
    });
    // Takes requests that carry the session key as the rest of their path, so it has to check
    // method, path and token itself. Other unmatched requests get an empty 404.
    server.setFallback([state, endSessions](const FakeServerRequest &request) {
        const QString &prefix = account_wire::deviceSessionPrefix;
        if (request.method != "DELETE" || !request.path.startsWith(prefix))
            return FakeServerAnswer::empty(404);
        const std::optional<QString> userId = state->userOfRequest(request);
        if (!userId)
            return error(401, u"authentication_required"_s);
        const QString key = request.path.mid(prefix.size());
        // A session of another user gets the same 404 as an unknown key.
        if (!state->sessions.contains(key) || state->sessions.value(key).userId != *userId)
            return error(404, u"not_found"_s);
        endSessions(*userId, [&](const QString &id) { return id == key; });
        return ok({});
    });

    // The profile: completion (PUT) and changes (PATCH).
    for (const QByteArray &method : {QByteArray("PUT"), QByteArray("PATCH")}) {
        signedIn(method, u"/api/v1/account/profile"_s, [state](const FakeServerRequest &request, LocalUser &user) {
            const ValueMap body = bodyOf(request);
            if (textOf(body, u"displayName"_s).isEmpty())
                return error(422, u"validation_error"_s);
            // Copied before the loop overwrites it, so that the change can be detected afterwards.
            const Value nameBefore = user.profile.value(u"displayName"_s);
            for (const QString &key : {u"displayName"_s, u"firstName"_s, u"lastName"_s, u"birthDate"_s, u"gender"_s}) {
                // Absent keys keep their value, while a key sent as null replaces it with null.
                // Fields outside this list are ignored.
                if (body.contains(key))
                    user.profile.insert(key, body.value(key));
            }
            if (request.method == "PUT")
                user.profileCompleted = true;
            ValueMap answer = user.profile;
            answer.insert(u"profileCompleted"_s, user.profileCompleted);
            // Called after the profile is written, so the handler already gets the new name from
            // displayNameOf(). Sending the same name again does not call it.
            if (user.profile.value(u"displayName"_s) != nameBefore && state->displayNameChanged)
                state->displayNameChanged(user.id);
            return ok(answer);
        });
    }

    // The avatar.
    signedIn("GET", u"/api/v1/account/avatar/content"_s, [](const FakeServerRequest &, LocalUser &user) {
        // The content type of the upload is not stored, so the bytes are served as a plain octet
        // stream whatever they were sent as.
        if (user.avatar.isEmpty())
            return error(404, u"not_found"_s);
        return FakeServerAnswer::text(200, user.avatar, "application/octet-stream");
    });
    signedIn("PUT", u"/api/v1/account/avatar"_s, [](const FakeServerRequest &request, LocalUser &user) {
        if (request.body.isEmpty())
            return error(422, u"validation_error"_s);
        // Has to be read before the next line puts the new bytes in place.
        const bool replaced = !user.avatar.isEmpty();
        user.avatar = request.body;
        QString contentType = QString::fromLatin1(request.header("Content-Type").value_or(QByteArray()));
        if (contentType.isEmpty())
            contentType = u"application/octet-stream"_s;
        return account_wire::avatarStored(u"avatar-"_s + user.id, contentType, qint64(request.body.size()), replaced);
    });
    signedIn("DELETE", u"/api/v1/account/avatar"_s, [](const FakeServerRequest &, LocalUser &user) {
        // Deleting a missing avatar is not an error; the answer just says that nothing was
        // removed.
        const bool removed = !user.avatar.isEmpty();
        user.avatar.clear();
        return account_wire::avatarRemoved(removed);
    });
}

StatefulAccountRoutes::~StatefulAccountRoutes() = default;

// Gives users, sessions and the counter as one JSON-ready map. Open challenges are left out, so a
// code requested before a restart has to be requested again.
ValueMap StatefulAccountRoutes::keptState() const
{
    ValueList users;
    for (const LocalUser &user : std::as_const(_state->users)) {
        // The avatar is base64 because JSON texts cannot hold raw bytes; restoreKeptState()
        // decodes it. A field added to LocalUser has to be added in both places to survive.
        users.append(ValueMap{{u"id"_s, user.id},
                              {u"email"_s, user.email},
                              {u"passwordDigest"_s, user.passwordDigest},
                              {u"phone"_s, user.phone},
                              {u"username"_s, user.username},
                              {u"googleEmail"_s, user.googleEmail},
                              {u"createdAt"_s, user.createdAt},
                              {u"profile"_s, user.profile},
                              {u"profileCompleted"_s, user.profileCompleted},
                              {u"emailVerified"_s, user.emailVerified},
                              {u"phoneVerified"_s, user.phoneVerified},
                              {u"avatar"_s, QString::fromLatin1(user.avatar.toBase64())}});
    }
    ValueList sessions;
    for (auto it = _state->sessions.cbegin(); it != _state->sessions.cend(); ++it) {
        sessions.append(ValueMap{{u"id"_s, it.key()},
                                 {u"userId"_s, it->userId},
                                 {u"createdAt"_s, it->createdAt},
                                 {u"expiresAt"_s, it->expiresAt}});
    }
    return ValueMap{{u"userSerial"_s, qint64(_state->userSerial)}, {u"users"_s, users}, {u"sessions"_s, sessions}};
}

// Merges the kept map into the present state. Missing or wrongly typed values fall back to empty
// or false, and users and sessions not mentioned in it stay.
void StatefulAccountRoutes::restoreKeptState(const ValueMap &kept)
{
    const auto text = [](const ValueMap &map, const QString &key) {
        return map.value(key).asString().value_or(QString());
    };
    const auto flag = [](const ValueMap &map, const QString &key) { return map.value(key).asBool().value_or(false); };
    for (const Value &entry : kept.value(u"users"_s).asList().value_or(ValueList())) {
        const ValueMap map = entry.asMap().value_or(ValueMap());
        LocalUser user;
        user.id = text(map, u"id"_s);
        // Without an id no session could refer to the user, so the entry is skipped.
        if (user.id.isEmpty())
            continue;
        user.email = text(map, u"email"_s);
        user.passwordDigest = text(map, u"passwordDigest"_s);
        user.phone = text(map, u"phone"_s);
        user.username = text(map, u"username"_s);
        user.googleEmail = text(map, u"googleEmail"_s);
        user.createdAt = text(map, u"createdAt"_s);
        // Falls back to the profile of a fresh LocalUser, which has displayName set to null.
        user.profile = map.value(u"profile"_s).asMap().value_or(user.profile);
        user.profileCompleted = flag(map, u"profileCompleted"_s);
        user.emailVerified = flag(map, u"emailVerified"_s);
        user.phoneVerified = flag(map, u"phoneVerified"_s);
        user.avatar = QByteArray::fromBase64(text(map, u"avatar"_s).toLatin1());
        // The constructor has already added the seeded user and the partner, so their kept entries
        // overwrite them in place instead of appearing twice. Kept values therefore win over the
        // options given at start.
        if (LocalUser *existing = _state->userById(user.id))
            *existing = user;
        else
            _state->users.append(user);
    }
    // Takes the higher counter: with 1 after the constructor and 7 kept, the next user is
    // "local-user-8". Starting again from 1 would hand out the id of a restored user.
    _state->userSerial =
        std::max(_state->userSerial, int(kept.value(u"userSerial"_s).asInt().value_or(_state->userSerial)));
    for (const Value &entry : kept.value(u"sessions"_s).asList().value_or(ValueList())) {
        const ValueMap map = entry.asMap().value_or(ValueMap());
        const QString id = text(map, u"id"_s);
        if (!id.isEmpty())
            _state->sessions.insert(
                id, SessionInfo{text(map, u"userId"_s), text(map, u"createdAt"_s), text(map, u"expiresAt"_s)});
    }
}

// The seeded user is added first, and later steps append or replace in place, so it keeps the
// first position.
QString StatefulAccountRoutes::seededUserId() const
{
    return _state->users.isEmpty() ? QString() : _state->users.first().id;
}

// None for an unknown user as well as for a name that is null, empty or only spaces. The name is
// trimmed here, not when it is stored.
std::optional<QString> StatefulAccountRoutes::displayNameOf(const QString &userId) const
{
    const LocalUser *user = _state->userById(userId);
    const QString name =
        user ? user->profile.value(u"displayName"_s).asString().value_or(QString()).trimmed() : QString();
    if (name.isEmpty())
        return std::nullopt;
    return name;
}

// Empty both for an unknown user and for one without an avatar.
QByteArray StatefulAccountRoutes::avatarOf(const QString &userId) const
{
    const LocalUser *user = _state->userById(userId);
    return user ? user->avatar : QByteArray();
}

// Holds one handler: a second call replaces the first, and an empty function turns the notice off.
void StatefulAccountRoutes::onDisplayNameChanged(std::function<void(const QString &)> handler)
{
    _state->displayNameChanged = std::move(handler);
}

// Counts the seeded user and the partner too, so it is 2 right after construction.
int StatefulAccountRoutes::userCount() const
{
    return int(_state->users.size());
}

} // namespace vevuvi::testing
