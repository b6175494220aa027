#pragma once

#include "features/settings/domain/repositories/settings_repository.h"

#include <memory>

namespace vevuvi {

class ClockService;
class SettingsLocalDataSource;

// The settings record of the active data scope; the default record while none is stored.
// Every save is stamped with the clock's UTC time.
class SettingsRepositoryImpl final : public SettingsRepository {
public:
    SettingsRepositoryImpl(std::shared_ptr<SettingsLocalDataSource> local, std::shared_ptr<ClockService> clock);

    QCoro::Task<AppSettings> getSettings() override;
    QCoro::Task<AppSettings> saveSettings(AppSettings settings) override;

private:
    std::shared_ptr<SettingsLocalDataSource> _local;
    std::shared_ptr<ClockService> _clock;
};

} // namespace vevuvi
