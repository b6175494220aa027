#include "features/weight/weight_feature.h"

#include "core/database/app_database.h"
#include "core/di/service_locator.h"
#include "core/events/event_dispatcher.h"
#include "core/notifications/notification_service.h"
#include "core/shell_contracts/scoped_machines.h"
#include "features/weight/data/datasources/vorrel_weight_local_data_source.h"
#include "features/weight/data/repositories/weight_repository_impl.h"
#include "features/weight/data/services/local_weight_reminder_service.h"
#include "features/weight/presentation/weight_bloc_port.h"

#include <memory>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {
struct WeightFeatureRegistered {};
} // namespace

void registerWeightFeature(ServiceLocator &container)
{
    ScopedMachines::of(container)->add<WeightBlocPort>({
        .switchedBy = u"weight"_s,
        .switched = [](WeightBlocPort &bloc, bool enabled) { bloc.add(WeightFeatureAvailabilityChanged{enabled}); },
    });
    if (container.isRegistered<WeightFeatureRegistered>())
        return;
    ServiceLocator *c = &container;
    container.registerIfAbsent<WeightLocalDataSource>(
        [c] { return std::make_shared<VorrelWeightLocalDataSource>(c->get<AppDatabase>()); });
    container.registerIfAbsent<WeightRepository>([c] {
        return std::make_shared<WeightRepositoryImpl>(c->get<WeightLocalDataSource>(), c->get<EventDispatcher>());
    });
    // Without a notification service the reminders plan nothing.
    container.registerIfAbsent<WeightReminderPort>(
        [c] { return std::make_shared<LocalWeightReminderService>(c->tryGet<NotificationService>()); });
    // A stand-in machine: it keeps its first state and ignores what it is sent.
    container.registerFactory<WeightBlocPort>([] { return std::make_shared<SilentMachine<WeightBlocPort>>(); });
    container.registerSingleton(std::make_shared<WeightFeatureRegistered>());
}

} // namespace vevuvi
