#include "features/travel/travel_feature.h"

#include "core/di/service_locator.h"
#include "core/shared/clock_service.h"
#include "features/home_widgets/home_widgets_feature.h"
#include "features/travel/data/empty_travel_repository.h"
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
    container.registerLazySingleton<TravelRepository>([] { return std::make_shared<EmptyTravelRepository>(); });
    // The widget's packing tick, confirmed first; the performer is built on the first one.
    ServiceLocator *c = &container;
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
