/*
 * Wires the medications route in two halves that meet in the registry. The route handler starts
 * the cubit, asks the registry for the page and wraps the result in the guide; the page builder
 * turns the handler's inputs into a widget.
 */
#include "features/medications/ui/register_medications_pages.h"

#include "core/shared/spawn.h"
#include "core/shell_contracts/page_registry.h"
#include "core/shell_contracts/page_request.h"
#include "core/shell_contracts/route_wiring.h"
#include "features/medications/ui/medication_sheet_openers.h"
#include "features/medications/ui/medications_page.h"
#include "features/medications/ui/medications_page_inputs.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

void registerMedicationsPages(ServiceLocator &container, PageRegistry &registry)
{
    // Both lambdas run after this function has returned, so the container and registry behind
    // these pointers must outlive the route.
    ServiceLocator *c = &container;
    const PageRegistry *r = &registry;
    registry.registerRoute(AppRouteKind::medications, [c, r](const PageRequest &request) {
        MedicationsPageInputs inputs{request.context, registeredOrNull<MedicationsCubit>(*c)};
        if (inputs.medications)
            spawnReported(inputs.medications->start());
        QWidget *page =
            closingWithPage(r->pageOr(AppRouteKind::medications, inputs, request.path), {inputs.medications});
        return r->wrapInGuide(page, FeatureGuideRequest{u"medications"_s, request.context.userKey, true});
    });
    // The handler looks this builder up per request, so registering it second is fine.
    registry.registerPage<MedicationsPageInputs>(AppRouteKind::medications,
                                                 [](const MedicationsPageInputs &inputs) -> QWidget * {
                                                     // Without a registered cubit there is no page to
                                                     // build.
                                                     if (!inputs.medications)
                                                         return nullptr;
                                                     return new MedicationsPage(inputs.medications, medicationSheets());
                                                 });
}

} // namespace vevuvi
