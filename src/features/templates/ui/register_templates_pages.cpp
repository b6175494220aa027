/*
 * Wires the two template routes into the page registry in two stages. A route handler turns a
 * PageRequest into a plain inputs struct and asks the registry for the page of that kind; a page
 * builder registered for the same kind and inputs type then makes the widget. The container is
 * read when a page is built, not while the routes are being registered.
 */
#include "features/templates/ui/register_templates_pages.h"

#include "core/shared/clock_service.h"
#include "core/shared/uuid_service.h"
#include "core/shell_contracts/page_registry.h"
#include "core/shell_contracts/page_request.h"
#include "core/shell_contracts/route_constants.h"
#include "core/shell_contracts/route_wiring.h"
#include "features/templates/presentation/template_bloc.h"
#include "features/templates/ui/pages/template_editor_page.h"
#include "features/templates/ui/pages/template_library_page.h"
#include "features/templates/ui/templates_page_inputs.h"

namespace vevuvi {

namespace {

// The bloc scoped to the page's context wins; the container is asked only when the context yields
// none.
std::shared_ptr<TemplateBloc> templatesOf(ServiceLocator &container, const PageContext &context)
{
    if (std::shared_ptr<TemplateBloc> bloc = scopedMachine<TemplateBloc>(context))
        return bloc;
    return registeredOrNull<TemplateBloc>(container);
}

} // namespace

void registerTemplatesPages(ServiceLocator &container, PageRegistry &registry)
{
    // The lambdas outlive this call, so they capture these pointers; the registry and the
    // container must both outlive the stored handlers.
    const PageRegistry *r = &registry;
    ServiceLocator *c = &container;
    registry.registerRoute(AppRouteKind::templates, [r](const PageRequest &request) {
        const TemplatesPageInputs inputs{
            request.context, RouteMoves{request.context.navigation}.opens(RouteConstants::templateCreate.toString())};
        return r->pageOr(AppRouteKind::templates, inputs, request.path);
    });
    registry.registerRoute(AppRouteKind::templateCreate, [r](const PageRequest &request) {
        return r->pageOr(AppRouteKind::templateCreate, TemplateEditorPageInputs{request.context}, request.path);
    });
    registry.registerPage<TemplatesPageInputs>(AppRouteKind::templates, [c](const TemplatesPageInputs &inputs) {
        // The cast makes the lambda return QWidget * rather than the concrete page type.
        return static_cast<QWidget *>(
            new TemplateLibraryPage(templatesOf(*c, inputs.context), inputs.onCreate,
                                    c->isRegistered<ClockService>() ? c->get<ClockService>() : nullptr));
    });
    registry.registerPage<TemplateEditorPageInputs>(
        AppRouteKind::templateCreate, [c](const TemplateEditorPageInputs &inputs) {
            return static_cast<QWidget *>(new TemplateEditorPage(
                templatesOf(*c, inputs.context), c->isRegistered<UuidService>() ? c->get<UuidService>() : nullptr));
        });
}

} // namespace vevuvi
