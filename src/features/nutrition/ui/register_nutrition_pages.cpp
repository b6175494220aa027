#include "features/nutrition/ui/register_nutrition_pages.h"

#include "core/shell_contracts/page_inputs.h"
#include "core/shell_contracts/page_registry.h"
#include "core/shell_contracts/page_request.h"
#include "core/shell_contracts/quick_add_entries.h"
#include "core/shell_contracts/route_constants.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

void registerNutritionPages(ServiceLocator &container, PageRegistry &registry)
{
    // No page of its own yet: the placeholder, in the nutrition guide.
    const PageRegistry *r = &registry;
    registry.registerRoute(AppRouteKind::nutrition, [r](const PageRequest &request) {
        QWidget *page =
            r->pageOr(AppRouteKind::nutrition, SimplePageInputs{request.context, request.path, {}}, request.path);
        return r->wrapInGuide(page, FeatureGuideRequest{u"nutrition"_s, request.context.userKey, true});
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
