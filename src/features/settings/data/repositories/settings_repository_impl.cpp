/*
 * Passes settings between its callers and the local store, which is called directly inside the
 * coroutines with no suspension. Reading gives default settings when nothing is stored.
 */
#include "features/settings/data/repositories/settings_repository_impl.h"

#include "core/shared/clock_service.h"
#include "features/settings/data/datasources/settings_local_data_source.h"

namespace vevuvi {

SettingsRepositoryImpl::SettingsRepositoryImpl(std::shared_ptr<SettingsLocalDataSource> local,
                                               std::shared_ptr<ClockService> clock)
    : _local(std::move(local)), _clock(std::move(clock))
{
}

QCoro::Task<AppSettings> SettingsRepositoryImpl::getSettings()
{
    const std::optional<SettingsModel> stored = _local->getSettings();
    AppSettings settings = stored ? stored->settings : AppSettings{};
    co_return settings;
}

QCoro::Task<AppSettings> SettingsRepositoryImpl::saveSettings(AppSettings settings)
{
    // Replaces whatever time the caller passed. The stamped copy is both stored and returned, so
    // callers need the result to know the saved time.
    settings.updatedAt = _clock->utcNow();
    _local->saveSettings(SettingsMapper::toModel(settings));
    co_return settings;
}

} // namespace vevuvi
