#pragma once

#include "features/settings/domain/entities/app_settings.h"

#include <QCoroTask>

#include <functional>
#include <memory>
#include <vector>

namespace vevuvi {

class NotificationPermission;
class SettingsRepository;

// Saves new notification preferences. Switching notifications on asks for the permission
// first; afterwards every local reminder set is reconciled (failures there are swallowed).
class UpdateNotifications {
public:
    using Reconcile = std::function<QCoro::Task<void>()>;

    UpdateNotifications(std::shared_ptr<SettingsRepository> repository,
                        std::shared_ptr<NotificationPermission> permission, std::vector<Reconcile> reconcilers = {});

    // PermissionException (code "notification_permission_denied") when notifications are
    // switched on and the permission is not granted, limited, provisional or not required.
    QCoro::Task<AppSettings> call(NotificationPreferences preferences);

private:
    std::shared_ptr<SettingsRepository> _repository;
    std::shared_ptr<NotificationPermission> _permission;
    std::vector<Reconcile> _reconcilers;
};

} // namespace vevuvi
