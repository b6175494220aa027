/*
 * Registers the factory that builds the Life page for the shell's "life" destination; the
 * container goes unused, since the page gets what it needs through its inputs.
 */
#include "features/life_os/ui/register_life_os_pages.h"

#include "core/shell_contracts/page_registry.h"
#include "features/feature_manager/ui/feature_manager_page_inputs.h"
#include "features/life_os/ui/pages/life_os_page.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

void registerLifeOsPages(ServiceLocator &, PageRegistry &registry)
{
    registry.registerShellDestination<LifeHubPageInputs>(
        u"life"_s, [](const LifeHubPageInputs &inputs) { return static_cast<QWidget *>(new LifeOsPage(inputs)); });
}

} // namespace vevuvi
