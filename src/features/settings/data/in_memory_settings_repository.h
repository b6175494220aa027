#pragma once

#include "features/settings/domain/repositories/settings_repository.h"

namespace vevuvi {

// Settings kept for the life of the process, starting from the defaults (notifications and
// task reminders on).
class InMemorySettingsRepository final : public SettingsRepository {
public:
    explicit InMemorySettingsRepository(AppSettings initial = {}) : _settings(initial) {}

    QCoro::Task<AppSettings> getSettings() override;
    QCoro::Task<AppSettings> saveSettings(AppSettings settings) override;

private:
    AppSettings _settings;
};

} // namespace vevuvi
