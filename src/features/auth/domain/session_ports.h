#pragma once

#include <QCoro/QCoroTask>
#include <QString>

namespace vevuvi {

// Switches the store's data scope between accounts and the guest.
class SessionScopeSwitcher {
public:
    virtual ~SessionScopeSwitcher() = default;
    virtual QCoro::Task<void> activateAccount(QString userId) = 0;
    virtual QCoro::Task<void> activateGuest() = 0;
};

// The push side of signing out.
class SignOutNotificationCleanup {
public:
    virtual ~SignOutNotificationCleanup() = default;
    // Local clean-up only, no server call.
    virtual QCoro::Task<void> invalidateLocalSession() = 0;
    // Also unregisters this device at the server.
    virtual QCoro::Task<void> unregisterBeforeLogout() = 0;
};

} // namespace vevuvi
