#include "features/settings/data/in_memory_settings_repository.h"

namespace vevuvi {

QCoro::Task<AppSettings> InMemorySettingsRepository::getSettings()
{
    const AppSettings settings = _settings;
    co_return settings;
}

QCoro::Task<void> InMemorySettingsRepository::saveSettings(AppSettings settings)
{
    _settings = settings;
    co_return;
}

} // namespace vevuvi
