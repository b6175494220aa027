#include "features/cycle_tracker/cycle_tracker_feature.h"

#include "core/di/service_locator.h"
#include "core/shared/clock_service.h"
#include "core/shell_contracts/account_hooks.h"
#include "features/cycle_tracker/data/empty_cycle_services.h"
#include "features/cycle_tracker/domain/cycle_notification_coordinator.h"
#include "features/cycle_tracker/domain/cycle_reminder_reconciliation.h"
#include "features/cycle_tracker/domain/cycle_use_cases.h"
#include "features/cycle_tracker/presentation/cycle_tracking_bloc_port.h"

#include <memory>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {
struct CycleTrackerFeatureRegistered {};
} // namespace

void registerCycleTrackerFeature(ServiceLocator &container)
{
    if (container.isRegistered<CycleTrackerFeatureRegistered>())
        return;
    container.registerSingleton(std::make_shared<CycleTrackerFeatureRegistered>());
    ServiceLocator *c = &container;
    container.registerLazySingleton<CycleRepository>([] { return std::make_shared<EmptyCycleRepository>(); });
    container.registerLazySingleton<CycleNotificationCoordinator>(
        [] { return std::make_shared<IdleCycleNotificationCoordinator>(); });
    container.registerLazySingleton<GetCycleSettings>(
        [c] { return std::make_shared<GetCycleSettings>(c->get<CycleRepository>()); });
    container.registerLazySingleton<GetCycleProfile>(
        [c] { return std::make_shared<GetCycleProfile>(c->get<CycleRepository>()); });
    container.registerLazySingleton<GetMenstrualCycles>(
        [c] { return std::make_shared<GetMenstrualCycles>(c->get<CycleRepository>()); });
    container.registerLazySingleton<GetCycleDayLogs>(
        [c] { return std::make_shared<GetCycleDayLogs>(c->get<CycleRepository>()); });
    container.registerLazySingleton<CalculateCyclePrediction>(
        [] { return std::make_shared<CalculateCyclePrediction>(); });
    container.registerLazySingleton<CycleObservedStatusResolver>(
        [] { return std::make_shared<CycleObservedStatusResolver>(); });
    // The reminders follow the account's user: planned from the user's cycles, suspended for
    // the guest.
    const auto reconcile = [c](std::optional<QString> userId) {
        return reconcileCycleReminders(
            CycleReminderParts{.reminders = c->get<CycleNotificationCoordinator>(),
                               .getCycleProfile = c->get<GetCycleProfile>(),
                               .getCycleSettings = c->get<GetCycleSettings>(),
                               .getMenstrualCycles = c->get<GetMenstrualCycles>(),
                               .getCycleDayLogs = c->get<GetCycleDayLogs>(),
                               .calculateCyclePrediction = c->get<CalculateCyclePrediction>(),
                               .clock = c->get<ClockService>()},
            userId.value_or(QString()));
    };
    AccountHooks::of(container)->add({
        .featureId = u"cycle_tracker"_s,
        .activate = [reconcile](QString userId) { return reconcile(userId); },
        .shellStarted = [reconcile](std::optional<QString> userId) { return reconcile(userId); },
        .resumed = [reconcile](QString userId) { return reconcile(userId); },
    });
    // Stand-in machines: they keep their first state and ignore what they are sent.
    container.registerFactory<CycleTrackingBlocPort>(
        [] { return std::make_shared<SilentMachine<CycleTrackingBlocPort>>(); });
}

} // namespace vevuvi
