#pragma once

#include "core/shared/shared_future.h"
#include "features/auth/data/auth_session_store.h"

#include <memory>

namespace vevuvi {

class SecureStorageService;

// The session store over secure storage: "auth_session_snapshot_v1" and
// "pending_phone_otp_v1". Snapshot reads, writes and clears run one after another in call order.
class SecureAuthSessionStore final : public AuthSessionStore {
public:
    static constexpr const char16_t *snapshotKey = u"auth_session_snapshot_v1";
    static constexpr const char16_t *pendingPhoneOtpKey = u"pending_phone_otp_v1";

    explicit SecureAuthSessionStore(std::shared_ptr<SecureStorageService> storage);
    ~SecureAuthSessionStore() override;

    QCoro::Task<std::optional<AuthSession>> read() override;
    QCoro::Task<void> write(AuthSession session) override;
    QCoro::Task<void> clear() override;
    Subscription listenToChanges(SessionListener listener) override;

    QCoro::Task<std::optional<PendingPhoneOtp>> readPendingPhoneOtp() override;
    QCoro::Task<void> writePendingPhoneOtp(PendingPhoneOtp otp) override;
    QCoro::Task<void> clearPendingPhoneOtp() override;

    // Waits for the queued operations, then closes the change stream.
    QCoro::Task<void> dispose();

private:
    QCoro::Task<std::optional<AuthSession>> readStep();
    QCoro::Task<void> clearStep();
    // Chains one operation after the tail; the previous one's outcome does not matter.
    SharedFuture<void> enqueue(SharedFuture<void> &previous);

    std::shared_ptr<SecureStorageService> _storage;
    Broadcast<std::optional<AuthSession>> _changes{BroadcastDelivery::sync};
    SharedFuture<void> _tail;
};

} // namespace vevuvi
