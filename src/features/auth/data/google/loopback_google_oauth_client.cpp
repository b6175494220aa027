/*
 * Runs one browser sign-in from start to finish and yields a checked id token. requestIdToken
 * opens a loopback listener, sends the browser to the authorization endpoint with fresh state,
 * nonce and PKCE values, and waits on a shared future that the listener's handler settles from the
 * redirect. The code it receives goes to exchangeCode, and the token that comes back passes
 * validateIdTokenClaims before it is returned. What belongs to one flow lives in the coroutine
 * frame, while flows share the endpoints, browser, clock, timers and network manager.
 */
#include "features/auth/data/google/loopback_google_oauth_client.h"

#include "core/errors/app_exception.h"
#include "core/shared/json.h"
#include "core/shared/shared_future.h"
#include "core/shared/spawn.h"
#include "features/auth/data/google/loopback_callback_listener.h"
#include "features/auth/domain/json_text.h"

#include <QCoroNetworkReply>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTimer>
#include <QUrlQuery>

#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// Raised before a socket is opened or the browser is launched, when the client id, the secret or
// the endpoints fail requestIdToken's first check.
PermissionException configurationError()
{
    return PermissionException(u"تنظیمات ورود با گوگل کامل نیست؛ لطفاً با پشتیبانی تماس بگیرید."_s,
                               u"google_auth_configuration_error"_s);
}

// One code covers a malformed token and each failed claim, so the caller cannot tell from it which
// check refused the token.
AuthenticationException invalidIdToken()
{
    return AuthenticationException(u"توکن ورود گوگل معتبر نبود؛ دوباره تلاش کنید."_s, u"google_id_token_invalid"_s);
}

// For a 2xx answer whose JSON carries no usable id_token; a token that is present but fails its
// checks gets google_id_token_invalid instead.
AuthenticationException idTokenMissing()
{
    return AuthenticationException(u"توکن معتبر ورود گوگل دریافت نشد؛ لطفاً دوباره تلاش کنید."_s,
                                   u"google_id_token_missing"_s);
}

// A transport failure at the token endpoint (no answer, or 500 and above).
AuthenticationException exchangeTransportFailure()
{
    return AuthenticationException(u"دریافت پاسخ ورود گوگل انجام نشد؛ دوباره تلاش کنید."_s,
                                   u"google_token_exchange_failed"_s);
}

// Failure pages also go out with status 200; success only affects the page that browserPage
// builds.
void writePage(QTcpSocket *socket, const QString &message, bool success)
{
    LoopbackCallbackListener::respond(socket, 200, "OK", "text/html; charset=utf-8",
                                      google_oauth::browserPage(message, success),
                                      {{"Cache-Control", "no-store"}, {"X-Content-Type-Options", "nosniff"}});
}

// Gives none for invalid UTF-8, blank text, malformed JSON and JSON that is not an object, so
// callers have one failure case and no parse exception reaches them. The text {} gives an empty
// map, not none.
std::optional<ValueMap> asJsonMap(const QByteArray &body)
{
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder.decode(body);
    // Bad bytes do not stop the decoder, they only set its error flag. The flag means something
    // only after the conversion, which storing the result in a QString has forced.
    if (decoder.hasError())
        return std::nullopt;
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    try {
        const Value value = parseJson(trimmed);
        if (!value.isMap())
            return std::nullopt;
        ValueMap map;
        for (const auto &entry : value.toMap())
            map.insert(auth_json::textOf(entry.key).value_or(QString()), entry.value);
        return map;
    } catch (...) {
        return std::nullopt;
    }
}

// Reads an expiry in whole seconds: the integer 1700000000, the double 1700000000.9 and the string
// " 1700000000 " all give 1700000000. None means unusable, and validateIdTokenClaims refuses the
// token then.
std::optional<qint64> expiryOf(const Value &value)
{
    if (value.isInt())
        return value.toInt();
    if (value.isDouble() && std::isfinite(value.toDouble()))
        return qint64(std::trunc(value.toDouble()));
    if (value.isString()) {
        bool ok = false;
        const qint64 parsed = value.toString().trimmed().toLongLong(&ok);
        if (ok)
            return parsed;
    }
    return std::nullopt;
}

// Settles the callback on the next turn, so that the flow never resumes (and perhaps ends,
// closing the listener) inside the listener's own read.
void settleLater(SharedFuture<QString> callback, std::function<void(SharedFuture<QString> &)> settle)
{
    // The timer's function holds its own copies, because the caller has returned by the time it
    // fires. Copies of a SharedFuture share one outcome, so settling this copy wakes the waiting
    // flow.
    QTimer::singleShot(0, [callback, settle]() mutable { settle(callback); });
}

// Wraps the future in a task, the form handed to withTimeout. The by-value parameter keeps the
// shared state alive in this frame even after the wait is given up.
QCoro::Task<QString> awaitCode(SharedFuture<QString> callback)
{
    co_return co_await callback;
}

} // namespace

// The network manager is created here and serves every later exchange. As a QObject it belongs to
// the constructing thread, so flows have to run on that thread.
LoopbackGoogleOAuthClient::LoopbackGoogleOAuthClient(std::shared_ptr<BrowserLauncher> browser,
                                                     std::shared_ptr<ClockService> clock,
                                                     std::shared_ptr<TimerSource> timers,
                                                     GoogleOAuthEndpoints endpoints)
    : _browser(std::move(browser)),
      _clock(std::move(clock)),
      _timers(std::move(timers)),
      _endpoints(std::move(endpoints)),
      _network(std::make_unique<QNetworkAccessManager>())
{
}

// Defined here because the header only forward-declares QNetworkAccessManager, and the unique_ptr
// needs the complete type to delete it.
LoopbackGoogleOAuthClient::~LoopbackGoogleOAuthClient() = default;

bool LoopbackGoogleOAuthClient::isGoogleClientId(const QString &clientId) const
{
    const QString suffix = _endpoints.clientIdSuffix;
    // Every string ends with an empty suffix, so an unset suffix has to be refused explicitly.
    if (suffix.isEmpty() || !clientId.endsWith(suffix))
        return false;
    static const QRegularExpression prefix(u"^[A-Za-z0-9._-]+$"_s);
    // Only the part before the suffix is matched: with the suffix ".example", "12-ab.example" is
    // tested as "12-ab". An id that is just the suffix leaves an empty prefix, which the +
    // refuses.
    return prefix.match(clientId.left(clientId.size() - suffix.size())).hasMatch();
}

// Takes its strings by value, since the coroutine goes on after the caller's arguments are gone.
// The timeout covers the browser wait alone; the token request is bounded separately by
// exchangeTimeout.
QCoro::Task<QString> LoopbackGoogleOAuthClient::requestIdToken(QString clientId, QString clientSecret, Duration timeout)
{
    clientId = clientId.trimmed();
    clientSecret = clientSecret.trimmed();
    if (!isGoogleClientId(clientId) || clientSecret.isEmpty() || !_endpoints.isAcceptable())
        throw configurationError();

    // Closed on every way out: the frame owns it.
    auto listener = std::make_unique<LoopbackCallbackListener>();
    if (!listener->listen())
        throw AuthenticationException(u"ورود با گوگل انجام نشد؛ لطفاً دوباره تلاش کنید."_s, u"google_sign_in_failed"_s);
    // The port is known only after listen(). The same string goes into the authorization request
    // and the token exchange, because OAuth requires the two redirect URIs to match.
    const QString redirectUri = u"http://127.0.0.1:%1/"_s.arg(listener->port());
    // The state ties the redirect to this flow and the nonce ties the id token to it. The verifier
    // stays here until the exchange; the browser only carries the challenge derived from it.
    const QString state = google_oauth::randomUrlSafeValue(32);
    const QString nonce = google_oauth::randomUrlSafeValue(32);
    const QString verifier = google_oauth::randomUrlSafeValue(64);

    QUrl authorization = _endpoints.authorizationEndpoint;
    QUrlQuery query;
    query.addQueryItem(u"client_id"_s, QString::fromLatin1(QUrl::toPercentEncoding(clientId)));
    query.addQueryItem(u"redirect_uri"_s, QString::fromLatin1(QUrl::toPercentEncoding(redirectUri)));
    query.addQueryItem(u"response_type"_s, u"code"_s);
    query.addQueryItem(u"scope"_s, QString::fromLatin1(QUrl::toPercentEncoding(u"openid email profile"_s)));
    query.addQueryItem(u"code_challenge"_s, google_oauth::codeChallenge(verifier));
    query.addQueryItem(u"code_challenge_method"_s, u"S256"_s);
    query.addQueryItem(u"state"_s, state);
    query.addQueryItem(u"nonce"_s, nonce);
    query.addQueryItem(u"prompt"_s, u"select_account"_s);
    authorization.setQuery(query.query(QUrl::FullyEncoded), QUrl::StrictMode);

    SharedFuture<QString> callback;
    // The first request for / decides the flow, whichever branch it takes. The accepted flag is
    // needed beside isCompleted() because settling is deferred by one event-loop turn, and a
    // second request could arrive in between.
    listener->onRequest = [callback, state,
                           accepted = std::make_shared<bool>(false)](const LoopbackRequest &request) mutable {
        if (*accepted || callback.isCompleted())
            return; // after the accepted redirect nothing is answered
        // Browsers also ask for things such as /favicon.ico; these get a 404 and leave the flow
        // waiting for the redirect.
        if (request.path != u"/"_s) {
            LoopbackCallbackListener::respond(request.socket, 404, "Not Found", "text/plain; charset=utf-8",
                                              "Not found.");
            return;
        }
        const auto value = [&request](const QString &key) {
            // Decoding turns a code sent as 4%2Fab into 4/ab. An absent key reads as an empty
            // string, so absent and empty parameters are treated alike below.
            return request.query.queryItemValue(key, QUrl::FullyDecoded);
        };
        const QString error = value(u"error"_s).trimmed();
        if (!error.isEmpty()) {
            // access_denied is the OAuth error for a refused consent, reported as a cancellation
            // rather than a failure. Either way the provider's own error text is kept in the
            // metadata.
            const bool denied = error == u"access_denied"_s;
            writePage(
                request.socket,
                denied
                    ? u"ورود با گوگل لغو شد. می‌توانید به برنامه تارنل برگردید."_s
                    : u"ورود با گوگل کامل نشد. می‌توانید به برنامه تارنل برگردید."_s,
                false);
            AppExceptionDetails details;
            details.metadata.insert(u"providerError"_s, error);
            const std::exception_ptr failure = std::make_exception_ptr(
                denied ? AuthenticationException(u"ورود با گوگل لغو شد."_s, u"google_sign_in_cancelled"_s, details)
                       : AuthenticationException(u"ورود با گوگل کامل نشد؛ دوباره تلاش کنید."_s,
                                                 u"google_sign_in_failed"_s, details));
            *accepted = true;
            settleLater(callback, [failure](SharedFuture<QString> &f) { f.completeWithError(failure); });
            return;
        }
        // The state must match before the code is read, so a code belonging to another sign-in
        // attempt is not exchanged here.
        if (!google_oauth::constantTimeEquals(value(u"state"_s), state)) {
            writePage(request.socket, u"درخواست ورود معتبر نبود. لطفاً از داخل برنامه دوباره تلاش کنید."_s, false);
            const std::exception_ptr failure = std::make_exception_ptr(AuthenticationException(
                u"پاسخ ورود گوگل معتبر نبود؛ دوباره تلاش کنید."_s, u"google_oauth_state_mismatch"_s));
            *accepted = true;
            settleLater(callback, [failure](SharedFuture<QString> &f) { f.completeWithError(failure); });
            return;
        }
        const QString code = value(u"code"_s).trimmed();
        if (code.isEmpty()) {
            writePage(request.socket, u"کد ورود دریافت نشد. لطفاً از داخل برنامه دوباره تلاش کنید."_s, false);
            const std::exception_ptr failure = std::make_exception_ptr(AuthenticationException(
                u"کد معتبر ورود گوگل دریافت نشد؛ دوباره تلاش کنید."_s, u"google_authorization_code_missing"_s));
            *accepted = true;
            settleLater(callback, [failure](SharedFuture<QString> &f) { f.completeWithError(failure); });
            return;
        }
        // The page is written before the future is settled, because the resumed flow ends by
        // closing the listener, which drops its connections.
        writePage(request.socket, u"پاسخ گوگل دریافت شد. برای تکمیل ورود به برنامه تارنل برگردید."_s, true);
        *accepted = true;
        settleLater(callback, [code](SharedFuture<QString> &f) { f.complete(code); });
    };

    // Keeps the exception so that success and failure share the clean-up below; it is translated
    // and thrown only after that.
    std::exception_ptr failure;
    QString idToken;
    try {
        // The handler is already installed at this point, so a redirect that comes back at once is
        // not missed.
        if (!_browser || !_browser->openUrl(authorization))
            throw PermissionException(u"مرورگر پیش‌فرض برای ورود با گوگل باز نشد."_s,
                                      u"google_auth_ui_unavailable"_s);
        auto waiting = withTimeout(awaitCode(callback), timeout, *_timers);
        // Resumes with the code, or throws the handler's exception or the time-out's TimeoutError.
        const QString code = co_await waiting;
        // This destroys the handler, so it must not be running; settleLater has let it return
        // before the flow resumes.
        listener->onRequest = {};
        auto exchange = exchangeCode(clientId, clientSecret, code, verifier, redirectUri);
        idToken = co_await exchange;
        validateIdTokenClaims(clientId, nonce, idToken);
    } catch (...) {
        failure = std::current_exception();
    }
    listener->close();
    // A wait abandoned at the time-out ends here; its late outcome is ignored.
    callback.completeWithError(std::make_exception_ptr(
        AuthenticationException(u"پاسخ ورود گوگل دریافت نشد؛ دوباره تلاش کنید."_s, u"google_callback_closed"_s)));
    if (failure) {
        // Rethrown only to sort it by type: a time-out gets its own code, and an unknown exception
        // is wrapped with the original kept as the cause.
        try {
            std::rethrow_exception(failure);
        } catch (const TimeoutError &) {
            AppExceptionDetails details;
            details.cause = failure;
            throw AuthenticationException(u"مهلت ورود با گوگل تمام شد؛ پنجره مرورگر را ببندید و دوباره تلاش کنید."_s,
                                          u"google_sign_in_timeout"_s, details);
        } catch (const AppException &) {
            // Already has a specific code, such as google_oauth_invalid_grant from exchangeCode,
            // and would lose it if wrapped.
            throw;
        } catch (...) {
            AppExceptionDetails details;
            details.cause = failure;
            throw AuthenticationException(u"ورود با گوگل انجام نشد؛ لطفاً دوباره تلاش کنید."_s,
                                          u"google_sign_in_failed"_s, details);
        }
    }
    co_return idToken;
}

// Posts the code and sorts the answer by status: none or 500 and above is a transport failure, 2xx
// must hold an id token, and the rest is read as an OAuth error. The token is returned unchecked;
// requestIdToken validates it.
QCoro::Task<QString> LoopbackGoogleOAuthClient::exchangeCode(QString clientId, QString clientSecret, QString code,
                                                             QString verifier, QString redirectUri)
{
    QUrlQuery form;
    // In a form body a bare + means a space and & starts a new field, so a secret "a+b&c" has to
    // travel as a%2Bb%26c.
    const auto add = [&form](const QString &key, const QString &value) {
        form.addQueryItem(key, QString::fromLatin1(QUrl::toPercentEncoding(value)));
    };
    add(u"client_id"_s, clientId);
    add(u"client_secret"_s, clientSecret);
    add(u"code"_s, code);
    add(u"code_verifier"_s, verifier);
    add(u"grant_type"_s, u"authorization_code"_s);
    add(u"redirect_uri"_s, redirectUri);
    QNetworkRequest request(_endpoints.tokenEndpoint);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/x-www-form-urlencoded"));
    request.setRawHeader("Accept", "application/json");
    // The body carries the secret, the code and the verifier: never sent on to another address.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    // Qt takes milliseconds, so 20 seconds becomes 20000. The limit applies to a stretch without
    // any data moving, not to the whole request.
    request.setTransferTimeout(int(std::chrono::duration_cast<std::chrono::milliseconds>(exchangeTimeout).count()));
    const QByteArray body = form.query(QUrl::FullyEncoded).toUtf8();
    // The caller owns the reply that post() returns; holding it in the frame deletes it on the
    // throwing paths too.
    std::unique_ptr<QNetworkReply> reply(_network->post(request, body));
    co_await qCoro(reply.get()).waitForFinished();
    const QVariant statusAttribute = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // There is no status when no HTTP answer arrived, for example after a refused connection or a
    // time-out before the headers.
    if (!statusAttribute.isValid())
        throw exchangeTransportFailure();
    const int status = statusAttribute.toInt();
    if (status >= 500)
        throw exchangeTransportFailure();
    const std::optional<ValueMap> json = asJsonMap(reply->readAll());
    if (status >= 200 && status < 300) {
        if (!json) {
            AppExceptionDetails details;
            details.metadata.insert(u"statusCode"_s, status);
            throw AuthenticationException(u"پاسخ سرویس ورود گوگل قابل پردازش نبود؛ دوباره تلاش کنید."_s,
                                          u"google_token_exchange_invalid_response"_s, details);
        }
        const QString idToken = auth_json::textOf(json->value(u"id_token"_s)).value_or(QString()).trimmed();
        if (idToken.isEmpty())
            throw idTokenMissing();
        co_return idToken;
    }
    // Reached for statuses below 500 outside 2xx, including a redirect, which is not followed. A
    // body that is not a JSON object leaves both texts empty, and the status alone describes the
    // failure.
    const QString error = json ? auth_json::textOf(json->value(u"error"_s)).value_or(QString()).trimmed() : QString();
    const QString description =
        json ? auth_json::textOf(json->value(u"error_description"_s)).value_or(QString()).trimmed() : QString();
    AppExceptionDetails details;
    details.metadata.insert(u"statusCode"_s, status);
    if (!error.isEmpty())
        details.metadata.insert(u"providerError"_s, error);
    if (!description.isEmpty())
        details.metadata.insert(u"providerDescription"_s, description);
    // The provider rejected the client id or secret, so signing in again with the same settings
    // would not help.
    if (error == u"invalid_client"_s)
        throw AuthenticationException(u"تنظیمات ورود گوگل در این نسخه معتبر نیست؛ لطفاً دوباره بررسی شود."_s,
                                      u"google_oauth_invalid_client"_s, details);
    // The code was expired, already used or issued for other parameters; a new flow obtains a
    // fresh one.
    if (error == u"invalid_grant"_s)
        throw AuthenticationException(u"پاسخ ورود گوگل منقضی یا نامعتبر شد؛ دوباره تلاش کنید."_s,
                                      u"google_oauth_invalid_grant"_s, details);
    throw AuthenticationException(u"گوگل پاسخ معتبری برای ورود برنگرداند؛ دوباره تلاش کنید."_s,
                                  u"google_token_exchange_failed"_s, details);
}

// Works on the payload, the middle part of the token; the other two parts are only counted. The
// checks run in a fixed order and the first that fails throws.
void LoopbackGoogleOAuthClient::validateIdTokenClaims(const QString &clientId, const QString &nonce,
                                                      const QString &idToken) const
{
    const QStringList parts = idToken.split(u'.');
    // Empty parts are counted, so "a..c" gets past this line and fails below, where its blank
    // payload yields no claims.
    if (parts.size() != 3)
        throw invalidIdToken();
    // JWTs use the URL alphabet without padding. Without the abort option Qt skips illegal
    // characters and would decode a damaged payload to something else.
    const auto decoded = QByteArray::fromBase64Encoding(
        parts[1].toLatin1(), QByteArray::Base64UrlEncoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        throw invalidIdToken();
    const std::optional<ValueMap> claims = asJsonMap(*decoded);
    if (!claims)
        throw invalidIdToken();
    const QString issuer = auth_json::textOf(claims->value(u"iss"_s)).value_or(QString());
    if (issuer != _endpoints.issuer && issuer != u"https://"_s + _endpoints.issuer)
        throw invalidIdToken();
    const Value audience = claims->value(u"aud"_s);
    // The audience may be one string or a list. In a list a single entry equal to the client id is
    // enough, and an empty list fails.
    bool audienceOk = audience.isString() && audience.toString() == clientId;
    if (const std::optional<ValueList> list = audience.asList()) {
        for (const Value &entry : *list)
            audienceOk = audienceOk || (entry.isString() && entry.toString() == clientId);
    }
    if (!audienceOk)
        throw invalidIdToken();
    if (!google_oauth::constantTimeEquals(auth_json::textOf(claims->value(u"nonce"_s)).value_or(QString()), nonce))
        throw invalidIdToken();
    const std::optional<qint64> expiry = expiryOf(claims->value(u"exp"_s));
    // Microseconds are cut to whole seconds to match the claim. The expiry second itself counts as
    // expired: with an expiry of 100 the token holds at 99 and is refused at 100, with no leeway
    // for a clock that runs ahead.
    const qint64 now = _clock->utcNow().microsecondsSinceEpoch() / 1000000;
    if (!expiry || now >= *expiry)
        throw invalidIdToken();
}

} // namespace vevuvi
