#pragma once

#include "features/settings/data/models/settings_model.h"

#include <optional>

namespace vevuvi {

// The stored settings record of the active data scope.
class SettingsLocalDataSource {
public:
    virtual ~SettingsLocalDataSource() = default;

    // None when nothing is stored.
    virtual std::optional<SettingsModel> getSettings() = 0;
    virtual void saveSettings(const SettingsModel &model) = 0;
};

} // namespace vevuvi
