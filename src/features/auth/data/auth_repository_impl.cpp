/*
 * Runs sign-in, restore, refresh and sign-out across the server, the token store, the session
 * store and the account scope. A sign-in saves its tokens, loads status and account, then writes
 * the joined session; phone and Google sign-in can fall back to a provisional session when that
 * load fails for a passing reason. The shared state is _epoch: an operation notes it, compares it
 * after its awaits, and gives up once a sign-out or invalidation has moved it. Failures are sorted
 * by whether the session may go on from its cached or offline copy or has to end.
 */
#include "features/auth/data/auth_repository_impl.h"

#include "core/errors/app_exception.h"
#include "core/errors/network_exception.h"
#include "core/network/session_refresh_coordinator.h"
#include "core/security/token_manager.h"
#include "core/shared/clock_service.h"
#include "core/shared/spawn.h"
#include "core/shared/timer_source.h"
#include "features/auth/data/auth_remote_data_source.h"
#include "features/auth/data/auth_session_store.h"
#include "features/auth/domain/google_identity_provider.h"
#include "features/auth/domain/google_login_error_mapper.h"
#include "features/auth/domain/session_ports.h"

#include <array>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {

namespace {

// isSupersededError recognises this exception by its code, so the two texts must change together.
AuthenticationException superseded()
{
    return AuthenticationException(u"عملیات نشست با خروج یا ورود جدید جایگزین شد."_s,
                                   u"session_operation_superseded"_s);
}

bool isSupersededError(const std::exception_ptr &error)
{
    try {
        // An exception_ptr does not reveal its type, so this helper and the ones below rethrow it
        // locally and see which handler catches it.
        std::rethrow_exception(error);
    } catch (const AuthenticationException &e) {
        return e.code() == u"session_operation_superseded"_s;
    } catch (...) {
        return false;
    }
}

// Kinds after which loading the session again may help.
bool isTransientLoadFailure(NetworkFailureKind kind)
{
    switch (kind) {
    case NetworkFailureKind::noConnection:
    case NetworkFailureKind::timeout:
    case NetworkFailureKind::notFound:
    case NetworkFailureKind::rateLimited:
    case NetworkFailureKind::server:
    case NetworkFailureKind::unknown:
        return true;
    // Refusals such as unauthorized and forbidden, and malformed answers, land here, so they are
    // neither retried nor covered by a provisional session.
    default:
        return false;
    }
}

// The exception is copied into the caller's holder and the result points into that copy, so the
// holder must outlive the pointer. Null means the error is of another type.
const NetworkException *asNetwork(const std::exception_ptr &error, std::optional<NetworkException> &holder)
{
    try {
        std::rethrow_exception(error);
    } catch (const NetworkException &e) {
        holder.emplace(e);
        return &*holder;
    } catch (...) {
        return nullptr;
    }
}

bool isTimeout(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const TimeoutError &) {
        return true;
    } catch (...) {
        return false;
    }
}

// Also true for a superseded operation, which is an AuthenticationException too. Callers that
// would end the session must rule that out with isSupersededError or an epoch comparison.
bool isAuthentication(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const AuthenticationException &) {
        return true;
    } catch (...) {
        return false;
    }
}

// Picks the text by the phase in which the exchange failed; an absent or unknown phase gets the
// general G-N1 text at the end.
QString backendExchangeMessage(const QString &phase)
{
    if (phase == u"connect"_s)
        return u"پاسخ گوگل دریافت شد، اما اتصال به سرور ورود تارنل به‌موقع برقرار نشد. (G-N2)"_s; // ascii-digits: error code
    if (phase == u"receive"_s)
        return u"پاسخ گوگل دریافت شد، اما پاسخ درخواست ورود تارنل به‌موقع نرسید. (G-N3)"_s; // ascii-digits: error code
    if (phase == u"send"_s)
        return u"پاسخ گوگل دریافت شد، اما ارسال درخواست ورود تارنل به‌موقع کامل نشد. (G-N4)"_s; // ascii-digits: error code
    if (phase == u"connection"_s)
        return u"پاسخ گوگل دریافت شد، اما اتصال به سرور ورود تارنل قطع شد یا برقرار نشد. (G-N5)"_s; // ascii-digits:
                                                                                                    // error code
    return u"پاسخ گوگل دریافت شد، اما ارتباط با سرور ورود تارنل کامل نشد. اتصال را بررسی کنید و دوباره تلاش کنید. (G-N1)"_s; // ascii-digits: error code
}

// Pauses between tries: three pauses allow four tries, and a load that keeps failing waits 250 +
// 650 + 1200 = 2100 ms in all. The try limit in loadRemoteSessionWithRetry must match this size.
constexpr std::array<Duration, 3> retryDelays{250ms, 650ms, 1200ms};

} // namespace

// Holds a shared_ptr to the repository in the coroutine frame while the inner task runs. Without
// it, a task that goes on after its caller has left could use a destroyed object.
template <typename T>
QCoro::Task<T> AuthRepositoryImpl::held(std::shared_ptr<AuthRepositoryImpl> self, QCoro::Task<T> task)
{
    Q_UNUSED(self);
    co_return co_await task;
}

AuthRepositoryImpl::AuthRepositoryImpl(AuthRepositoryDependencies dependencies) : _d(std::move(dependencies)) {}

AuthRepositoryImpl::~AuthRepositoryImpl() = default;

// Call this after an await and before acting on the result: while a coroutine is suspended, a
// sign-out may have moved _epoch, and going on would write back a session that was just ended.
void AuthRepositoryImpl::checkEpoch(quint64 epoch) const
{
    if (epoch != _epoch)
        throw superseded();
}

// Waits for the step up to bestEffortLimit and swallows whatever it throws, the time-out included,
// so a side task can neither fail nor block the main flow.
QCoro::Task<void> AuthRepositoryImpl::bestEffort(QCoro::Task<void> step)
{
    try {
        auto limited = withTimeout(std::move(step), bestEffortLimit, *_d.timers);
        co_await limited;
    } catch (...) {
    }
}

// ---- shared steps ----

QCoro::Task<void> AuthRepositoryImpl::storeTokenBundle(TokenBundleModel bundle, quint64 epoch)
{
    checkEpoch(epoch);
    // One reading of the clock serves both expiries. With accessTokenExpiresIn at 900,
    // accessExpiresAt is 15 minutes after this moment.
    const DateTime now = _d.clock->utcNow();
    StoredTokenSession session;
    session.accessToken = bundle.accessToken;
    session.refreshToken = bundle.refreshToken;
    session.accessExpiresAt = now + std::chrono::seconds(bundle.accessTokenExpiresIn);
    session.refreshExpiresAt = now + std::chrono::seconds(bundle.refreshTokenExpiresIn);
    session.tokenType = bundle.tokenType;
    session.userId = bundle.userId;
    co_await _d.tokens->saveSession(session);
    checkEpoch(epoch);
}

// Joins the status and account answers into a session, then makes it current locally. The epoch is
// checked after each await, because each one gives a sign-out the chance to run. A cached session
// supplies what the server answers lack here: creation time, last sign-in and device names.
QCoro::Task<AuthSession> AuthRepositoryImpl::loadRemoteSession(quint64 epoch, AuthProvider provider,
                                                               std::optional<AuthSession> cached)
{
    checkEpoch(epoch);
    const SessionStatusModel status = co_await _d.remote->sessionStatus();
    checkEpoch(epoch);
    const AccountMeModel account = co_await _d.remote->getAccount();
    checkEpoch(epoch);
    // A reload keeps the earlier sign-in time; the present time is used only when no cached value
    // exists.
    const std::optional<DateTime> lastSignedIn =
        cached && cached->user.lastSignedInAt ? cached->user.lastSignedInAt : std::optional<DateTime>(_d.clock->now());
    AuthSession session;
    session.id = status.sessionKey;
    session.user = account.toUser(status.userId).copyWith(status.accountStatus, lastSignedIn, status.profileCompleted);
    session.createdAt = cached ? cached->createdAt : _d.clock->now();
    session.expiresAt = status.sessionExpiresAt;
    session.provider = provider;
    session.isCurrent = true;
    if (cached) {
        session.deviceName = cached->deviceName;
        session.devicePlatform = cached->devicePlatform;
    }
    // The scope and the tokens' user id are set before the store is written, so a session found in
    // the store already has both behind it.
    checkEpoch(epoch);
    co_await _d.scopes->activateAccount(session.user.id);
    checkEpoch(epoch);
    co_await _d.tokens->updateUserId(session.user.id);
    checkEpoch(epoch);
    co_await _d.store->write(session);
    checkEpoch(epoch);
    co_return session;
}

// Repeats the load for passing network failures only; any other error, a superseded epoch
// included, leaves at once.
QCoro::Task<AuthSession> AuthRepositoryImpl::loadRemoteSessionWithRetry(quint64 epoch, AuthProvider provider)
{
    for (int attempt = 1;; ++attempt) {
        // The error is carried out of the handler because C++ does not allow co_await inside a
        // catch block, and the pause below needs one. The same pattern returns in later methods.
        std::exception_ptr failure;
        try {
            co_return co_await loadRemoteSession(epoch, provider, std::nullopt);
        } catch (...) {
            failure = std::current_exception();
        }
        std::optional<NetworkException> holder;
        const NetworkException *network = asNetwork(failure, holder);
        // The fourth failure is rethrown here, so the index below stays within 0 to 2: attempt 1
        // waits 250 ms and attempt 3 waits 1200 ms.
        if (!network || !isTransientLoadFailure(network->kind()) || attempt >= 4)
            std::rethrow_exception(failure);
        co_await sleep(*_d.timers, retryDelays[std::size_t(attempt - 1)]);
    }
}

// Finishes a phone or Google sign-in. The tokens are saved first, since the user is already
// accepted by then; a slow or failing load ends in a provisional session, while a refusal ends the
// session and reaches the caller.
QCoro::Task<AuthSession> AuthRepositoryImpl::acceptTokenBundle(TokenBundleModel bundle, AuthProvider provider,
                                                               quint64 epoch)
{
    checkEpoch(epoch);
    co_await storeTokenBundle(bundle, epoch);
    std::exception_ptr failure;
    try {
        // The limit covers all the tries together with the pauses between them, not each request.
        auto load = withTimeout(held(self(), loadRemoteSessionWithRetry(epoch, provider)), signInLoadLimit, *_d.timers);
        AuthSession session = co_await load;
        auto clearing = _d.store->clearPendingPhoneOtp();
        co_await bestEffort(std::move(clearing));
        co_return session;
    } catch (...) {
        failure = std::current_exception();
    }
    if (isTimeout(failure)) {
        _d.remote->cancelSessionHydrationRequests();
        checkEpoch(epoch);
        // The timed-out load may still be running with the old number. Moving from, say, 5 to 6
        // makes its next checkEpoch(5) throw, so it cannot overwrite the provisional session,
        // which is stored under 6.
        const quint64 next = ++_epoch;
        co_return co_await storeProvisionalSession(bundle, provider, next);
    }
    if (isAuthentication(failure)) {
        // When the epoch has moved, a newer operation owns the stored state, so it must not be
        // cleared here; the error still goes to the caller.
        if (_epoch == epoch)
            co_await invalidateSession({});
        std::rethrow_exception(failure);
    }
    std::optional<NetworkException> holder;
    if (const NetworkException *network = asNetwork(failure, holder)) {
        if (network->kind() == NetworkFailureKind::unauthorized || network->kind() == NetworkFailureKind::forbidden) {
            if (_epoch == epoch)
                co_await invalidateSession({});
            std::rethrow_exception(failure);
        }
        // The load has already ended here, so the provisional session can keep the same epoch,
        // unlike after a time-out.
        if (isTransientLoadFailure(network->kind()) && _epoch == epoch)
            co_return co_await storeProvisionalSession(bundle, provider, epoch);
    }
    std::rethrow_exception(failure);
}

// Builds a session from the token answer alone, so the user has an id and flags but no name or
// address yet. A later loadRemoteSession that gets it as the cached session replaces it with
// server data and keeps its creation time.
QCoro::Task<AuthSession> AuthRepositoryImpl::storeProvisionalSession(TokenBundleModel bundle, AuthProvider provider,
                                                                     quint64 epoch)
{
    checkEpoch(epoch);
    const DateTime now = _d.clock->now();
    AuthSession session;
    // The prefix marks an id made here and not by the server; for user 42 it is "bootstrap:", the
    // provider's name, a colon and 42.
    session.id = u"bootstrap:"_s + enumName(provider) + u':' + bundle.userId;
    session.user.id = bundle.userId;
    session.user.createdAt = now;
    session.user.lastSignedInAt = now;
    session.user.isEmailVerified = bundle.emailVerified;
    session.user.isPhoneVerified = provider == AuthProvider::phone;
    session.user.profileCompleted = bundle.profileCompleted;
    session.user.accountStatus = bundle.profileCompleted ? AccountStatus::active : AccountStatus::pendingProfile;
    if (const std::optional<LinkedAuthProvider> linked = linkedProviderOf(provider))
        session.user.linkedProviders = {*linked};
    session.createdAt = now;
    // The server's session expiry is not known yet, so the access token's lifetime stands in for
    // it.
    session.expiresAt = now + std::chrono::seconds(bundle.accessTokenExpiresIn);
    session.provider = provider;
    session.isCurrent = true;
    co_await _d.scopes->activateAccount(session.user.id);
    checkEpoch(epoch);
    co_await _d.tokens->updateUserId(session.user.id);
    checkEpoch(epoch);
    co_await _d.store->write(session);
    checkEpoch(epoch);
    auto clearing = _d.store->clearPendingPhoneOtp();
    co_await bestEffort(std::move(clearing));
    co_return session;
}

// Tries to continue without the server. An empty result means that this is not allowed or not
// possible; the caller then decides whether the session ends. The given cached session is used
// when there is one, otherwise the store is read.
QCoro::Task<std::optional<AuthSession>> AuthRepositoryImpl::offlineRestore(std::optional<QString> userId, quint64 epoch,
                                                                           std::optional<AuthSession> cached)
{
    const QString id = userId.value_or(QString()).trimmed();
    if (id.isEmpty())
        co_return std::nullopt;
    try {
        std::optional<AuthSession> session = cached;
        if (!session)
            session = co_await _d.store->read();
        checkEpoch(epoch);
        // The stored session must be the current one and belong to the same user as the tokens, so
        // one account's session cannot open under another's tokens. Without a verifier, nothing is
        // restored.
        if (!session || !session->isCurrent || session->user.id != id || !_d.offlineVerifier)
            co_return std::nullopt;
        const std::optional<DateTime> until = co_await _d.offlineVerifier(*session, id);
        checkEpoch(epoch);
        // The verifier's limit must lie after the present time; one that has already passed counts
        // as no permission.
        if (!until || !until->isAfter(_d.clock->utcNow()))
            co_return std::nullopt;
        co_await _d.scopes->activateAccount(id);
        checkEpoch(epoch);
        co_return session->withLocalRouteExtendedUntil(*until);
    } catch (const AuthenticationException &) {
        // Lets the superseded error from checkEpoch through. The handler below would turn it into
        // an ordinary empty result, and the caller would carry on with an outdated operation.
        throw;
    } catch (...) {
        co_return std::nullopt;
    }
}

// Refreshes the tokens, then loads the session. When no refresh took place but the refresh token
// is still valid, the cached session is returned unchanged, or the server is asked if there is
// none. Otherwise an offline restore is tried for an expired token, and failing that the session
// ends with "session_refresh_rejected".
QCoro::Task<AuthSession> AuthRepositoryImpl::refreshAndLoad(quint64 epoch, AuthProvider provider,
                                                            std::optional<AuthSession> cached)
{
    const bool refreshed = co_await _d.refresher->refresh(false);
    checkEpoch(epoch);
    if (refreshed)
        co_return co_await loadRemoteSession(epoch, provider, cached);
    const bool valid = co_await _d.tokens->hasValidRefreshToken();
    checkEpoch(epoch);
    if (valid) {
        if (cached)
            co_return *cached;
        co_return co_await loadRemoteSession(epoch, provider, cached);
    }
    const std::optional<StoredTokenSession> tokens = co_await _d.tokens->readSession();
    checkEpoch(epoch);
    if (tokens && tokens->isRefreshExpired(_d.clock->utcNow())) {
        if (std::optional<AuthSession> restored = co_await offlineRestore(tokens->userId, epoch, cached))
            co_return *restored;
    }
    co_await invalidateSession({});
    throw AuthenticationException(u"نشست تارنل معتبر نیست؛ لطفاً دوباره وارد شوید."_s, u"session_refresh_rejected"_s);
}

// Started after a cached session was handed out, so nobody waits for its result. It takes the
// session by value because it outlives the call that started it, and ordinary failures end here
// quietly.
QCoro::Task<void> AuthRepositoryImpl::refreshInBackground(quint64 epoch, AuthSession cached)
{
    std::exception_ptr failure;
    try {
        QCoro::Task<AuthSession> refreshing =
            withTimeout(held(self(), refreshAndLoad(epoch, cached.provider, cached)), restoreLimit, *_d.timers);
        co_await refreshing;
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    // The server ended the session itself (the refresh dropped its tokens): the cached session
    // ends too, so no screen keeps showing an account the server has forgotten. A 401 from a
    // call while the tokens stay, a lost connection, a time-out or a server fault keep it.
    std::optional<NetworkException> holder;
    const NetworkException *network = asNetwork(failure, holder);
    const bool refused = network ? network->kind() == NetworkFailureKind::unauthorized
                                 : isAuthentication(failure) && !isSupersededError(failure);
    // The epoch is compared twice because tokensDropped suspends, and a new sign-in could finish
    // during that read; its tokens must not be cleared.
    if (refused && _epoch == epoch && co_await tokensDropped() && _epoch == epoch)
        co_await invalidateSession({});
}

QCoro::Task<bool> AuthRepositoryImpl::tokensDropped()
{
    try {
        const std::optional<StoredTokenSession> tokens = co_await _d.tokens->readSession();
        co_return !tokens;
    } catch (...) {
        // An unreadable store says nothing about the server's decision, so a read error alone does
        // not end the session.
        co_return false;
    }
}

// Ends the session locally. Clearing the tokens and the session is awaited, so neither is left
// when this returns normally; the notification, one-time code and scope steps are only started, so
// they cannot delay it.
QCoro::Task<void> AuthRepositoryImpl::invalidateSession(Invalidation how)
{
    // Done before the first await, so operations that resume during the clearing already see the
    // new number.
    if (how.supersedeOperations)
        ++_epoch;
    if (how.invalidateNotifications)
        spawnBestEffort(_d.notifications->invalidateLocalSession());
    co_await _d.tokens->clear();
    co_await _d.store->clear();
    if (how.clearPendingPhoneOtp)
        spawnBestEffort(_d.store->clearPendingPhoneOtp());
    spawnBestEffort(_d.scopes->activateGuest());
}

// Tidies up when there are no tokens at all. Unlike invalidateSession it leaves the epoch and the
// token store alone.
QCoro::Task<void> AuthRepositoryImpl::settleSignedOut()
{
    spawnBestEffort(_d.notifications->invalidateLocalSession());
    co_await _d.store->clear();
    spawnBestEffort(_d.scopes->activateGuest());
}

// Used when a refresh brought nothing new. An expired cached session first gets a chance at an
// offline restore; if that gives nothing, the cached session itself is returned.
QCoro::Task<std::optional<AuthSession>>
AuthRepositoryImpl::fallBackToCached(quint64 epoch, std::optional<QString> userId, AuthSession cached)
{
    if (cached.isExpiredAt(_d.clock->utcNow())) {
        if (std::optional<AuthSession> restored = co_await offlineRestore(userId, epoch, cached))
            co_return restored;
    }
    co_await _d.scopes->activateAccount(cached.user.id);
    co_return cached;
}

// ---- sign-up and sign-in ----

QCoro::Task<PendingEmailVerification> AuthRepositoryImpl::signUp(QString displayName, QString email, QString password)
{
    // The name and address are normalised, but the password goes out exactly as typed, since
    // trimming it would change the secret.
    co_return co_await _d.remote->registerEmail(displayName.trimmed(), email.trimmed().toLower(), password);
}

QCoro::Task<PendingEmailVerification> AuthRepositoryImpl::resendEmailVerification(QString displayName, QString email,
                                                                                  QString password)
{
    co_return co_await _d.remote->resendEmailVerification(displayName.trimmed(), email.trimmed().toLower(), password);
}

// Loads the session once, without the retries and provisional fallback of acceptTokenBundle, so a
// failed load reaches the caller although the tokens are already saved.
QCoro::Task<AuthSession> AuthRepositoryImpl::verifyEmailRegistration(QString challengeId, QString code)
{
    const TokenBundleModel bundle = co_await _d.remote->verifyRegistrationEmail(challengeId, code);
    const quint64 epoch = _epoch;
    co_await storeTokenBundle(bundle, epoch);
    co_return co_await loadRemoteSession(epoch, AuthProvider::password, std::nullopt);
}

QCoro::Task<AuthSession> AuthRepositoryImpl::signUpWithUsername(QString username, QString password)
{
    const TokenBundleModel bundle = co_await _d.remote->registerUsername(password, username.trimmed());
    const quint64 epoch = _epoch;
    co_await storeTokenBundle(bundle, epoch);
    co_return co_await loadRemoteSession(epoch, AuthProvider::password, std::nullopt);
}

// Remembers the challenge so that code entry can resume later. The server's durations become
// points in time: with expiresIn 120 and resendAfter 60, the code lapses two minutes from now and
// a new one may be asked for after one.
QCoro::Task<OtpChallenge> AuthRepositoryImpl::requestPhoneOtp(QString phone)
{
    const QString trimmed = phone.trimmed();
    const OtpChallenge challenge = co_await _d.remote->requestPhoneOtp(trimmed);
    const DateTime now = _d.clock->utcNow();
    PendingPhoneOtp pending;
    pending.phone = trimmed;
    pending.challengeId = challenge.challengeId;
    pending.expiresAt = now + std::chrono::seconds(challenge.expiresIn);
    pending.resendAvailableAt = now + std::chrono::seconds(challenge.resendAfter);
    pending.attemptsRemaining = PendingPhoneOtp::maxAttempts;
    co_await _d.store->writePendingPhoneOtp(pending);
    co_return challenge;
}

QCoro::Task<AuthSession> AuthRepositoryImpl::verifyPhoneOtp(QString challengeId, QString code)
{
    const PhoneOtpVerifyResponseModel answer = co_await _d.remote->verifyPhoneOtp(challengeId, code);
    // Throws for a refused code before anything is stored, so the pending code stays in place for
    // another try.
    const TokenBundleModel bundle = answer.requireTokenBundle(challengeId);
    co_return co_await acceptTokenBundle(bundle, AuthProvider::phone, _epoch);
}

QCoro::Task<void> AuthRepositoryImpl::savePendingPhoneOtp(PendingPhoneOtp otp)
{
    co_await _d.store->writePendingPhoneOtp(std::move(otp));
}

QCoro::Task<std::optional<PendingPhoneOtp>> AuthRepositoryImpl::getPendingPhoneOtp()
{
    std::optional<PendingPhoneOtp> pending = co_await _d.store->readPendingPhoneOtp();
    if (!pending)
        co_return std::nullopt;
    // An expired code is removed as soon as it is noticed, so the caller sees the same empty
    // result as when none was stored.
    if (pending->isExpiredAt(_d.clock->utcNow())) {
        co_await _d.store->clearPendingPhoneOtp();
        co_return std::nullopt;
    }
    co_return pending;
}

QCoro::Task<void> AuthRepositoryImpl::clearPendingPhoneOtp()
{
    co_await _d.store->clearPendingPhoneOtp();
}

QCoro::Task<AuthSession> AuthRepositoryImpl::signInWithGoogle()
{
    // Read before the identity request, which may wait on the user. A sign-out in the meantime
    // makes the check below refuse the token instead of signing the user in again.
    const quint64 epoch = _epoch;
    const QString token = co_await _d.google->requestIdToken();
    checkEpoch(epoch);
    co_return co_await signInWithGoogleIdTokenUnder(token, epoch);
}

QCoro::Task<AuthSession> AuthRepositoryImpl::signInWithGoogleIdToken(QString idToken)
{
    co_return co_await signInWithGoogleIdTokenUnder(std::move(idToken), _epoch);
}

// Exchanges the Google token for the server's own tokens. The epoch comes from the caller, so the
// time spent obtaining the token can count as part of the same operation.
QCoro::Task<AuthSession> AuthRepositoryImpl::signInWithGoogleIdTokenUnder(QString idToken, quint64 epoch)
{
    checkEpoch(epoch);
    const QString token = idToken.trimmed();
    if (token.isEmpty())
        throw AuthenticationException(u"توکن معتبر ورود گوگل دریافت نشد؛ لطفاً دوباره تلاش کنید."_s,
                                      u"google_id_token_missing"_s);
    std::optional<GoogleLoginResponseModel> answer;
    std::exception_ptr failure;
    try {
        answer = co_await _d.remote->loginGoogle(token);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        std::optional<NetworkException> holder;
        const NetworkException *network = asNetwork(failure, holder);
        if (!network)
            std::rethrow_exception(failure);
        if (network->kind() == NetworkFailureKind::timeout || network->kind() == NetworkFailureKind::noConnection) {
            // The original details and error stay attached as the cause, while the message tells
            // the user that Google had answered and the later exchange with the server failed.
            AppExceptionDetails details = network->details();
            details.cause = failure;
            details.causeText.reset();
            const QString phase = network->metadata().value(u"phase"_s).asString().value_or(QString());
            throw NetworkException(backendExchangeMessage(phase), u"google_backend_exchange_unavailable"_s,
                                   network->kind(), network->statusCode(), true, details);
        }
        // This call has to leave by throwing: the answer is empty on this path and is dereferenced
        // below.
        GoogleLoginErrorMapper::rethrowFor(*network, failure);
    }
    checkEpoch(epoch);
    co_return co_await acceptTokenBundle(answer->toTokenBundle(), AuthProvider::google, epoch);
}

// ---- the current session ----

QCoro::Task<std::optional<AuthSession>> AuthRepositoryImpl::getCurrentSession()
{
    // Restores the session at start. With no tokens it settles as signed out; with an expired
    // refresh token it tries the offline way; with a cached session it answers at once and
    // refreshes behind it. Only a missing cached session makes the caller wait for the server.
    const quint64 epoch = _epoch;
    const std::optional<StoredTokenSession> tokens = co_await _d.tokens->readSession();
    if (!tokens) {
        co_await settleSignedOut();
        co_return std::nullopt;
    }
    std::optional<AuthSession> cached;
    bool mismatch = false;
    if (tokens->isRefreshExpired(_d.clock->utcNow())) {
        if (std::optional<AuthSession> restored = co_await offlineRestore(tokens->userId, epoch, std::nullopt))
            co_return restored;
        mismatch = true;
    } else {
        cached = co_await _d.store->read();
        if (!cached) {
            std::exception_ptr failure;
            try {
                // One limit covers the refresh and the load together, and held keeps the
                // repository alive for the load.
                auto load = withTimeout(held(self(), refreshAndLoad(epoch, AuthProvider::unknown, std::nullopt)),
                                        restoreLimit, *_d.timers);
                co_return co_await load;
            } catch (...) {
                failure = std::current_exception();
            }
            if (isTimeout(failure))
                throw NetworkException(u"بازیابی نشست تارنل بیش از حد طول کشید."_s, u"session_restore_timeout"_s,
                                       NetworkFailureKind::timeout, std::nullopt, true);
            std::optional<NetworkException> holder;
            if (const NetworkException *network = asNetwork(failure, holder)) {
                // A 401 ends the session only when the server ended it (the tokens are gone).
                if (network->kind() != NetworkFailureKind::unauthorized || !co_await tokensDropped())
                    std::rethrow_exception(failure);
                if (_epoch == epoch)
                    co_await invalidateSession({});
                co_return std::nullopt;
            }
            if (isAuthentication(failure)) {
                // A superseded restore returns empty without clearing anything, because the
                // operation that replaced it now owns the stored state.
                if (!isSupersededError(failure) && _epoch == epoch)
                    co_await invalidateSession({});
                co_return std::nullopt;
            }
            std::rethrow_exception(failure);
        }
        if (cached->isExpiredAt(_d.clock->utcNow())) {
            if (std::optional<AuthSession> restored = co_await offlineRestore(tokens->userId, epoch, cached))
                co_return restored;
        }
        const QString storedUser = tokens->userId.value_or(QString()).trimmed();
        // Tokens without a user id accept the cached session; a different id means that the two
        // stores belong to different accounts, and the session is ended below.
        if (storedUser.isEmpty() || storedUser == cached->user.id) {
            co_await _d.scopes->activateAccount(cached->user.id);
            spawnBestEffort(held(self(), refreshInBackground(epoch, *cached)));
            co_return cached;
        }
        mismatch = true;
    }
    Q_UNUSED(mismatch);
    if (_epoch == epoch)
        co_await invalidateSession({});
    co_return std::nullopt;
}

// Not a plain read: it runs the full restore, so it may end the session or start a background
// refresh.
QCoro::Task<std::optional<User>> AuthRepositoryImpl::getCurrentUser()
{
    const std::optional<AuthSession> session = co_await getCurrentSession();
    if (!session)
        co_return std::nullopt;
    co_return session->user;
}

QCoro::Task<std::optional<AuthSession>> AuthRepositoryImpl::refreshCurrentSession()
{
    // Asks for a refresh now and waits for it. An empty result means the session has ended, a
    // cached one means the server gave nothing newer, and a superseded operation reaches the
    // caller as an exception.
    const quint64 epoch = _epoch;
    const std::optional<AuthSession> cached = co_await _d.store->read();
    const std::optional<StoredTokenSession> tokens = co_await _d.tokens->readSession();
    checkEpoch(epoch);
    const std::optional<QString> userId = tokens ? tokens->userId : std::nullopt;
    if (tokens && tokens->isRefreshExpired(_d.clock->utcNow())) {
        if (std::optional<AuthSession> restored = co_await offlineRestore(userId, epoch, cached))
            co_return restored;
        if (_epoch == epoch)
            co_await invalidateSession({});
        co_return std::nullopt;
    }
    std::exception_ptr failure;
    try {
        // The refresh and the load below each get their own restoreLimit, so together they may
        // take up to twice that time.
        auto refresh = withTimeout(_d.refresher->refresh(true), restoreLimit, *_d.timers);
        const bool refreshed = co_await refresh;
        bool loadRemote = true;
        if (!refreshed) {
            const bool valid = co_await _d.tokens->hasValidRefreshToken();
            if (!valid) {
                if (_epoch == epoch)
                    co_await invalidateSession({});
                co_return std::nullopt;
            }
            // No refresh took place, but the refresh token is still valid, so the cached session
            // is used without asking the server.
            if (cached && _epoch == epoch)
                loadRemote = false;
        }
        if (loadRemote) {
            auto load = withTimeout(
                held(self(), loadRemoteSession(epoch, cached ? cached->provider : AuthProvider::unknown, cached)),
                restoreLimit, *_d.timers);
            co_return co_await load;
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        if (isTimeout(failure)) {
            // A time-out is hidden only when there is a cached session to show and no newer
            // operation has taken over.
            if (!cached || _epoch != epoch)
                throw NetworkException(
                    u"به‌روزرسانی نشست تارنل بیش از حد طول کشید."_s,
                    u"session_refresh_timeout"_s, NetworkFailureKind::timeout, std::nullopt, true);
        } else {
            std::optional<NetworkException> holder;
            const NetworkException *network = asNetwork(failure, holder);
            if (!network)
                std::rethrow_exception(failure);
            const bool ended = network->kind() == NetworkFailureKind::unauthorized && co_await tokensDropped();
            if (ended) {
                if (_epoch == epoch)
                    co_await invalidateSession({});
                co_return std::nullopt;
            }
            // A 401 from a call while the tokens stay is one call's refusal: the cached session goes on.
            const bool transient =
                network->kind() == NetworkFailureKind::noConnection || network->kind() == NetworkFailureKind::timeout
                || network->kind() == NetworkFailureKind::server || network->kind() == NetworkFailureKind::rateLimited
                || network->kind() == NetworkFailureKind::unauthorized
                || network->kind() == NetworkFailureKind::malformedResponse;
            if (!transient || !cached || _epoch != epoch)
                std::rethrow_exception(failure);
        }
    }
    // Each path to this point has made sure that cached holds a session, so the dereference is
    // valid; keep that true when adding a branch above.
    co_return co_await fallBackToCached(epoch, userId, *cached);
}

Subscription AuthRepositoryImpl::watchSession(SessionListener listener)
{
    return _d.store->listenToChanges(std::move(listener));
}

// ---- sign-out ----

QCoro::Task<void> AuthRepositoryImpl::signOutWith(bool everywhere)
{
    // Comes before the first await, so a sign-in or refresh now running fails at its next check
    // and cannot restore the session during the sign-out.
    ++_epoch;
    // QCoro tasks start when they are created, so the logout and the notification step overlap,
    // and waiting for both costs about as long as the slower one.
    auto logout = bestEffort(everywhere ? _d.remote->logoutAll() : _d.remote->logout());
    auto unregister = bestEffort(_d.notifications->unregisterBeforeLogout());
    co_await logout;
    co_await unregister;
    // The tokens are cleared only after both steps have finished or run out of time. The epoch has
    // already moved and the notifications are already handled, so neither is repeated here.
    co_await invalidateSession(
        {.clearPendingPhoneOtp = true, .invalidateNotifications = false, .supersedeOperations = false});
    // Left to the end, so the local session is already gone however Google's sign-out turns out.
    auto google = bestEffort(_d.google->signOut());
    co_await google;
}

QCoro::Task<void> AuthRepositoryImpl::signOut()
{
    co_await signOutWith(false);
}

QCoro::Task<void> AuthRepositoryImpl::signOutAll()
{
    co_await signOutWith(true);
}

} // namespace vevuvi
