#include "features/water/ui/register_water_pages.h"

#include "core/shared/spawn.h"
#include "core/shell_contracts/page_registry.h"
#include "core/shell_contracts/quick_add_entries.h"
#include "features/water/ui/water_quick_add.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

void registerWaterPages(ServiceLocator &container, PageRegistry &)
{
    // Shown while water is shown in quick add.
    QuickAddEntries::of(container)->add({
        .group = QuickAddGroup::quickLog,
        .id = u"water"_s,
        .label = u"آب"_s,
        .subtitle = u"ثبت سریع"_s,
        .icon = u"water_drop_rounded"_s,
        .featureId = u"water"_s,
        .run = [](const QuickAddContext &context) { spawnReported(quickAddWater(context)); },
        .order = 10,
    });
}

} // namespace vevuvi
