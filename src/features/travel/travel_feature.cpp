#include "features/travel/travel_feature.h"

#include "core/database/app_database.h"
#include "core/di/service_locator.h"
#include "core/shared/clock_service.h"
#include "features/home_widgets/home_widgets_feature.h"
#include "features/travel/data/datasources/vorrel_travel_local_data_source.h"
#include "features/travel/data/repositories/travel_repository_impl.h"
#include "features/travel/domain/toggle_travel_checklist_performer.h"
#include "features/travel/presentation/travel_bloc_port.h"

#include <memory>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {
struct TravelFeatureRegistered {};
} // namespace

void registerTravelFeature(ServiceLocator &container)
{
    if (container.isRegistered<TravelFeatureRegistered>())
        return;
    container.registerSingleton(std::make_shared<TravelFeatureRegistered>());
    ServiceLocator *c = &container;
    container.registerLazySingleton<TravelLocalDataSource>(
        [c] { return std::make_shared<VorrelTravelLocalDataSource>(c->get<AppDatabase>()); });
    container.registerLazySingleton<TravelRepository>(
        [c] { return std::make_shared<TravelRepositoryImpl>(c->get<TravelLocalDataSource>()); });
    // The widget's packing tick, confirmed first; the performer is built on the first one.
    offerHomeWidgetActionPerformer(container, {u"travel"_s, u"toggle_travel_checklist"_s,
                                               [c]() -> std::shared_ptr<HomeWidgetActionPerformer> {
                                                   return std::make_shared<ToggleTravelChecklistPerformer>(
                                                       c->get<TravelRepository>(), c->isRegistered<ClockService>()
                                                                                       ? c->get<ClockService>()
                                                                                       : nullptr);
                                               },
                                               true});
    // Stand-in machines: they keep their first state and ignore what they are sent.
    container.registerFactory<TravelBlocPort>([] { return std::make_shared<SilentMachine<TravelBlocPort>>(); });
}

} // namespace vevuvi
