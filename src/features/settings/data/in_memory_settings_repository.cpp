/*
 * Holds one settings value in memory; a save replaces it whole and returns it without stamping a
 * time.
 */
#include "features/settings/data/in_memory_settings_repository.h"

namespace vevuvi {

QCoro::Task<AppSettings> InMemorySettingsRepository::getSettings()
{
    const AppSettings settings = _settings;
    co_return settings;
}

QCoro::Task<AppSettings> InMemorySettingsRepository::saveSettings(AppSettings settings)
{
    _settings = settings;
    co_return settings;
}

} // namespace vevuvi
