#include "features/medications/medications_feature.h"

#include "core/database/app_database.h"
#include "core/di/service_locator.h"
#include "core/events/event_dispatcher.h"
#include "core/notifications/notification_service.h"
#include "core/permissions/notification_permission.h"
#include "core/shared/clock_service.h"
#include "core/shared/uuid_service.h"
#include "core/shell_contracts/account_hooks.h"
#include "features/alarms/domain/alarm_platform_bridge.h"
#include "features/home_widgets/home_widgets_feature.h"
#include "features/medications/data/datasources/vorrel_medication_local_data_source.h"
#include "features/medications/data/medication_cycle_sync_adapter.h"
#include "features/medications/data/repositories/medication_repository_impl.h"
#include "features/medications/domain/local_medication_reminder_coordinator.h"
#include "features/medications/domain/medication_account_reminders.h"
#include "features/medications/domain/medication_alarm_coordinator.h"
#include "features/medications/domain/medication_factories.h"
#include "features/medications/domain/medication_reminder_reconciliation.h"
#include "features/medications/domain/medication_schedule_resolver.h"
#include "features/medications/domain/toggle_medication_performer.h"
#include "features/medications/presentation/medications_cubit.h"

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
    ServiceLocator *c = &container;
    // Each only when missing: a test or another feature may bring its own. Medications stay on
    // this device: the store is local and nothing is offered to the sync engine.
    container.registerIfAbsent<MedicationLocalDataSource>(
        [c] { return std::make_shared<VorrelMedicationLocalDataSource>(c->get<AppDatabase>()); });
    container.registerIfAbsent<MedicationRepository>([c] {
        return std::make_shared<MedicationRepositoryImpl>(c->get<MedicationLocalDataSource>(), c->get<ClockService>(),
                                                          c->get<EventDispatcher>());
    });
    container.registerIfAbsent<MedicationScheduleResolver>(
        [] { return std::make_shared<MedicationScheduleResolver>(); });
    container.registerIfAbsent<MedicationPlanFactory>(
        [c] { return std::make_shared<MedicationPlanFactory>(c->get<UuidService>(), c->get<ClockService>()); });
    container.registerIfAbsent<MedicationAlarmCoordinator>(
        [c] { return std::make_shared<MedicationAlarmCoordinator>(c->tryGet<AlarmPlatformBridge>()); });
    // Without a notification service nothing is scheduled and a sync that asks for reminders fails.
    container.registerIfAbsent<MedicationReminderCoordinator>([c] {
        return std::make_shared<LocalMedicationReminderCoordinator>(c->tryGet<NotificationService>(),
                                                                    c->get<MedicationAlarmCoordinator>());
    });
    container.registerIfAbsent<MedicationDoseLogFactory>(
        [c] { return std::make_shared<MedicationDoseLogFactory>(c->get<UuidService>(), c->get<ClockService>()); });
    // The cycle tracker's pill programme, mirrored here; registered before the cycle tracker.
    container.registerIfAbsent<CycleMedicationSyncPort>([c] {
        return std::make_shared<MedicationCycleSyncAdapter>(
            c->get<MedicationRepository>(), c->get<MedicationPlanFactory>(), c->get<MedicationDoseLogFactory>(),
            c->get<MedicationReminderCoordinator>(), c->get<ClockService>());
    });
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
        .dayChanged = [account](QString userId) { return account->follow(std::move(userId)); },
    });
    // The widget's dose action, confirmed first; the performer is built on the first one.
    offerHomeWidgetActionPerformer(container, {u"medications"_s, u"toggle_medication"_s,
                                               [c]() -> std::shared_ptr<HomeWidgetActionPerformer> {
                                                   return std::make_shared<ToggleMedicationPerformer>(
                                                       c->get<MedicationRepository>(),
                                                       c->tryGet<MedicationReminderCoordinator>(),
                                                       c->tryGet<ClockService>());
                                               },
                                               true});
    // One machine per visit of the medications page.
    container.registerFactory<MedicationsCubit>([c] {
        return std::make_shared<MedicationsCubit>(MedicationsCubit::Dependencies{
            .repository = c->get<MedicationRepository>(),
            .resolver = c->get<MedicationScheduleResolver>(),
            .plans = c->get<MedicationPlanFactory>(),
            .doseLogs = c->get<MedicationDoseLogFactory>(),
            .reminders = c->get<MedicationReminderCoordinator>(),
            .permission = c->tryGet<NotificationPermission>(),
            .clock = c->get<ClockService>(),
        });
    });
}

} // namespace vevuvi
