/*
 * Serves a local imitation of a browser sign-in with an authorisation code and a proof key. The
 * auth route checks the request, remembers it under a fresh code and returns a page whose button
 * carries that code to the redirect address. The token route uses up the code, compares the
 * exchange with the remembered request and issues an id token, which takeIdToken later trades once
 * for the e-mail address. Both routes and the object share one State, so codes and tokens must
 * pass through in that order.
 */
#include "support/local_server/fake_google_routes.h"

#include "core/shared/json.h"
#include "support/local_server/local_server_text.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QHash>
#include <QHostAddress>
#include <QUrlQuery>

#include <chrono>

using namespace Qt::StringLiterals;

namespace vevuvi::testing {

namespace {

using Clock = std::chrono::steady_clock;

// The limit is exclusive: a code is accepted at 4 minutes 59 seconds and refused from exactly 5
// minutes on.
constexpr std::chrono::minutes codeLifetime{5};
constexpr qint64 idTokenLifetimeSeconds = 600;

// What the auth request promised, kept so the token exchange can be held to the same client,
// redirect address and challenge. The nonce is not compared; it is copied into the id token for
// the client to check.
struct PendingCode {
    QString clientId;
    QString redirectUri;
    QString challenge;
    QString nonce;
    Clock::time_point issuedAt;
};

// Uses the URL alphabet without padding, the form both the S256 challenge and the token parts
// need. A 32-byte SHA-256 hash becomes 43 characters; with a trailing "=" it would never equal the
// challenge.
QByteArray base64Url(const QByteArray &bytes)
{
    return bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

// Only http://127.0.0.1:<port>/… is a redirect address the stand-in sends a browser to.
bool isLoopbackRedirect(const QUrl &url)
{
    // The host is compared as a parsed IP address, so the name localhost does not match. The port
    // must be written out, because QUrl::port() gives -1 when there is none.
    return url.isValid() && url.scheme() == u"http"_s
           && QHostAddress(url.host()) == QHostAddress(QHostAddress::LocalHost) && url.port() > 0
           && url.userInfo().isEmpty();
}

// Escapes the title but inserts `bodyHtml` as it is, so callers must escape any request value they
// put into the body.
FakeServerAnswer page(int status, const QString &title, const QString &bodyHtml)
{
    const QString html = u"<!DOCTYPE html>\n<html lang=\"fa\" dir=\"rtl\"><head><meta charset=\"utf-8\">"
                         "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
                         "<title>"_s
                         + local_server::htmlEscape(title)
                         + u"</title><style>body{font-family:sans-serif;background:#f4f6f8;display:flex;"
                           "justify-content:center;padding-top:15vh}main{background:#fff;border-radius:12px;"
                           "padding:24px 32px;box-shadow:0 2px 12px #0002;text-align:center}"
                           "button{font-size:1.1em;padding:10px 24px;border-radius:8px;border:0;"
                           "background:#1a73e8;color:#fff;cursor:pointer}</style></head><body><main>"_s
                         + bodyHtml + u"</main></body></html>\n"_s;
    FakeServerAnswer answer = FakeServerAnswer::text(status, html.toUtf8(), "text/html; charset=utf-8");
    // The sign-in page contains a code that works once, so a cached copy would offer a used one.
    setHeader(answer.headers, "Cache-Control", "no-store");
    setHeader(answer.headers, "X-Content-Type-Options", "nosniff");
    return answer;
}

// The reason can quote the redirect address from the request, hence the escaping.
FakeServerAnswer refusedPage(const QString &reason)
{
    return page(400, u"ورود آزمایشی"_s, u"<p>"_s + local_server::htmlEscape(reason) + u"</p>"_s);
}

FakeServerAnswer oauthError(const QString &code, const QString &description)
{
    return FakeServerAnswer::json(400, Value(ValueMap{{u"error"_s, code}, {u"error_description"_s, description}}));
}

} // namespace

// Codes are timed with the steady clock, which changes to the system time do not affect. Id tokens
// use seconds since the epoch, because the same number is written into their exp claim.
struct FakeGoogleRoutes::State {
    QString issuer;
    QString email;
    QHash<QString, PendingCode> codes;
    QHash<QString, qint64> idTokens; // token → expiry (seconds since the epoch)
};

FakeGoogleRoutes::FakeGoogleRoutes(FakeApiServer &server, QString issuer, QString email)
    : _state(std::make_shared<State>())
{
    // The handlers capture this shared pointer and not `this`, so they still have valid state if
    // the server keeps them longer than this object lives.
    std::shared_ptr<State> state = _state;
    state->issuer = std::move(issuer);
    state->email = std::move(email);

    server.on("GET", QString::fromUtf16(authPath), [state](const FakeServerRequest &request) {
        const QString clientId = request.queryValue(u"client_id"_s).value_or(QString());
        const QString redirectUri = request.queryValue(u"redirect_uri"_s).value_or(QString());
        const QString challenge = request.queryValue(u"code_challenge"_s).value_or(QString());
        const QString method = request.queryValue(u"code_challenge_method"_s).value_or(QString());
        const QString responseType = request.queryValue(u"response_type"_s).value_or(QString());
        // Stays optional so that a missing state can be told from an empty one: the first is
        // refused below, the second is accepted and returned as it came.
        const std::optional<QString> stateParam = request.queryValue(u"state"_s);
        const QString nonce = request.queryValue(u"nonce"_s).value_or(QString());
        if (!isLoopbackRedirect(QUrl(redirectUri, QUrl::StrictMode)))
            return refusedPage(u"Redirect address must be http://127.0.0.1:<port>/: "_s + redirectUri);
        if (clientId.isEmpty() || challenge.isEmpty() || method != u"S256"_s || responseType != u"code"_s
            || !stateParam)
            return refusedPage(u"Incomplete authorisation request."_s);

        // Old codes are cleared out only when a new sign-in starts, so the token route has to
        // check the age again itself.
        state->codes.removeIf(
            [](const QHash<QString, PendingCode>::iterator it) { return Clock::now() - it->issuedAt >= codeLifetime; });
        const QString code = u"local-"_s + local_server::randomToken(24);
        state->codes.insert(code, PendingCode{clientId, redirectUri, challenge, nonce, Clock::now()});

        // A GET form replaces the query of its action address with its own fields, so state and
        // code travel as hidden inputs and are not appended to the redirect address.
        const auto esc = &local_server::htmlEscape;
        const QString body = u"<h1>ورود آزمایشی</h1><p>حساب آزمایشی: <bdi>"_s + esc(state->email)
                             + u"</bdi></p><form method=\"get\" action=\""_s + esc(redirectUri)
                             + u"\"><input type=\"hidden\" name=\"state\" value=\""_s + esc(*stateParam)
                             + u"\"><input type=\"hidden\" name=\"code\" value=\""_s + esc(code)
                             + u"\"><button type=\"submit\">ادامه با حساب آزمایشی</button></form>"_s;
        return page(200, u"ورود آزمایشی"_s, body);
    });

    server.on("POST", QString::fromUtf16(tokenPath), [state](const FakeServerRequest &request) {
        QByteArray form = request.body;
        // Form encoding writes a space as "+", which QUrlQuery does not decode. A real plus
        // arrives as %2B and is untouched, so "a+b%2Bc" becomes "a b+c". This must happen before
        // the parsing.
        form.replace('+', "%20");
        const QUrlQuery fields(QString::fromUtf8(form));
        const auto field = [&](const QString &key) { return fields.queryItemValue(key, QUrl::FullyDecoded); };
        // Checked before the code is looked up, so a request with the wrong grant type does not
        // use up the code.
        if (field(u"grant_type"_s) != u"authorization_code"_s)
            return oauthError(u"unsupported_grant_type"_s, u"Only authorization_code is served."_s);
        // A code is taken by its first exchange, whatever the outcome.
        const auto it = state->codes.find(field(u"code"_s));
        if (it == state->codes.end())
            return oauthError(u"invalid_grant"_s, u"Unknown or used code."_s);
        // A copy, because erasing the entry makes `it` invalid while the checks below still need
        // its values.
        const PendingCode pending = *it;
        state->codes.erase(it);
        if (Clock::now() - pending.issuedAt >= codeLifetime)
            return oauthError(u"invalid_grant"_s, u"The code expired."_s);
        if (!local_server::constantTimeEquals(field(u"client_id"_s), pending.clientId))
            return oauthError(u"invalid_client"_s, u"The code belongs to another client."_s);
        if (field(u"redirect_uri"_s) != pending.redirectUri)
            return oauthError(u"invalid_grant"_s, u"The redirect address differs."_s);
        const QString verifier = field(u"code_verifier"_s);
        // The auth request carried only the hash of the verifier. Hashing and encoding the
        // verifier here must give the same text, which shows that the same client is asking.
        const QString computed =
            QString::fromLatin1(base64Url(QCryptographicHash::hash(verifier.toUtf8(), QCryptographicHash::Sha256)));
        if (verifier.isEmpty() || !local_server::constantTimeEquals(computed, pending.challenge))
            return oauthError(u"invalid_grant"_s, u"The code verifier does not match the challenge."_s);

        const qint64 expiry = QDateTime::currentSecsSinceEpoch() + idTokenLifetimeSeconds;
        const ValueMap claims{{u"iss"_s, state->issuer},
                              {u"aud"_s, pending.clientId},
                              {u"sub"_s, u"local-google-"_s + state->email},
                              {u"email"_s, state->email},
                              {u"email_verified"_s, true},
                              {u"nonce"_s, pending.nonce},
                              {u"iat"_s, QDateTime::currentSecsSinceEpoch()},
                              {u"exp"_s, expiry}};
        // The parts are header, claims and signature joined by dots. The final dot leaves the
        // signature empty, which fits the "none" algorithm in the header.
        const QString idToken = QString::fromLatin1(base64Url(R"({"alg":"none","typ":"JWT"})") + '.'
                                                    + base64Url(toJson(Value(claims)).toUtf8()) + '.');
        // The whole token text is the key, so takeIdToken recognises a token by exact match and
        // never has to parse it.
        state->idTokens.insert(idToken, expiry);
        return FakeServerAnswer::json(200, Value(ValueMap{{u"id_token"_s, idToken},
                                                          {u"token_type"_s, u"Bearer"_s},
                                                          {u"expires_in"_s, idTokenLifetimeSeconds}}));
    });
}

FakeGoogleRoutes::~FakeGoogleRoutes() = default;

std::optional<QString> FakeGoogleRoutes::takeIdToken(const QString &idToken)
{
    const auto it = _state->idTokens.find(idToken);
    if (it == _state->idTokens.end())
        return std::nullopt;
    const qint64 expiry = *it;
    // Erased before the expiry check, so an expired token is forgotten as well. One with expiry
    // 1600 yields the address at second 1599 and nullopt at 1600; a second attempt with the same
    // token yields nullopt either way.
    _state->idTokens.erase(it);
    if (QDateTime::currentSecsSinceEpoch() >= expiry)
        return std::nullopt;
    return _state->email;
}

} // namespace vevuvi::testing
