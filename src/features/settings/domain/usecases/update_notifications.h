#pragma once

#include "features/settings/domain/entities/app_settings.h"

#include <QCoroTask>

#include <memory>

namespace vevuvi {

class ClockService;
class NotificationPermission;
class NotificationScheduler;
class SettingsRepository;
class AccountHooks;

// Saves new notification preferences and re-plans the local reminders (the tasks' and the
// habits' through their account hooks). Switching notifications on asks for the permission
// first; failures while re-planning are swallowed.
class UpdateNotifications {
public:
    UpdateNotifications(std::shared_ptr<SettingsRepository> repository,
                        std::shared_ptr<NotificationPermission> permission,
                        std::shared_ptr<NotificationScheduler> scheduler, std::shared_ptr<AccountHooks> hooks,
                        std::shared_ptr<ClockService> clock);

    // The saved record. PermissionException (code "notification_permission_denied") when the
    // preferences are enabled and the permission is not granted, limited, provisional or not
    // required; nothing is saved then.
    QCoro::Task<AppSettings> call(NotificationPreferences preferences);

private:
    QCoro::Task<void> _reconcileLocalNotifications(NotificationPreferences preferences);

    std::shared_ptr<SettingsRepository> _repository;
    std::shared_ptr<NotificationPermission> _permission;
    std::shared_ptr<NotificationScheduler> _scheduler;
    std::shared_ptr<AccountHooks> _hooks;
    std::shared_ptr<ClockService> _clock;
};

} // namespace vevuvi
