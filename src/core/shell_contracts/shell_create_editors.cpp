/*
 * Finds the container's one shared set of create-editor slots, registering an empty set the first
 * time it is asked for.
 */
#include "core/shell_contracts/shell_create_editors.h"

#include "core/di/service_locator.h"

namespace vevuvi {

std::shared_ptr<ShellCreateEditors> ShellCreateEditors::of(ServiceLocator &container)
{
    if (!container.isRegistered<ShellCreateEditors>())
        container.registerSingleton(std::make_shared<ShellCreateEditors>());
    return container.get<ShellCreateEditors>();
}

} // namespace vevuvi
