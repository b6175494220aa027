/*
 * Registers the factory that turns the route's inputs into a steps page with a clock and a
 * callback to the walk history.
 */
#include "features/fitness/ui/steps/register_fitness_steps_page.h"

#include "core/di/service_locator.h"
#include "core/shared/clock_service.h"
#include "core/shell_contracts/page_registry.h"
#include "core/shell_contracts/route_wiring.h"
#include "features/fitness/ui/fitness_page_inputs.h"
#include "features/fitness/ui/steps/fitness_steps_page.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

void registerFitnessStepsPage(ServiceLocator &container, PageRegistry &registry)
{
    // The factory runs after this function has returned, so it keeps the container's address and
    // looks up the clock per page; the container has to outlive the registration.
    ServiceLocator *c = &container;
    registry.registerPage<FitnessPageInputs>(
        AppRouteKind::fitnessSteps, [c](const FitnessPageInputs &inputs) -> QWidget * {
            // Without a steps machine no page is built.
            if (!inputs.steps)
                return nullptr;
            // The saved walks' card opens the walk history.
            FitnessStepsPage::Callbacks callbacks;
            callbacks.onOpenWalkHistory = [open = inputs.open](const QString &) {
                if (open)
                    open(u"/life/fitness/walks"_s);
            };
            return new FitnessStepsPage(inputs.steps, registeredOrNull<ClockService>(*c), std::move(callbacks));
        });
}

} // namespace vevuvi
