/*
 * Connects two core services to the session ports of the auth domain, so code written against the
 * ports needs no knowledge of either service. The adapters add no state or logic of their own and
 * share ownership of the service they wrap.
 */
#pragma once

#include "features/auth/domain/session_ports.h"

#include <memory>

namespace vevuvi {

// Forward declarations are enough, as a shared_ptr member may point to an incomplete type.
class AccountDataIsolationManager;
class NotificationSessionCoordinator;

// The store's account isolation as the sign-in feature uses it.
class IsolationManagerScopeSwitcher final : public SessionScopeSwitcher {
public:
    // The manager must not be null, since both calls go straight through it.
    explicit IsolationManagerScopeSwitcher(std::shared_ptr<AccountDataIsolationManager> manager)
        : _manager(std::move(manager))
    {
    }
    QCoro::Task<void> activateAccount(QString userId) override;
    QCoro::Task<void> activateGuest() override;

private:
    std::shared_ptr<AccountDataIsolationManager> _manager;
};

// The notification session's sign-out clean-up.
class CoordinatorSignOutCleanup final : public SignOutNotificationCleanup {
public:
    explicit CoordinatorSignOutCleanup(std::shared_ptr<NotificationSessionCoordinator> coordinator)
        : _coordinator(std::move(coordinator))
    {
    }
    QCoro::Task<void> invalidateLocalSession() override;
    QCoro::Task<void> unregisterBeforeLogout() override;

private:
    std::shared_ptr<NotificationSessionCoordinator> _coordinator;
};

} // namespace vevuvi
