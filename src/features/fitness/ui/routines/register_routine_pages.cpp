/*
 * Registers two page builders that run when a route asks the registry for its page. Each takes its
 * own machine from FitnessPageInputs and returns nullptr when that machine is not there.
 */
#include "features/fitness/ui/routines/register_routine_pages.h"

#include "core/di/service_locator.h"
#include "core/shared/clock_service.h"
#include "core/shell_contracts/page_registry.h"
#include "core/shell_contracts/route_wiring.h"
#include "features/fitness/ui/fitness_page_inputs.h"
#include "features/fitness/ui/routines/fitness_routines_page.h"
#include "features/fitness/ui/settings/fitness_settings_page.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

void registerFitnessRoutineAndSettingsScreens(ServiceLocator &container, PageRegistry &registry)
{
    // The builder asks the container for the clock each time it makes a page, so the container
    // must stay alive as long as the builder is registered.
    ServiceLocator *c = &container;
    registry.registerPage<FitnessPageInputs>(AppRouteKind::fitnessRoutines,
                                             [c](const FitnessPageInputs &inputs) -> QWidget * {
                                                 if (!inputs.routines)
                                                     return nullptr;
                                                 // Copied out because inputs is only a reference for
                                                 // the duration of this call, while the page keeps
                                                 // the callback. The move is a replace, so the
                                                 // started workout takes the place of the routines
                                                 // page.
                                                 const auto replace = inputs.replaceWith;
                                                 return new FitnessRoutinesPage(
                                                     inputs.routines,
                                                     [replace] {
                                                         if (replace)
                                                             replace(u"/life/fitness/workout"_s);
                                                     },
                                                     registeredOrNull<ClockService>(*c));
                                             });
    // The settings page needs nothing but its machine, so this builder captures no container.
    registry.registerPage<FitnessPageInputs>(AppRouteKind::fitnessSettings,
                                             [](const FitnessPageInputs &inputs) -> QWidget * {
                                                 if (!inputs.settings)
                                                     return nullptr;
                                                 return new FitnessSettingsPage(inputs.settings);
                                             });
}

} // namespace vevuvi
