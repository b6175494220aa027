#include "features/templates/ui/register_templates_pages.h"

#include "core/shell_contracts/page_registry.h"
#include "core/shell_contracts/page_request.h"
#include "core/shell_contracts/route_constants.h"
#include "core/shell_contracts/route_wiring.h"
#include "features/templates/ui/templates_page_inputs.h"

namespace vevuvi {

void registerTemplatesPages(ServiceLocator & /*container*/, PageRegistry &registry)
{
    const PageRegistry *r = &registry;
    registry.registerRoute(AppRouteKind::templates, [r](const PageRequest &request) {
        const TemplatesPageInputs inputs{
            request.context, RouteMoves{request.context.navigation}.opens(RouteConstants::templateCreate.toString())};
        return r->pageOr(AppRouteKind::templates, inputs, request.path);
    });
}

} // namespace vevuvi
