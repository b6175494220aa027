#pragma once

#include "core/backup/backup_schedule.h"
#include "features/settings/domain/entities/app_settings.h"

#include <QCoroTask>

#include <functional>
#include <memory>

namespace vevuvi {

class BackupScheduler;
class SettingsRepository;

// Switches the automatic local backup on or off: the scheduler first (a schedule that cannot
// be configured changes nothing), then the record's flag.
class EnableAutoBackup {
public:
    using Configure = std::function<void(const BackupSchedule &schedule)>;

    EnableAutoBackup(std::shared_ptr<SettingsRepository> repository, std::shared_ptr<BackupScheduler> scheduler);
    EnableAutoBackup(std::shared_ptr<SettingsRepository> repository, Configure configure);

    // Daily at minute 120, weekday 7, every 86 400 s, the latest 14 kept, under the device key.
    static BackupSchedule standardSchedule(bool enabled);

    // The saved record.
    QCoro::Task<AppSettings> call(bool enabled);

private:
    std::shared_ptr<SettingsRepository> _repository;
    Configure _configure;
};

} // namespace vevuvi
