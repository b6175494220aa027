#include "features/nutrition/ui/register_nutrition_pages.h"

#include "core/shell_contracts/page_registry.h"
#include "core/shell_contracts/quick_add_entries.h"
#include "core/shell_contracts/route_constants.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

void registerNutritionPages(ServiceLocator &container, PageRegistry &)
{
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
