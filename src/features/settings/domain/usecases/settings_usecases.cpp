/*
 * Carries out three of the settings use cases over the shared repository. The two that write read
 * the whole record, replace their own part and save it, so the other fields pass through as
 * stored. Callers get what the repository returns from the save, not the local copy.
 */
#include "core/backup/backup_scheduler.h"
#include "core/errors/core_error.h"
#include "features/settings/domain/repositories/settings_repository.h"
#include "features/settings/domain/usecases/enable_auto_backup.h"
#include "features/settings/domain/usecases/get_settings.h"
#include "features/settings/domain/usecases/manage_api_access.h"

namespace vevuvi {

QCoro::Task<AppSettings> GetSettings::call()
{
    // The local copy keeps the repository alive while the coroutine is suspended, even if the use
    // case is destroyed meanwhile.
    const std::shared_ptr<SettingsRepository> repository = _repository;
    co_return co_await repository->getSettings();
}

QCoro::Task<AppSettings> ManageApiAccess::call(ApiAccessSettings settings)
{
    const std::shared_ptr<SettingsRepository> repository = _repository;
    AppSettings record = co_await repository->getSettings();
    record.apiAccessSettings = settings;
    co_return co_await repository->saveSettings(record);
}

EnableAutoBackup::EnableAutoBackup(std::shared_ptr<SettingsRepository> repository,
                                   std::shared_ptr<BackupScheduler> scheduler)
    : _repository(std::move(repository)),
      _configure([scheduler = std::move(scheduler)](const BackupSchedule &schedule) {
          // A missing scheduler shows up at the first call, not at construction, and the error
          // leaves before the record is read.
          if (!scheduler)
              throw StateError(QStringLiteral("No backup scheduler is available."));
          scheduler->configure(schedule);
      })
{
}

EnableAutoBackup::EnableAutoBackup(std::shared_ptr<SettingsRepository> repository, Configure configure)
    : _repository(std::move(repository)), _configure(std::move(configure))
{
}

BackupSchedule EnableAutoBackup::standardSchedule(bool enabled)
{
    BackupSchedule schedule;
    // Switching off passes the same schedule with just this flag cleared.
    schedule.enabled = enabled;
    schedule.frequency = BackupScheduleFrequency::daily;
    schedule.minuteOfDay = 120;
    schedule.weekday = 7;
    schedule.customInterval = std::chrono::seconds(86400);
    schedule.keepLatest = 14;
    schedule.protection = BackupProtection::deviceKey;
    return schedule;
}

QCoro::Task<AppSettings> EnableAutoBackup::call(bool enabled)
{
    const std::shared_ptr<SettingsRepository> repository = _repository;
    _configure(standardSchedule(enabled));
    AppSettings record = co_await repository->getSettings();
    record.autoBackupEnabled = enabled;
    co_return co_await repository->saveSettings(record);
}

} // namespace vevuvi
