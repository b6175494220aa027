#pragma once

#include "core/shared/broadcast.h"
#include "features/auth/domain/auth_session.h"
#include "features/auth/domain/pending_phone_otp.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

namespace vevuvi {

// The stored snapshot of the current session and the waiting phone code.
class AuthSessionStore {
public:
    using SessionListener = std::function<void(const std::optional<AuthSession> &)>;

    virtual ~AuthSessionStore() = default;
    virtual QCoro::Task<std::optional<AuthSession>> read() = 0;
    // Stores and announces, unless the same session (by JSON text) is stored already.
    virtual QCoro::Task<void> write(AuthSession session) = 0;
    // Removes the snapshot and announces none.
    virtual QCoro::Task<void> clear() = 0;
    // Every change after subscribing, delivered inside the operation that made it.
    [[nodiscard]] virtual Subscription listenToChanges(SessionListener listener) = 0;

    virtual QCoro::Task<std::optional<PendingPhoneOtp>> readPendingPhoneOtp() = 0;
    virtual QCoro::Task<void> writePendingPhoneOtp(PendingPhoneOtp otp) = 0;
    virtual QCoro::Task<void> clearPendingPhoneOtp() = 0;
};

} // namespace vevuvi
