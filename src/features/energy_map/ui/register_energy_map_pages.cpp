/*
 * Connects the three energy routes to their pages in two steps. A route handler first packs the
 * PageRequest into an inputs struct and hands it to pageOr() with its route kind; a page builder
 * registered for that kind then makes the widget from those inputs. The struct passed to pageOr()
 * and the type given to registerPage() have to agree for each kind.
 */
#include "features/energy_map/ui/register_energy_map_pages.h"

#include "core/shell_contracts/page_registry.h"
#include "core/shell_contracts/page_request.h"
#include "core/shell_contracts/route_constants.h"
#include "core/shell_contracts/route_wiring.h"
#include "features/energy_map/presentation/energy_bloc.h"
#include "features/energy_map/ui/energy_map_page_inputs.h"
#include "features/energy_map/ui/pages/energy_map_page.h"
#include "features/energy_map/ui/pages/energy_setup_page.h"
#include "features/energy_map/ui/pages/morning_check_in_page.h"

namespace vevuvi {

void registerEnergyMapPages(ServiceLocator & /*container*/, PageRegistry &registry)
{
    // The handlers keep this pointer, so the registry has to outlive them and stay at its address.
    const PageRegistry *r = &registry;
    registry.registerRoute(AppRouteKind::energyMap, [r](const PageRequest &request) {
        const RouteMoves moves{request.context.navigation};
        const EnergyPageInputs inputs{request.context, moves.opens(RouteConstants::energySetup.toString()),
                                      moves.opens(RouteConstants::morningCheckIn.toString())};
        return r->pageOr(AppRouteKind::energyMap, inputs, request.path);
    });
    for (AppRouteKind kind : {AppRouteKind::energySetup, AppRouteKind::morningCheckIn}) {
        // `kind` is captured by value, as the loop variable is gone when a request arrives.
        registry.registerRoute(kind, [r, kind](const PageRequest &request) {
            return r->pageOr(kind, SimplePageInputs{request.context, request.path, {}}, request.path);
        });
    }

    // "/energy": the map on the scope's EnergyBloc, for the session's user or "local-user".
    registry.registerPage<EnergyPageInputs>(AppRouteKind::energyMap, [](const EnergyPageInputs &inputs) -> QWidget * {
        return new EnergyMapPage(
            EnergyMapPage::Inputs{orLocalUser(inputs.context.userKey), inputs.onSetup, inputs.onCheckIn},
            scopedMachine<EnergyBloc>(inputs.context));
    });
    // "/energy/setup": the chronotype and the day's three scores.
    registry.registerPage<SimplePageInputs>(AppRouteKind::energySetup, [](const SimplePageInputs &inputs) -> QWidget * {
        // The empty braces leave onClose unset, so the page leaves by popping its navigator.
        return new energy_map::EnergySetupPage(
            energy_map::EnergySetupPage::Inputs{orLocalUser(inputs.context.userKey), {}},
            scopedMachine<EnergyBloc>(inputs.context));
    });
    // "/energy/check-in": today's check-in and its plan.
    registry.registerPage<SimplePageInputs>(
        AppRouteKind::morningCheckIn, [](const SimplePageInputs &inputs) -> QWidget * {
            // onClose is unset here too, so close() passes its true or false to the navigator's
            // pop().
            return new MorningCheckInPage(MorningCheckInPage::Inputs{orLocalUser(inputs.context.userKey), {}},
                                          scopedMachine<EnergyBloc>(inputs.context));
        });
}

} // namespace vevuvi
