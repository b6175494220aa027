#include "features/medications/medications_feature.h"

#include "core/di/service_locator.h"
#include "core/notifications/notification_service.h"
#include "core/shared/clock_service.h"
#include "core/shell_contracts/account_hooks.h"
#include "features/alarms/domain/alarm_platform_bridge.h"
#include "features/home_widgets/home_widgets_feature.h"
#include "features/medications/data/empty_medication_services.h"
#include "features/medications/data/idle_cycle_medication_sync.h"
#include "features/medications/domain/local_medication_reminder_coordinator.h"
#include "features/medications/domain/medication_account_reminders.h"
#include "features/medications/domain/medication_alarm_coordinator.h"
#include "features/medications/domain/medication_reminder_reconciliation.h"
#include "features/medications/domain/toggle_medication_performer.h"
#include "features/medications/presentation/medications_cubit_port.h"

#include <memory>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {
struct MedicationsFeatureRegistered {};
} // namespace

void registerMedicationsFeature(ServiceLocator &container)
{
    if (container.isRegistered<MedicationsFeatureRegistered>())
        return;
    container.registerSingleton(std::make_shared<MedicationsFeatureRegistered>());
    container.registerLazySingleton<MedicationRepository>([] { return std::make_shared<EmptyMedicationRepository>(); });
    ServiceLocator *c = &container;
    container.registerIfAbsent<MedicationAlarmCoordinator>(
        [c] { return std::make_shared<MedicationAlarmCoordinator>(c->tryGet<AlarmPlatformBridge>()); });
    // Without a notification service nothing is scheduled and a sync that asks for reminders fails.
    container.registerIfAbsent<MedicationReminderCoordinator>([c] {
        return std::make_shared<LocalMedicationReminderCoordinator>(c->tryGet<NotificationService>(),
                                                                    c->get<MedicationAlarmCoordinator>());
    });
    // The cycle tracker's pill programme, mirrored here; registered before the cycle tracker.
    container.registerIfAbsent<CycleMedicationSyncPort>([] { return std::make_shared<IdleCycleMedicationSync>(); });
    // The reminders follow the active account: planned again whenever an account's shell starts,
    // an account becomes active and the active account returns; suspended for the guest, when no
    // account is active, and before another account's are planned.
    const auto account = std::make_shared<MedicationAccountReminders>(
        [c] { return c->get<MedicationReminderCoordinator>(); },
        [c] {
            return reconcileMedicationReminders(c->get<MedicationRepository>(), c->get<MedicationReminderCoordinator>(),
                                                c->get<ClockService>());
        });
    AccountHooks::of(container)->add({
        .featureId = u"medications"_s,
        .activate = [account](QString userId) { return account->follow(std::move(userId)); },
        .deactivate = [account] { return account->follow(std::nullopt); },
        .shellStarted = [account](std::optional<QString> userId) { return account->follow(std::move(userId)); },
        .resumed = [account](QString userId) { return account->follow(std::move(userId)); },
    });
    // The widget's dose tick, confirmed first; the performer is built on the first one.
    offerHomeWidgetActionPerformer(
        container,
        {u"medications"_s, u"toggle_medication"_s,
         [c]() -> std::shared_ptr<HomeWidgetActionPerformer> {
             return std::make_shared<ToggleMedicationPerformer>(
                 c->get<MedicationRepository>(),
                 c->isRegistered<MedicationReminderCoordinator>() ? c->get<MedicationReminderCoordinator>() : nullptr,
                 c->isRegistered<ClockService>() ? c->get<ClockService>() : nullptr);
         },
         true});
    // Stand-in machines: they keep their first state and ignore what they are sent.
    container.registerFactory<MedicationsCubitPort>(
        [] { return std::make_shared<SilentCubit<MedicationsCubitPort>>(); });
}

} // namespace vevuvi
