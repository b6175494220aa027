/*
 * Sets up the alarm services as lazy singletons and ties them to account changes. A hook fetches
 * the coordinator when it runs, which in turn builds the bridge from the event bus, the database
 * and a clock. Signing in, signing out and the shell's start all end in the same activate() call,
 * with or without a user id.
 */
#include "features/alarms/alarms_feature.h"

#include "core/database/app_database.h"
#include "core/di/service_locator.h"
#include "core/events/event_bus.h"
#include "core/shared/clock_service.h"
#include "core/shell_contracts/account_hooks.h"
#include "features/alarms/domain/alarm_account_coordinator.h"
#include "features/alarms/domain/alarm_platform_bridge.h"

#include <memory>

using namespace Qt::StringLiterals;

namespace vevuvi {

void registerAlarmsFeature(ServiceLocator &container)
{
    // The lambdas below keep this pointer and use it after the function has returned, so the
    // container has to outlive the services and hooks registered here.
    ServiceLocator *c = &container;
    if (!container.isRegistered<AlarmPlatformBridge>()) {
        container.registerLazySingleton<AlarmPlatformBridge>([c] {
            // The clock is the one optional dependency; the event bus and the database are fetched
            // without a check.
            std::shared_ptr<ClockService> clock =
                c->isRegistered<ClockService>() ? c->get<ClockService>() : SystemClockService::shared();
            return std::make_shared<AlarmPlatformBridge>(c->get<EventBus>(), c->get<AppDatabase>(), std::move(clock));
        });
    }
    if (!container.isRegistered<AlarmAccountCoordinator>()) {
        container.registerLazySingleton<AlarmAccountCoordinator>(
            [c] { return std::make_shared<AlarmAccountCoordinator>(c->get<AlarmPlatformBridge>()); });
    }
    // The alarms follow the account the sync engine serves, and the guest's are the guest's.
    AccountHooks::of(container)->add({
        .featureId = u"alarms"_s,
        .activateSynced = [c](QString userId) { return c->get<AlarmAccountCoordinator>()->activate(userId); },
        .deactivate = [c] { return c->get<AlarmAccountCoordinator>()->activate(std::nullopt); },
        .shellStarted =
            [c](std::optional<QString> userId) { return c->get<AlarmAccountCoordinator>()->activate(userId); },
    });
}

} // namespace vevuvi
