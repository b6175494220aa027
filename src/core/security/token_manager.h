#pragma once

#include "core/security/stored_token_session.h"
#include "core/shared/broadcast.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace vevuvi {

class ClockService;
class SecureStorageService;
class TokenManagerSteps;

// The only reader and writer of the stored token session (secure storage,
// "auth_token_bundle_v1"). Its storage operations run one after another in call order: each
// starts when the one before it has ended, whether that succeeded or failed, and its result or
// failure goes to its own caller alone. Every save and clear is published on the change
// stream, synchronously.
class TokenManager {
public:
    static constexpr const char16_t *storageKey = u"auth_token_bundle_v1";
    // Keys of an older layout: never read, deleted on every read of an empty store, every save
    // and every clear.
    static const QStringList legacyKeys;
    // `hasValidRefreshToken` wants the refresh token to outlive this.
    static constexpr Duration refreshValiditySkew = std::chrono::seconds(30);

    using SessionListener = std::function<void(const std::optional<StoredTokenSession> &)>;

    TokenManager(std::shared_ptr<ClockService> clock, std::shared_ptr<SecureStorageService> storage);
    ~TokenManager();
    TokenManager(const TokenManager &) = delete;
    TokenManager &operator=(const TokenManager &) = delete;

    // The stored session or none. A stored object that is not a session is cleared (none
    // published); stored text that is not a JSON object fails the read and stays.
    QCoro::Task<std::optional<StoredTokenSession>> readSession();
    // Checks the session in this call (ArgumentError, nothing queued), then stores it.
    QCoro::Task<void> saveSession(StoredTokenSession session);
    // Checks the session in this call; stores it only when the stored session's refresh token
    // is still `previousRefreshToken`. True when it stored.
    QCoro::Task<bool> saveRotatedSession(QString previousRefreshToken, StoredTokenSession session);
    QCoro::Task<void> clear();
    // Clears only when the stored access token is this one; true when it cleared.
    QCoro::Task<bool> clearIfAccessTokenMatches(QString accessToken);
    // Clears only when the stored refresh token is this one; true when it cleared.
    QCoro::Task<bool> clearIfRefreshTokenMatches(QString refreshToken);
    // Stores a copy with this user id when a session exists and its id differs (a blank id
    // counts as none); otherwise does nothing.
    QCoro::Task<void> updateUserId(QString userId);

    // The stored access token while it has not expired at the clock's time; never refreshes.
    QCoro::Task<std::optional<QString>> accessToken();
    // A session exists and its refresh token outlives the next 30 s.
    QCoro::Task<bool> hasValidRefreshToken();

    // Waits for the last queued operation, then closes the change stream. Later saves and
    // clears still reach storage but publish nothing.
    QCoro::Task<void> dispose();

    // Every session stored (or none after a clear), delivered inside the operation's step.
    [[nodiscard]] Subscription listenToChanges(SessionListener onChange, std::function<void()> onDone = {});

    // Throws ArgumentError for a blank access or refresh token ("accessToken"/"refreshToken")
    // and for a refresh expiry not after the access expiry.
    static void validateSession(const StoredTokenSession &session);

private:
    friend class TokenManagerSteps;
    struct State;
    std::shared_ptr<State> _state;
};

} // namespace vevuvi
