/*
 * Outgoing requests pass through `authorize`, which waits for an unforced refresh, reads the
 * stored token and puts it on the request. Failures come back through `handleUnauthorized`, which
 * may replace the token and replay the request. The two share no per-request state except the
 * request's extras: the token sent, the retry mark, the skip flag and the bound account travel
 * there. Both are free coroutines that hold the collaborators themselves, so neither touches the
 * interceptor after a suspension.
 */
#include "core/network/auth_interceptor.h"

#include "core/errors/network_exception.h"
#include "core/network/api_error_mapper.h"
#include "core/network/session_refresh_coordinator.h"
#include "core/security/stored_token_session.h"
#include "core/security/token_manager.h"
#include "core/shared/json.h"
#include "core/shared/shared_future.h"

#include <QStringDecoder>
#include <QUrl>

#include <exception>

using namespace Qt::StringLiterals;

namespace vevuvi {

// Shared with each running coroutine, so a request that waits on a refresh keeps its services even
// if the interceptor is destroyed meanwhile.
struct AuthInterceptor::Collaborators {
    // Weak, so the interceptor does not keep the client alive; a replay locks it first and gives
    // up when it is gone.
    std::weak_ptr<HttpClient> client;
    std::shared_ptr<TokenManager> tokens;
    std::shared_ptr<SessionRefreshCoordinator> refresher;
};

namespace {

constexpr QByteArrayView authorizationHeader = "Authorization";

// A value that does not read as a bool counts as false.
bool extraIsTrue(const HttpRequest &request, const char16_t *key)
{
    return request.extra.value(QString::fromUtf16(key)).asBool().value_or(false);
}

QString extraText(const HttpRequest &request, const char16_t *key)
{
    return request.extra.value(QString::fromUtf16(key)).asString().value_or(QString());
}

// Header and extra must name the same token: after a 401, `handleUnauthorized` reads the extra to
// learn which token was refused.
void putToken(HttpRequest &request, const QString &token)
{
    setHeader(request.headers, authorizationHeader.toByteArray(), "Bearer " + token.toUtf8());
    request.extra.insert(QString::fromUtf16(AuthInterceptor::accessTokenAttemptKey), token);
}

// The stored access token, trimmed; empty without one.
QCoro::Task<QString> currentToken(std::shared_ptr<TokenManager> tokens)
{
    const std::optional<QString> token = co_await tokens->accessToken();
    co_return token.value_or(QString()).trimmed();
}

// A failure without an answer, such as a lost connection, is not a 401; callers may read the
// response once this returned true.
bool isUnauthorized(const HttpFailure &failure)
{
    return failure.response() && failure.response()->statusCode == 401;
}

// Thrown when the request's cancel token fires while it waits.
struct RequestCancelledWhileWaiting {};

// The refresh's outcome, or RequestCancelledWhileWaiting as soon as the token is cancelled; the
// refresh itself runs on either way.
template <typename T>
QCoro::Task<void> refreshUnlessCancelled(QCoro::Task<T> refresh, std::shared_ptr<CancelToken> token)
{
    // The future has two possible sources, the refresh and the cancel signal, so the wait can end
    // although the refresh itself is not interrupted.
    SharedFuture<T> outcome = SharedFuture<T>::fromTask(std::move(refresh));
    QMetaObject::Connection connection;
    // A refresh that is already complete skips the cancel check: its outcome counts even when the
    // token has been cancelled.
    if (token && !outcome.isCompleted()) {
        // A signal emitted before the connect would be missed, so the state is checked first.
        if (token->isCancelled())
            throw RequestCancelledWhileWaiting{};
        // The connection has no context object and would last as long as the token, holding the
        // future with it, hence the explicit disconnect below.
        connection = QObject::connect(token.get(), &CancelToken::cancelled, [outcome]() mutable {
            outcome.completeWithError(std::make_exception_ptr(RequestCancelledWhileWaiting{}));
        });
    }
    // The exception is kept and rethrown later so that the disconnect runs on failure too.
    std::exception_ptr failure;
    try {
        co_await outcome;
    } catch (...) {
        failure = std::current_exception();
    }
    QObject::disconnect(connection);
    if (failure)
        std::rethrow_exception(failure);
}

// The outcome of a refresh already under way.
QCoro::Task<SessionRefreshOutcome> refreshOutcome(SharedFuture<SessionRefreshOutcome> refresh)
{
    // Lets the same refresh be awaited twice: once through the cancellable wait, which returns
    // nothing, and once directly for its result.
    const SessionRefreshOutcome outcome = co_await refresh;
    co_return outcome;
}

// Ends in one of two ways: `resolve` with the replay's answer, or `next` with a failure for the
// rest of the chain.
QCoro::Task<ErrorDecision> handleUnauthorized(std::shared_ptr<AuthInterceptor::Collaborators> collaborators,
                                              HttpFailure failure)
{
    // Refers into `failure`, so it must not be read once `failure` has been moved from.
    const HttpRequest &request = failure.request();
    // The retry mark is what stops a loop: a replay answered 401 comes back here with the mark set
    // and passes straight on. A demand for a recent sign-in passes on too, so it triggers no
    // refresh.
    if (!isUnauthorized(failure) || AuthInterceptor::isExcluded(request.path)
        || extraIsTrue(request, AuthInterceptor::skipAuthenticationKey)
        || extraIsTrue(request, AuthInterceptor::authRetryKey)
        || AuthInterceptor::requiresRecentAuthentication(failure))
        co_return ErrorDecision::next(std::move(failure));

    // Without a token of ours on the request, none of ours was rejected.
    const QString sent = extraText(request, AuthInterceptor::accessTokenAttemptKey);
    if (sent.isEmpty())
        co_return ErrorDecision::next(std::move(failure));

    // A token that changed while the request was under way is taken as it is (within the same
    // server session, checked below); otherwise one forced refresh.
    QString fresh;
    try {
        fresh = co_await currentToken(collaborators->tokens);
        // If "A" was sent and the store now holds "B", another call has already refreshed and "B"
        // is used at once. If the store still holds "A", or nothing, a refresh is forced. Several
        // requests refused with "A" therefore need not each force a refresh.
        if (fresh.isEmpty() || fresh == sent) {
            // A cancel of the request ends the wait; the refresh goes on by itself.
            SharedFuture<SessionRefreshOutcome> refreshing =
                SharedFuture<SessionRefreshOutcome>::fromTask(collaborators->refresher->refreshWithOutcome(true));
            QCoro::Task<void> waiting = refreshUnlessCancelled(refreshOutcome(refreshing), request.cancelToken);
            co_await std::move(waiting);
            const SessionRefreshOutcome refreshed = co_await refreshing;
            // A refresh that failed by a fault of its own (offline, server error, too many
            // requests, an unreadable answer) gives the caller that fault, not the 401.
            if (!refreshed.usable && refreshed.fault)
                co_return ErrorDecision::next(HttpFailure(HttpFailureKind::unknown, request,
                                                          u"Session refresh failed."_s, std::nullopt, refreshed.fault));
            // Not usable and no fault of its own: the original 401 is the best account of what
            // happened.
            if (!refreshed.usable)
                co_return ErrorDecision::next(std::move(failure));
            // The outcome is only used as a verdict; the new token itself is read back from the
            // store.
            fresh = co_await currentToken(collaborators->tokens);
        }
    } catch (const RequestCancelledWhileWaiting &) {
        co_return ErrorDecision::next(HttpFailure(HttpFailureKind::cancel, request, u"Request cancelled."_s));
    } catch (...) {
        // The store could not be read: the caller gets the answer the server gave.
        co_return ErrorDecision::next(std::move(failure));
    }
    // If a new sign-in replaced the session during the request, its token has another session id,
    // and a replay would run the old request under the new session. Tokens whose id cannot be read
    // do not match either, so they get no replay.
    if (fresh.isEmpty() || !AuthInterceptor::sameServerSession(sent, fresh))
        co_return ErrorDecision::next(std::move(failure));

    const std::shared_ptr<HttpClient> client = collaborators->client.lock();
    if (!client)
        co_return ErrorDecision::next(std::move(failure));

    // A copy, because the original request is still needed to report a failure.
    HttpRequest replay = request;
    replay.extra.insert(QString::fromUtf16(AuthInterceptor::authRetryKey), true);
    // With the header already set, `authorize` lets the replay through unchanged, so it starts no
    // second refresh.
    putToken(replay, fresh);

    // A replay refused again fails this call only: the session a successful refresh renewed
    // stays, so one feature the server will not serve never signs the person out.
    std::optional<HttpFailure> replayFailure;
    std::exception_ptr unexpected;
    try {
        HttpResponse answer = co_await client->fetch(std::move(replay));
        co_return ErrorDecision::resolve(std::move(answer));
    } catch (const HttpFailure &second) {
        replayFailure = second;
    } catch (...) {
        unexpected = std::current_exception();
    }
    // The caller sees what the replay met, for example a 500, and no longer the first 401.
    if (replayFailure)
        co_return ErrorDecision::next(std::move(*replayFailure));
    co_return ErrorDecision::next(HttpFailure(HttpFailureKind::unknown, failure.request(),
                                              u"Authenticated request retry failed."_s, std::nullopt, unexpected));
}

// The stored session belongs to another account than the one the request is bound to.
QCoro::Task<bool> boundToAnotherAccount(std::shared_ptr<TokenManager> tokens, QString account)
{
    // Only a known, different owner counts as foreign: no session, no user id or a blank one gives
    // false. The owner is trimmed here, while `account` must arrive trimmed. A stored " 42 "
    // therefore matches "42".
    const std::optional<StoredTokenSession> session = co_await tokens->readSession();
    if (!session || !session->userId)
        co_return false;
    const QString owner = session->userId->trimmed();
    co_return !owner.isEmpty() && owner != account;
}

QCoro::Task<RequestDecision> authorize(std::shared_ptr<AuthInterceptor::Collaborators> collaborators,
                                       HttpRequest request)
{
    // An Authorization header set by the caller wins over the stored token.
    if (AuthInterceptor::isExcluded(request.path) || extraIsTrue(request, AuthInterceptor::skipAuthenticationKey)
        || hasHeader(request.headers, authorizationHeader))
        co_return RequestDecision::next(std::move(request));

    std::exception_ptr failure;
    QString token;
    bool cancelled = false;
    bool foreign = false;
    try {
        // The refresh's bool is dropped on purpose of the void wait: what decides is the token
        // found in the store afterwards. Only an exception stops the request.
        QCoro::Task<bool> refresh = collaborators->refresher->refresh(false);
        QCoro::Task<void> waiting = refreshUnlessCancelled(std::move(refresh), request.cancelToken);
        co_await std::move(waiting);
        // Checked after the wait, because the stored session may have changed while the refresh
        // ran.
        const QString account = extraText(request, AuthInterceptor::boundAccountKey).trimmed();
        if (!account.isEmpty()) {
            QCoro::Task<bool> check = boundToAnotherAccount(collaborators->tokens, account);
            foreign = co_await std::move(check);
        }
        // For a foreign session the token is not even read, so it cannot end up on this request.
        if (!foreign)
            token = co_await currentToken(collaborators->tokens);
    } catch (const RequestCancelledWhileWaiting &) {
        cancelled = true;
    } catch (...) {
        failure = std::current_exception();
    }
    if (cancelled)
        co_return RequestDecision::reject(HttpFailure(HttpFailureKind::cancel, request, u"Request cancelled."_s));
    // Refused with the cancel kind, while the inner exception carries `accountSwitchCode`, which
    // tells this case from a cancel by the caller.
    if (foreign) {
        const auto reason = std::make_exception_ptr(NetworkException(
            u"The stored session belongs to another account."_s, QString::fromUtf16(AuthInterceptor::accountSwitchCode),
            NetworkFailureKind::cancelled, std::nullopt, false));
        co_return RequestDecision::reject(
            HttpFailure(HttpFailureKind::cancel, request, u"Request of another account."_s, std::nullopt, reason));
    }
    if (failure) {
        co_return RequestDecision::reject(HttpFailure(
            HttpFailureKind::unknown, request, u"Unable to prepare authenticated request."_s, std::nullopt, failure));
    }
    // Without a token the request still goes out, unauthenticated. Its extra stays unset, so a 401
    // to it leads to no refresh.
    if (!token.isEmpty())
        putToken(request, token);
    co_return RequestDecision::next(std::move(request));
}

} // namespace

AuthInterceptor::AuthInterceptor(std::weak_ptr<HttpClient> client, std::shared_ptr<TokenManager> tokens,
                                 std::shared_ptr<SessionRefreshCoordinator> refresher)
    : _collaborators(std::make_shared<Collaborators>())
{
    // Both checks must come before the moves, which leave the parameters null. The client is not
    // checked here but at each replay.
    requireNonNull(tokens, u"tokens"_s);
    requireNonNull(refresher, u"refresher"_s);
    _collaborators->client = std::move(client);
    _collaborators->tokens = std::move(tokens);
    _collaborators->refresher = std::move(refresher);
}

AuthInterceptor::~AuthInterceptor() = default;

QCoro::Task<RequestDecision> AuthInterceptor::onRequest(HttpRequest request)
{
    // Not a coroutine itself: it hands over a copy of the shared pointer, so no coroutine frame
    // depends on `this`.
    return authorize(_collaborators, std::move(request));
}

QCoro::Task<ErrorDecision> AuthInterceptor::onError(HttpFailure failure)
{
    return handleUnauthorized(_collaborators, std::move(failure));
}

const QSet<QString> &AuthInterceptor::excludedPaths()
{
    static const QSet<QString> paths = {
        u"/api/v1/auth/phone/request-otp"_s,
        u"/api/v1/auth/phone/verify-otp"_s,
        u"/api/v1/auth/password/register"_s,
        u"/api/v1/auth/password/login"_s,
        u"/api/v1/auth/email/resend-verification"_s,
        u"/api/v1/auth/email/verify"_s,
        u"/api/v1/auth/username/register"_s,
        u"/api/v1/auth/username/login"_s,
        u"/api/v1/auth/google/login"_s,
        u"/api/v1/auth/session/refresh"_s,
        u"/api/v1/app-updates/check"_s,
    };
    return paths;
}

// The query is dropped before the comparison: "/api/v1/auth/email/verify?x=1" is excluded, while
// "/api/v1/auth/email/verify/" with its last slash is not.
bool AuthInterceptor::isExcluded(const QString &path)
{
    const QUrl address(path, QUrl::StrictMode);
    const QString part = address.isValid() ? address.path(QUrl::FullyEncoded) : path;
    return excludedPaths().contains(part);
}

bool AuthInterceptor::requiresRecentAuthentication(const HttpFailure &failure)
{
    // Also guarantees that a response exists before its body is read below.
    if (!isUnauthorized(failure))
        return false;
    return ApiErrorMapper::decode(failure.response()->data, 401).code == u"recent_login_required"_s;
}

std::optional<QString> AuthInterceptor::sessionIdOf(const QString &token)
{
    const QStringList parts = token.split(u'.');
    if (parts.size() != 3)
        return std::nullopt;
    const QString &middle = parts.at(1);
    for (const QChar c : middle) {
        // `toLatin1` cannot represent every character, so non-ASCII text is turned away before the
        // conversion could alter it.
        if (c.unicode() > 0x7f)
            return std::nullopt;
    }
    QByteArray encoded = middle.toLatin1();
    // Tokens usually leave out the padding: 42 characters get two "=", 43 get one, 44 none.
    while (encoded.size() % 4 != 0)
        encoded.append('=');
    // Without the abort flag, characters outside the alphabet would be skipped and a damaged part
    // could still decode.
    const QByteArray::FromBase64Result decoded = QByteArray::fromBase64Encoding(
        encoded, QByteArray::Base64UrlEncoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(decoded.decoded);
    // The decoder substitutes invalid bytes rather than stopping, so the error has to be asked
    // for.
    if (utf8.hasError())
        return std::nullopt;
    Value claims;
    try {
        claims = parseJson(text);
    } catch (...) {
        return std::nullopt;
    }
    if (!claims.isMap())
        return std::nullopt;
    // The number 42 and the text "42" give the same id; a missing claim or another type leaves it
    // empty, which means none.
    const Value sid = claims.get(u"sid"_s);
    QString id;
    if (sid.isString())
        id = sid.toString();
    else if (sid.isInt())
        id = QString::number(sid.toInt());
    if (id.isEmpty())
        return std::nullopt;
    return id;
}

bool AuthInterceptor::sameServerSession(const QString &first, const QString &second)
{
    const std::optional<QString> id = sessionIdOf(first);
    // The first id must exist: two empty optionals compare equal, so two unreadable tokens would
    // otherwise pass as one session.
    return id && id == sessionIdOf(second);
}

} // namespace vevuvi
