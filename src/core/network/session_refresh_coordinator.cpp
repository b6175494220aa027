/*
 * Renews the stored token pair in one run at a time and gives its outcome to the callers that
 * joined it. A refresh enters refreshShared, which joins the current run or starts runRefresh;
 * from there performRefresh reads the session, sendRefresh makes the call and storeAnswer saves
 * the new pair. The coroutines hold State through their own shared pointer, so a run under way
 * keeps its client and token store even when the coordinator is destroyed. Faults of the call
 * travel inside Outcome instead of being thrown at the callers.
 */
#include "core/network/session_refresh_coordinator.h"

#include "core/errors/network_exception.h"
#include "core/network/auth_interceptor.h"
#include "core/network/http_api_client.h"
#include "core/network/qt_http_transport.h"
#include "core/security/token_manager.h"
#include "core/shared/clock_service.h"
#include "core/shared/json_fields.h"
#include "core/shared/shared_future.h"
#include "core/shared/uuid_service.h"

#include <exception>

using namespace Qt::StringLiterals;

namespace vevuvi {

SessionRefreshCoordinator::~SessionRefreshCoordinator() = default;

QCoro::Task<SessionRefreshOutcome> SessionRefreshCoordinator::refreshWithOutcome(bool force)
{
    const bool usable = co_await refresh(force);
    co_return SessionRefreshOutcome{usable, {}};
}

namespace {

// Built by position: Outcome{true, true} means the token was still fresh, Outcome{true} that a
// renewed or newer session is stored, and Outcome{} that there is neither a usable session nor a
// fault to report.
struct Outcome {
    // A usable session is stored.
    bool usable = false;
    // Nothing was needed: the access token was not about to end.
    bool notNeeded = false;
    // Why no new pair came while the session goes on (see SessionRefreshOutcome).
    std::exception_ptr fault;
};

// Made as a pointer, not thrown, so that storeAnswer can return it in an Outcome without passing
// through performRefresh's handlers.
std::exception_ptr malformedAnswer()
{
    return std::make_exception_ptr(NetworkException(u"پاسخ سرور قابل پردازش نبود. دوباره تلاش کن."_s,
                                                    u"malformed_response"_s, NetworkFailureKind::malformedResponse,
                                                    std::nullopt, false));
}

// Ties one attempt id to the refresh token it was made for and to its start time; a different
// token never reuses the id.
struct Attempt {
    QString refreshToken;
    QString id;
    DateTime madeAt;
};

// Longest lifetime taken from the server (keeps the arithmetic far inside the date range).
constexpr qint64 maxLifetimeSeconds = 100'000'000'000LL;

// A lifetime in whole seconds: a number (a fraction is dropped) or text holding a whole number.
std::optional<qint64> lifetimeOf(const Value &value)
{
    if (!value.isNumber() && !value.isString())
        return std::nullopt;
    const std::optional<qint64> seconds = wholeNumberOf(value);
    // Negative lifetimes within the limit pass here; storeAnswer turns them down. Comparing with
    // both ends avoids negating the smallest qint64, which would overflow.
    if (seconds && (*seconds > maxLifetimeSeconds || *seconds < -maxLifetimeSeconds))
        return std::nullopt;
    return seconds;
}

// Trimming serves the test only: "  " gives none, while " abc " comes back with its spaces.
std::optional<QString> nonBlankText(const ValueMap &map, const QString &key)
{
    const Value *value = map.find(Value(key));
    if (value == nullptr || !value->isString() || value->toString().trimmed().isEmpty())
        return std::nullopt;
    return value->toString();
}

// False as well when the failure carries no response, as with a lost connection.
bool hasStatus(const HttpFailure &failure, int status)
{
    return failure.response() && failure.response()->statusCode == status;
}

} // namespace

struct VevuviSessionRefreshCoordinator::State {
    std::shared_ptr<HttpClient> client;
    std::shared_ptr<TokenManager> tokens;
    std::shared_ptr<ClockService> clock;
    std::shared_ptr<UuidService> uuids;

    struct Running {
        SharedFuture<Outcome> future;
        bool forced = false;
    };
    // Set exactly while a run is under way; refreshShared sets it and runRefresh clears it.
    std::optional<Running> running;
    // Outlives a single run: after a failure that leaves the session in place, the next refresh of
    // the same token can still go out under this id.
    std::optional<Attempt> attempt;

    DateTime now() const { return clock->utcNow().toUtc(); }
    void forgetAttempt() { attempt.reset(); }

    // The id to send for this refresh token: the current attempt's while its window is open,
    // otherwise a new attempt's.
    QString attemptIdFor(const QString &refreshToken)
    {
        if (!attemptWindowOpen(refreshToken))
            attempt = Attempt{refreshToken, uuids->generate(), now()};
        return attempt->id;
    }

    bool attemptWindowOpen(const QString &refreshToken) const
    {
        // The end is exclusive: 19 s after the start the window is open, at exactly 20 s it is
        // closed.
        return attempt && attempt->refreshToken == refreshToken && now().difference(attempt->madeAt) < attemptWindow;
    }
};

namespace {

using StatePtr = std::shared_ptr<VevuviSessionRefreshCoordinator::State>;

// Tells whether another writer has replaced the session in the meantime. An unreadable store
// counts as no newer session, so the caller keeps the result it already had.
QCoro::Task<bool> hasNewerSession(StatePtr state, QString oldRefreshToken)
{
    std::optional<StoredTokenSession> session;
    try {
        session = co_await state->tokens->readSession();
    } catch (...) {
        co_return false;
    }
    co_return session && session->refreshToken != oldRefreshToken && !session->isRefreshExpired(state->now());
}

QCoro::Task<HttpResponse> requestRefresh(StatePtr state, QString refreshToken, QString attemptId)
{
    HttpRequest request;
    request.method = u"POST"_s;
    request.path = QString::fromUtf16(VevuviSessionRefreshCoordinator::refreshPath);
    request.body = Value(ValueMap{{u"refreshToken"_s, refreshToken}});
    setHeader(request.headers, "Accept", "application/json");
    setHeader(request.headers, "Content-Type", "application/json");
    setHeader(request.headers, VevuviSessionRefreshCoordinator::attemptIdHeader, attemptId.toLatin1());
    request.extra.insert(QString::fromUtf16(AuthInterceptor::skipAuthenticationKey), true);
    // Set on each call, so a second send gets its full 9 s again and not what the first one left
    // over.
    request.sendTimeout = VevuviSessionRefreshCoordinator::refreshTimeout;
    request.receiveTimeout = VevuviSessionRefreshCoordinator::refreshTimeout;
    co_return co_await state->client->fetch(std::move(request));
}

// Sends the refresh call; an ambiguous failure while the attempt's window is open is sent once
// more under the same id, unless a newer session turned up meanwhile (then: nullopt).
QCoro::Task<std::optional<HttpResponse>> sendRefresh(StatePtr state, QString refreshToken, QString attemptId)
{
    try {
        co_return co_await requestRefresh(state, refreshToken, attemptId);
    } catch (const HttpFailure &failure) {
        // A time-out 9 s after the attempt began is sent again, since 9 < 20; an ambiguous failure
        // after 20 s is rethrown to performRefresh like any other.
        if (!VevuviSessionRefreshCoordinator::isAmbiguousFailure(failure) || !state->attemptWindowOpen(refreshToken))
            throw;
    }
    // Stands after the handler because co_await is not allowed inside a catch block.
    const bool newer = co_await hasNewerSession(state, refreshToken);
    if (newer) {
        state->forgetAttempt();
        co_return std::nullopt;
    }
    // Outside the try, so a second failure goes straight to the caller and there is no third send.
    co_return co_await requestRefresh(state, refreshToken, attemptId);
}

// Steps 5 and 6: the new pair, stored over the old refresh token. An answer without a usable
// pair is a fault of the answer; the old session stays.
QCoro::Task<Outcome> storeAnswer(StatePtr state, StoredTokenSession old, HttpResponse answer)
{
    if (!answer.data.isMap())
        co_return Outcome{false, false, malformedAnswer()};
    const ValueMap body = answer.data.toMap();
    const std::optional<QString> access = nonBlankText(body, u"accessToken"_s);
    const std::optional<QString> refresh = nonBlankText(body, u"refreshToken"_s);
    const std::optional<qint64> accessLifetime = lifetimeOf(body.value(u"accessTokenExpiresIn"_s));
    const std::optional<qint64> refreshLifetime = lifetimeOf(body.value(u"refreshTokenExpiresIn"_s));
    // The access lifetime must be positive and shorter than the refresh lifetime: 900 with 86400
    // is accepted, 900 with 900 is not. Together the two tests also rule out a refresh lifetime of
    // zero or less.
    if (!access || !refresh || !accessLifetime || *accessLifetime <= 0 || !refreshLifetime
        || *accessLifetime >= *refreshLifetime)
        co_return Outcome{false, false, malformedAnswer()};

    // Read once, after the answer has come, so both expiry times count from the same moment.
    const DateTime now = state->now();
    StoredTokenSession session;
    session.accessToken = *access;
    session.refreshToken = *refresh;
    session.accessExpiresAt = now.add(std::chrono::seconds(*accessLifetime));
    session.refreshExpiresAt = now.add(std::chrono::seconds(*refreshLifetime));
    session.tokenType = nonBlankText(body, u"tokenType"_s).value_or(u"bearer"_s);
    // The user id is carried over from the old session, as it is not read from the answer.
    session.userId = old.userId;

    const bool saved = co_await state->tokens->saveRotatedSession(old.refreshToken, std::move(session));
    if (saved) {
        state->forgetAttempt();
        co_return Outcome{true};
    }
    // The pair was not saved, so the result now depends on what the store holds: a newer,
    // unexpired session still counts as usable.
    const bool newer = co_await hasNewerSession(state, old.refreshToken);
    if (newer)
        state->forgetAttempt();
    co_return Outcome{newer};
}

QCoro::Task<Outcome> performRefresh(StatePtr state, bool force)
{
    std::optional<StoredTokenSession> session;
    try {
        session = co_await state->tokens->readSession();
    } catch (...) {
        co_return Outcome{};
    }
    if (!session)
        co_return Outcome{};
    const DateTime now = state->now();
    // Tested before `force` is looked at: even a forced refresh sends nothing with an expired
    // refresh token.
    if (session->isRefreshExpired(now))
        co_return Outcome{};
    if (!force && !session->shouldRefreshAccess(now))
        co_return Outcome{true, true};

    // Kept for the whole run: the later comparisons need the token that was sent, not whatever is
    // stored by then.
    const QString oldRefreshToken = session->refreshToken;
    const QString attemptId = state->attemptIdFor(oldRefreshToken);

    bool rejected = false;
    std::exception_ptr fault;
    try {
        const std::optional<HttpResponse> answer = co_await sendRefresh(state, oldRefreshToken, attemptId);
        if (!answer)
            co_return Outcome{true};
        // Awaited inside the try, so an exception from saving the pair also becomes a fault below.
        // The attempt is then not forgotten, and its id stays in use while the window is open.
        co_return co_await storeAnswer(state, *session, *answer);
    } catch (const HttpFailure &failure) {
        // Only a 401 says the session is over; any other failure leaves it to a later refresh.
        rejected = hasStatus(failure, 401);
        // A 401 leaves the fault null, which tells callers that the session is over and not just
        // out of reach.
        if (!rejected)
            fault = std::make_exception_ptr(HttpApiClient::mapTransportException(failure));
    } catch (...) {
        fault = std::make_exception_ptr(NetworkException(u"در ارتباط با سرور مشکلی پیش آمد. دوباره تلاش کن."_s,
                                                         u"network_error"_s, NetworkFailureKind::unknown, std::nullopt,
                                                         false));
    }
    // The handlers above only note what happened, since the awaits needed here may not stand in a
    // catch block.
    if (rejected) {
        try {
            // Clears only while the rejected token is still the stored one, so a session saved
            // during the call survives. A failure to clear is swallowed and the outcome is worked
            // out all the same.
            co_await state->tokens->clearIfRefreshTokenMatches(oldRefreshToken);
        } catch (...) {
        }
        state->forgetAttempt();
    }
    // Last look at the store: if another writer has saved a different, unexpired session, the
    // callers get a usable outcome and the fault is dropped.
    const bool newer = co_await hasNewerSession(state, oldRefreshToken);
    co_return newer ? Outcome{true} : Outcome{false, false, fault};
}

// Runs one refresh and ends it as the running one before anyone hears the outcome, so a
// resumed caller that asks again starts afresh.
QCoro::Task<void> runRefresh(StatePtr state, bool force, SharedFuture<Outcome> future)
{
    Outcome outcome;
    try {
        outcome = co_await performRefresh(state, force);
    } catch (...) {
        // An exception must not escape here: the future would never complete and its waiters would
        // hang.
        outcome = Outcome{};
    }
    if (state->running && state->running->future == future)
        state->running.reset();
    future.complete(outcome);
}

QCoro::Task<Outcome> refreshShared(StatePtr state, bool force)
{
    // Checked again after each wait, because another resumed caller may have started a run first.
    // If two forced callers joined an unforced run that found the token fresh, the first to resume
    // starts a forced run, and the second joins that one and takes its outcome.
    while (state->running) {
        // A copy, since the run resets state->running before it completes the future awaited here.
        const VevuviSessionRefreshCoordinator::State::Running running = *state->running;
        const Outcome outcome = co_await running.future;
        // A forced caller never takes "still fresh" for an answer: the token it holds was
        // rejected, so it runs one forced refresh of its own after the unforced one.
        if (!(force && !running.forced && outcome.notNeeded))
            co_return outcome;
    }
    SharedFuture<Outcome> future;
    // Must be set before runRefresh starts. That coroutine may finish without suspending, and
    // setting this afterwards would leave a finished run in place for later callers to join.
    state->running = VevuviSessionRefreshCoordinator::State::Running{future, force};
    // The task is not awaited; the outcome reaches this caller and those who join through
    // `future`.
    runRefresh(state, force, future);
    const Outcome outcome = co_await future;
    co_return outcome;
}

} // namespace

// Transport, tokens and clock are required. A null id generator is replaced by the shared default,
// and null interceptors are dropped before the chain is set.
VevuviSessionRefreshCoordinator::VevuviSessionRefreshCoordinator(HttpClientOptions options,
                                                                 std::shared_ptr<HttpTransport> transport,
                                                                 QList<std::shared_ptr<HttpInterceptor>> interceptors,
                                                                 std::shared_ptr<TokenManager> tokens,
                                                                 std::shared_ptr<ClockService> clock,
                                                                 std::shared_ptr<UuidService> uuids)
    : _state(std::make_shared<State>())
{
    requireNonNull(transport, u"transport"_s);
    requireNonNull(tokens, u"tokens"_s);
    requireNonNull(clock, u"clock"_s);
    _state->client = std::make_shared<HttpClient>(std::move(options), std::move(transport));
    interceptors.removeAll(nullptr);
    _state->client->setInterceptors(std::move(interceptors));
    _state->tokens = std::move(tokens);
    _state->clock = std::move(clock);
    _state->uuids = uuids ? std::move(uuids) : DefaultUuidService::shared();
}

VevuviSessionRefreshCoordinator::~VevuviSessionRefreshCoordinator() = default;

std::shared_ptr<VevuviSessionRefreshCoordinator>
VevuviSessionRefreshCoordinator::configured(HttpClientOptions options,
                                            QList<std::shared_ptr<HttpInterceptor>> interceptors,
                                            std::shared_ptr<TokenManager> tokens, std::shared_ptr<ClockService> clock,
                                            std::shared_ptr<TimerSource> timers, std::shared_ptr<UuidService> uuids)
{
    auto transport = std::make_shared<QtHttpTransport>(std::move(timers));
    return std::make_shared<VevuviSessionRefreshCoordinator>(std::move(options), std::move(transport),
                                                             std::move(interceptors), std::move(tokens),
                                                             std::move(clock), std::move(uuids));
}

QCoro::Task<bool> VevuviSessionRefreshCoordinator::refresh(bool force)
{
    const Outcome outcome = co_await refreshShared(_state, force);
    co_return outcome.usable;
}

QCoro::Task<SessionRefreshOutcome> VevuviSessionRefreshCoordinator::refreshWithOutcome(bool force)
{
    const Outcome outcome = co_await refreshShared(_state, force);
    // A usable outcome is passed on without a fault, so callers see a fault only together with
    // `usable` false.
    co_return SessionRefreshOutcome{outcome.usable, outcome.usable ? std::exception_ptr() : outcome.fault};
}

QCoro::Task<bool> VevuviSessionRefreshCoordinator::invalidateIfAccessTokenMatches(QString accessToken)
{
    // A local copy keeps the state alive across the await, after which `this` may no longer exist.
    StatePtr state = _state;
    const bool cleared = co_await state->tokens->clearIfAccessTokenMatches(std::move(accessToken));
    // The attempt belongs to the session just cleared; when nothing was cleared it stays valid for
    // a repeated send.
    if (cleared)
        state->forgetAttempt();
    co_return cleared;
}

// The reference is good only as long as the coordinator's state lives.
const HttpClient &VevuviSessionRefreshCoordinator::refreshClient() const
{
    return *_state->client;
}

bool VevuviSessionRefreshCoordinator::isAmbiguousFailure(const HttpFailure &failure)
{
    if (failure.kind() == HttpFailureKind::cancel)
        return false;
    // When there is a response, its status alone decides: 503 is ambiguous, 500 and 429 are not.
    // The kind of failure counts only when no response came.
    if (const std::optional<HttpResponse> &response = failure.response()) {
        const int status = response->statusCode;
        return status == 502 || status == 503 || status == 504;
    }
    return isConnectionFailure(failure.kind());
}

} // namespace vevuvi
