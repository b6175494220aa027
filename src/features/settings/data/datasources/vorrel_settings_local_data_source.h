#pragma once

#include "features/settings/data/datasources/settings_local_data_source.h"

#include <memory>

namespace vevuvi {

class AppDatabase;

// The settings in the preferences box, twice: the full record under "app:settings:v1",
// which stays on the device, and the subset that follows the account under its fixed record
// id. A read brings the two in step (the subset wins), writing only a copy that was out of
// step; store errors pass through.
class VorrelSettingsLocalDataSource final : public SettingsLocalDataSource {
public:
    static constexpr const char16_t *settingsKey = u"app:settings:v1";
    static constexpr const char16_t *syncedSubsetKey = u"38f0b9b8-c266-4736-8d4e-b235bda3a765";

    explicit VorrelSettingsLocalDataSource(std::shared_ptr<AppDatabase> database);

    std::optional<SettingsModel> getSettings() override;
    void saveSettings(const SettingsModel &model) override;

    // The subset's values over `record`. A value of the wrong kind, a number that is not
    // finite or outside int, and an unreadable "updatedAt" keep the record's value.
    static AppSettings _mergeSyncedSubset(const ValueMap &subset, AppSettings record);
    // "schemaVersion" 1, the five synced values and "updatedAt" (UTC ISO-8601 or null).
    static ValueMap syncSubsetMap(const AppSettings &settings);

private:
    void _writeSyncSubset(const AppSettings &settings);

    std::shared_ptr<AppDatabase> _database;
};

} // namespace vevuvi
