#pragma once

#include "features/settings/domain/entities/app_settings.h"

#include <QCoroTask>

namespace vevuvi {

// The stored settings record.
class SettingsRepository {
public:
    virtual ~SettingsRepository() = default;

    // The defaults when nothing is stored.
    virtual QCoro::Task<AppSettings> getSettings() = 0;
    // The record as saved.
    virtual QCoro::Task<AppSettings> saveSettings(AppSettings settings) = 0;
};

} // namespace vevuvi
