#include "features/settings/domain/usecases/update_notifications.h"

#include "core/errors/app_exception.h"
#include "core/permissions/notification_permission.h"
#include "features/settings/domain/repositories/settings_repository.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

bool allowsNotifications(AppPermissionStatus status)
{
    return status == AppPermissionStatus::granted || status == AppPermissionStatus::limited
           || status == AppPermissionStatus::provisional || status == AppPermissionStatus::notRequired;
}

} // namespace

UpdateNotifications::UpdateNotifications(std::shared_ptr<SettingsRepository> repository,
                                         std::shared_ptr<NotificationPermission> permission,
                                         std::vector<Reconcile> reconcilers)
    : _repository(std::move(repository)), _permission(std::move(permission)), _reconcilers(std::move(reconcilers))
{
}

QCoro::Task<AppSettings> UpdateNotifications::call(NotificationPreferences preferences)
{
    const std::shared_ptr<SettingsRepository> repository = _repository;
    const std::shared_ptr<NotificationPermission> permission = _permission;
    const std::vector<Reconcile> reconcilers = _reconcilers;
    if (preferences.enabled) {
        const PermissionResult result = co_await permission->request();
        if (!allowsNotifications(result.status))
            throw PermissionException(
                u"برای فعال‌شدن یادآوری‌ها باید مجوز اعلان داده شود."_s,
                u"notification_permission_denied"_s);
    }
    AppSettings settings = co_await repository->getSettings();
    settings.notificationPreferences = preferences;
    co_await repository->saveSettings(settings);
    for (const Reconcile &reconcile : reconcilers) {
        try {
            co_await reconcile();
        } catch (...) {
        }
    }
    co_return settings;
}

} // namespace vevuvi
