#include "features/energy_map/ui/register_energy_map_pages.h"

#include "core/shell_contracts/page_registry.h"
#include "core/shell_contracts/page_request.h"
#include "core/shell_contracts/route_constants.h"
#include "core/shell_contracts/route_wiring.h"
#include "features/energy_map/ui/energy_map_page_inputs.h"

namespace vevuvi {

void registerEnergyMapPages(ServiceLocator & /*container*/, PageRegistry &registry)
{
    const PageRegistry *r = &registry;
    registry.registerRoute(AppRouteKind::energyMap, [r](const PageRequest &request) {
        const RouteMoves moves{request.context.navigation};
        const EnergyPageInputs inputs{request.context, moves.opens(RouteConstants::energySetup.toString()),
                                      moves.opens(RouteConstants::morningCheckIn.toString())};
        return r->pageOr(AppRouteKind::energyMap, inputs, request.path);
    });
}

} // namespace vevuvi
