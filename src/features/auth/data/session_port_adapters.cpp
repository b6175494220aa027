/*
 * Forwards the sign-in feature's account switches and sign-out clean-up to the core services
 * behind them. Each call is awaited, so the caller resumes when the service is done and receives
 * its exceptions unchanged.
 */
#include "features/auth/data/session_port_adapters.h"

#include "core/database/account_data_isolation_manager.h"
#include "core/notification_session/notification_session_coordinator.h"

namespace vevuvi {

QCoro::Task<void> IsolationManagerScopeSwitcher::activateAccount(QString userId)
{
    co_await _manager->activateAccount(std::move(userId));
}

QCoro::Task<void> IsolationManagerScopeSwitcher::activateGuest()
{
    co_await _manager->activateGuest();
}

QCoro::Task<void> CoordinatorSignOutCleanup::invalidateLocalSession()
{
    co_await _coordinator->invalidateLocalSession();
}

QCoro::Task<void> CoordinatorSignOutCleanup::unregisterBeforeLogout()
{
    co_await _coordinator->unregisterBeforeLogout();
}

} // namespace vevuvi
