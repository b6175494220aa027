/*
 * Hands out a container's one shared set of reminder slots, creating it empty when absent, so
 * features and settings meet in the same object.
 */
#include "features/settings/domain/services/settings_reminder_reconcilers.h"

#include "core/di/service_locator.h"

namespace vevuvi {

std::shared_ptr<SettingsReminderReconcilers> SettingsReminderReconcilers::of(ServiceLocator &container)
{
    if (!container.isRegistered<SettingsReminderReconcilers>())
        container.registerSingleton(std::make_shared<SettingsReminderReconcilers>());
    return container.get<SettingsReminderReconcilers>();
}

} // namespace vevuvi
