/*
 * Connects the nutrition page to the shell: a route that wraps the page in its guide, a factory
 * that builds the page from the scope's machine and the clock, and a quick-add entry that pushes
 * the route. The route asks the registry for the page at request time, so the factory can be
 * registered after it.
 */
#include "features/nutrition/ui/register_nutrition_pages.h"

#include "core/di/service_locator.h"
#include "core/shared/clock_service.h"
#include "core/shell_contracts/page_inputs.h"
#include "core/shell_contracts/page_registry.h"
#include "core/shell_contracts/page_request.h"
#include "core/shell_contracts/quick_add_entries.h"
#include "core/shell_contracts/route_constants.h"
#include "core/shell_contracts/route_wiring.h"
#include "features/nutrition/presentation/bloc/nutrition_bloc.h"
#include "features/nutrition/ui/pages/nutrition_page.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

void registerNutritionPages(ServiceLocator &container, PageRegistry &registry)
{
    // "/nutrition": the page on the scope's nutrition machine, in the nutrition guide.
    const PageRegistry *r = &registry;
    registry.registerRoute(AppRouteKind::nutrition, [r](const PageRequest &request) {
        QWidget *page =
            r->pageOr(AppRouteKind::nutrition, SimplePageInputs{request.context, request.path, {}}, request.path);
        return r->wrapInGuide(page, FeatureGuideRequest{u"nutrition"_s, request.context.userKey, true});
    });
    // The callbacks outlive this call and hold plain pointers, so container and registry must live
    // as long as pages can be requested.
    ServiceLocator *c = &container;
    registry.registerPage<SimplePageInputs>(AppRouteKind::nutrition, [c](const SimplePageInputs &inputs) -> QWidget * {
        std::shared_ptr<NutritionBloc> bloc = scopedMachine<NutritionBloc>(inputs.context);
        // A context without a nutrition machine gets no page.
        if (!bloc)
            return nullptr;
        NutritionPage::Callbacks callbacks;
        callbacks.guideScope = inputs.context.guideScope;
        // The clock is looked up when the page is built and may be null, which the page handles.
        return new NutritionPage(std::move(bloc), registeredOrNull<ClockService>(*c), std::move(callbacks));
    });
    // Shown while nutrition is shown in quick add.
    QuickAddEntries::of(container)->add({
        .group = QuickAddGroup::quickLog,
        .id = u"nutrition"_s,
        .label = u"غذا"_s,
        .subtitle = u"ورود به تغذیه"_s,
        .icon = u"restaurant_menu_rounded"_s,
        .featureId = u"nutrition"_s,
        .run = [](const QuickAddContext &context) { context.push(RouteConstants::nutrition.toString()); },
        .order = 30,
    });
}

} // namespace vevuvi
