/*
 * Cleans up a user id and passes it to the bridge, first as the active account and then by
 * starting the watch. Exceptions stop here, so awaiting callers see no failure.
 */
#include "features/alarms/domain/alarm_account_coordinator.h"

#include "features/alarms/domain/alarm_platform_bridge.h"

namespace vevuvi {

AlarmAccountCoordinator::AlarmAccountCoordinator(std::shared_ptr<AlarmPlatformBridge> bridge)
    : _bridge(std::move(bridge))
{
}

QCoro::Task<void> AlarmAccountCoordinator::activate(std::optional<QString> userId)
{
    // The coroutine's own share keeps the bridge alive across both awaits, even if the coordinator
    // goes away meanwhile.
    const std::shared_ptr<AlarmPlatformBridge> bridge = _bridge;
    if (!bridge)
        co_return;
    // " u1 " becomes "u1"; "  " becomes none.
    std::optional<QString> account;
    if (userId && !userId->trimmed().isEmpty())
        account = userId->trimmed();
    try {
        QCoro::Task<void> setting = bridge->setActiveAccount(account);
        co_await setting;
        QCoro::Task<void> watching = bridge->watchAccount();
        co_await watching;
    } catch (...) {
        // Binding is best effort: the list is read again on the next activation.
    }
}

} // namespace vevuvi
