#include "features/education/education_feature.h"

#include "core/database/app_database.h"
#include "core/di/service_locator.h"
#include "core/events/event_bus.h"
#include "core/notifications/notification_scheduler.h"
#include "core/notifications/notification_service.h"
#include "core/shared/clock_service.h"
#include "core/shared/preferences_port.h"
#include "core/shell_contracts/account_hooks.h"
#include "features/education/data/datasources/vorrel_education_local_data_source.h"
#include "features/education/data/repositories/education_repository_impl.h"
#include "features/education/domain/education_reminder_reconciliation.h"
#include "features/education/domain/local_education_reminder_coordinator.h"
#include "features/education/domain/usecases/get_education_setup.h"
#include "features/education/presentation/education_bloc_port.h"

#include <memory>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {
struct EducationFeatureRegistered {};
} // namespace

void registerEducationFeature(ServiceLocator &container)
{
    if (container.isRegistered<EducationFeatureRegistered>())
        return;
    container.registerSingleton(std::make_shared<EducationFeatureRegistered>());
    ServiceLocator *c = &container;
    container.registerLazySingleton<VorrelEducationLocalDataSource>(
        [c] { return std::make_shared<VorrelEducationLocalDataSource>(c->get<AppDatabase>()); });
    container.registerLazySingleton<EducationRepository>([c] {
        return std::make_shared<EducationRepositoryImpl>(c->get<VorrelEducationLocalDataSource>(),
                                                         c->tryGet<EventBus>());
    });
    container.registerLazySingleton<EducationReminderCoordinator>([c] {
        return std::make_shared<LocalEducationReminderCoordinator>(
            c->tryGet<NotificationScheduler>(), c->tryGet<NotificationService>(), c->tryGet<ClockService>(),
            c->tryGet<PreferencesPort>());
    });
    container.registerLazySingleton<GetEducationSetup>([c] {
        return std::make_shared<GetEducationSetup>(c->get<EducationRepository>(),
                                                   c->get<EducationReminderCoordinator>());
    });
    // The study reminders are an account's: planned for it, suspended for the guest.
    const auto reconcile = [c] {
        return reconcileEducationReminders(c->get<EducationRepository>(), c->get<EducationReminderCoordinator>());
    };
    const auto suspend = [c] { return c->get<EducationReminderCoordinator>()->suspendAll(); };
    AccountHooks::of(container)->add({
        .featureId = u"education"_s,
        .activate = [reconcile](QString) { return reconcile(); },
        .deactivate = suspend,
        .shellStarted = [reconcile,
                         suspend](std::optional<QString> userId) { return userId ? reconcile() : suspend(); },
        .resumed = [reconcile](QString) { return reconcile(); },
        .dayChanged = [reconcile](QString) { return reconcile(); },
    });
    // Stand-in machines: they keep their first state and ignore what they are sent.
    container.registerFactory<EducationBlocPort>([] { return std::make_shared<SilentMachine<EducationBlocPort>>(); });
}

} // namespace vevuvi
