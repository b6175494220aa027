#include "features/water/water_feature.h"

#include "core/database/app_database.h"
#include "core/di/service_locator.h"
#include "core/events/event_dispatcher.h"
#include "core/notifications/notification_service.h"
#include "core/permissions/notification_permission.h"
#include "core/shell_contracts/scoped_machines.h"
#include "features/water/data/datasources/vorrel_water_local_data_source.h"
#include "features/water/data/repositories/water_repository_impl.h"
#include "features/water/data/services/local_water_reminder_service.h"
#include "features/water/presentation/water_bloc_port.h"

#include <memory>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {
struct WaterFeatureRegistered {};
} // namespace

void registerWaterFeature(ServiceLocator &container)
{
    // The machine learns when the water feature is switched.
    ScopedMachines::of(container)->add<WaterBlocPort>({
        .switchedBy = u"water"_s,
        .switched = [](WaterBlocPort &bloc, bool enabled) { bloc.add(WaterFeatureAvailabilityChanged{enabled}); },
    });
    if (container.isRegistered<WaterFeatureRegistered>())
        return;
    ServiceLocator *c = &container;
    container.registerIfAbsent<WaterLocalDataSource>(
        [c] { return std::make_shared<VorrelWaterLocalDataSource>(c->get<AppDatabase>()); });
    container.registerIfAbsent<WaterRepository>([c] {
        return std::make_shared<WaterRepositoryImpl>(c->get<WaterLocalDataSource>(), c->get<EventDispatcher>());
    });
    // Without a notification service the reminders plan nothing.
    container.registerIfAbsent<WaterReminderPort>([c] {
        return std::make_shared<LocalWaterReminderService>(c->tryGet<NotificationService>(),
                                                           c->tryGet<NotificationPermission>());
    });
    // A stand-in machine: it keeps its first state and ignores what it is sent.
    container.registerFactory<WaterBlocPort>([] { return std::make_shared<SilentMachine<WaterBlocPort>>(); });
    container.registerSingleton(std::make_shared<WaterFeatureRegistered>());
}

} // namespace vevuvi
