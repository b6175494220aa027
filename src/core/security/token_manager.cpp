#include "core/security/token_manager.h"

#include "core/security/secure_storage_service.h"
#include "core/shared/clock_service.h"
#include "core/shared/shared_future.h"

#include <exception>
#include <type_traits>
#include <variant>
#include <vector>

using namespace Qt::StringLiterals;

namespace vevuvi {

const QStringList TokenManager::legacyKeys = {
    u"auth_access_token"_s,
    u"auth_refresh_token"_s,
    u"auth_token_expires_at"_s,
    u"current_user_id"_s,
};

struct TokenManager::State {
    std::shared_ptr<ClockService> clock;
    std::shared_ptr<SecureStorageService> storage;
    Broadcast<std::optional<StoredTokenSession>> changes{BroadcastDelivery::sync};
    // Completes when the last queued step has ended; never fails.
    SharedFuture<void> tail;

    State() { tail.complete(); }
};

namespace {

using OptionalSession = std::optional<StoredTokenSession>;

QString mainKey()
{
    return QString::fromUtf16(TokenManager::storageKey);
}

// Awaits every task, then rethrows the first failure among them.
QCoro::Task<void> awaitAll(std::vector<QCoro::Task<void>> tasks)
{
    std::exception_ptr first;
    for (QCoro::Task<void> &task : tasks) {
        try {
            co_await task;
        } catch (...) {
            if (!first)
                first = std::current_exception();
        }
    }
    if (first)
        std::rethrow_exception(first);
}

// One step of the chain: waits for the step before, runs, then lets the next one start.
template <typename T>
QCoro::Task<T> runStep(SharedFuture<void> previous, SharedFuture<void> finished, std::function<QCoro::Task<T>()> work)
{
    co_await previous;
    using Stored = std::conditional_t<std::is_void_v<T>, std::monostate, T>;
    std::optional<Stored> value;
    std::exception_ptr error;
    try {
        if constexpr (std::is_void_v<T>) {
            co_await work();
            value.emplace();
        } else {
            value.emplace(co_await work());
        }
    } catch (...) {
        error = std::current_exception();
    }
    finished.complete();
    if (error)
        std::rethrow_exception(error);
    if constexpr (!std::is_void_v<T>)
        co_return std::move(*value);
}

} // namespace

// The work inside the steps; each runs only as (part of) one step.
class TokenManagerSteps {
public:
    using StatePtr = std::shared_ptr<TokenManager::State>;

    template <typename T>
    static QCoro::Task<T> serialize(const StatePtr &state, std::function<QCoro::Task<T>()> work)
    {
        SharedFuture<void> previous = state->tail;
        SharedFuture<void> finished;
        state->tail = finished;
        return runStep<T>(std::move(previous), std::move(finished), std::move(work));
    }

    static void publish(const StatePtr &state, OptionalSession session)
    {
        if (!state->changes.isClosed())
            state->changes.add(std::move(session));
    }

    static QCoro::Task<void> deleteLegacyKeys(StatePtr state)
    {
        std::vector<QCoro::Task<void>> deletes;
        for (const QString &key : TokenManager::legacyKeys)
            deletes.push_back(state->storage->remove(key));
        co_await awaitAll(std::move(deletes));
    }

    static QCoro::Task<OptionalSession> read(StatePtr state)
    {
        const std::optional<ValueMap> json = co_await state->storage->readJson(mainKey());
        if (!json) {
            co_await deleteLegacyKeys(state);
            co_return std::nullopt;
        }
        OptionalSession session = StoredTokenSession::fromJson(*json);
        if (!session) {
            co_await clear(state);
            co_return std::nullopt;
        }
        co_return session;
    }

    static QCoro::Task<void> save(StatePtr state, StoredTokenSession session)
    {
        co_await state->storage->writeJson(mainKey(), session.toJson());
        co_await deleteLegacyKeys(state);
        publish(state, std::move(session));
    }

    static QCoro::Task<void> clear(StatePtr state)
    {
        std::vector<QCoro::Task<void>> deletes;
        deletes.push_back(state->storage->remove(mainKey()));
        for (const QString &key : TokenManager::legacyKeys)
            deletes.push_back(state->storage->remove(key));
        co_await awaitAll(std::move(deletes));
        publish(state, std::nullopt);
    }

    static QCoro::Task<bool> saveRotated(StatePtr state, QString previousRefreshToken, StoredTokenSession session)
    {
        const OptionalSession current = co_await read(state);
        if (!current || current->refreshToken != previousRefreshToken)
            co_return false;
        co_await save(state, std::move(session));
        co_return true;
    }

    enum class Match { access, refresh };

    static QCoro::Task<bool> clearIfMatches(StatePtr state, Match which, QString token)
    {
        const OptionalSession current = co_await read(state);
        if (!current)
            co_return false;
        const QString &stored = which == Match::access ? current->accessToken : current->refreshToken;
        if (stored != token)
            co_return false;
        co_await clear(state);
        co_return true;
    }

    static QCoro::Task<void> updateUserId(StatePtr state, std::optional<QString> userId)
    {
        const OptionalSession current = co_await read(state);
        if (!current)
            co_return;
        std::optional<QString> storedId = current->userId;
        if (storedId && storedId->trimmed().isEmpty())
            storedId.reset();
        if (storedId == userId)
            co_return;
        StoredTokenSession updated = *current;
        updated.userId = std::move(userId);
        co_await save(state, std::move(updated));
    }

    static QCoro::Task<void> dispose(StatePtr state)
    {
        const SharedFuture<void> last = state->tail;
        co_await last;
        if (!state->changes.isClosed())
            state->changes.close();
    }
};

TokenManager::TokenManager(std::shared_ptr<ClockService> clock, std::shared_ptr<SecureStorageService> storage)
    : _state(std::make_shared<State>())
{
    requireNonNull(clock, u"clock"_s);
    requireNonNull(storage, u"storage"_s);
    _state->clock = std::move(clock);
    _state->storage = std::move(storage);
}

TokenManager::~TokenManager() = default;

void TokenManager::validateSession(const StoredTokenSession &session)
{
    if (session.accessToken.trimmed().isEmpty())
        throw ArgumentError(u"Must not be blank."_s, u"accessToken"_s);
    if (session.refreshToken.trimmed().isEmpty())
        throw ArgumentError(u"Must not be blank."_s, u"refreshToken"_s);
    if (!session.refreshExpiresAt.isAfter(session.accessExpiresAt))
        throw ArgumentError(u"Refresh-token expiry must be after access-token expiry."_s, u"refreshExpiresAt"_s);
}

using StatePtr = TokenManagerSteps::StatePtr;

QCoro::Task<std::optional<StoredTokenSession>> TokenManager::readSession()
{
    StatePtr state = _state;
    return TokenManagerSteps::serialize<OptionalSession>(state, [state] { return TokenManagerSteps::read(state); });
}

QCoro::Task<void> TokenManager::saveSession(StoredTokenSession session)
{
    validateSession(session);
    StatePtr state = _state;
    return TokenManagerSteps::serialize<void>(
        state, [state, session = std::move(session)] { return TokenManagerSteps::save(state, session); });
}

QCoro::Task<bool> TokenManager::saveRotatedSession(QString previousRefreshToken, StoredTokenSession session)
{
    validateSession(session);
    StatePtr state = _state;
    return TokenManagerSteps::serialize<bool>(
        state, [state, previous = std::move(previousRefreshToken), session = std::move(session)] {
            return TokenManagerSteps::saveRotated(state, previous, session);
        });
}

QCoro::Task<void> TokenManager::clear()
{
    StatePtr state = _state;
    return TokenManagerSteps::serialize<void>(state, [state] { return TokenManagerSteps::clear(state); });
}

QCoro::Task<bool> TokenManager::clearIfAccessTokenMatches(QString accessToken)
{
    StatePtr state = _state;
    return TokenManagerSteps::serialize<bool>(state, [state, token = std::move(accessToken)] {
        return TokenManagerSteps::clearIfMatches(state, TokenManagerSteps::Match::access, token);
    });
}

QCoro::Task<bool> TokenManager::clearIfRefreshTokenMatches(QString refreshToken)
{
    StatePtr state = _state;
    return TokenManagerSteps::serialize<bool>(state, [state, token = std::move(refreshToken)] {
        return TokenManagerSteps::clearIfMatches(state, TokenManagerSteps::Match::refresh, token);
    });
}

QCoro::Task<void> TokenManager::updateUserId(QString userId)
{
    std::optional<QString> id;
    if (!userId.trimmed().isEmpty())
        id = std::move(userId);
    StatePtr state = _state;
    return TokenManagerSteps::serialize<void>(
        state, [state, id = std::move(id)] { return TokenManagerSteps::updateUserId(state, id); });
}

QCoro::Task<std::optional<QString>> TokenManager::accessToken()
{
    std::shared_ptr<ClockService> clock = _state->clock;
    QCoro::Task<OptionalSession> read = readSession();
    const OptionalSession session = co_await read;
    if (!session || session->isAccessExpired(clock->utcNow().toUtc()))
        co_return std::nullopt;
    co_return session->accessToken;
}

QCoro::Task<bool> TokenManager::hasValidRefreshToken()
{
    std::shared_ptr<ClockService> clock = _state->clock;
    QCoro::Task<OptionalSession> read = readSession();
    const OptionalSession session = co_await read;
    if (!session)
        co_return false;
    co_return !session->isRefreshExpired(clock->utcNow().toUtc(), refreshValiditySkew);
}

QCoro::Task<void> TokenManager::dispose()
{
    return TokenManagerSteps::dispose(_state);
}

Subscription TokenManager::listenToChanges(SessionListener onChange, std::function<void()> onDone)
{
    return _state->changes.listen(std::move(onChange), std::move(onDone));
}

} // namespace vevuvi
