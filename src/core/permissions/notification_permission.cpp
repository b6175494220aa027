/*
 * Binds PermissionService's check and request to the notifications permission, returning the
 * service's tasks unchanged.
 */
#include "core/permissions/notification_permission.h"

#include "core/permissions/permission_service.h"

#include <utility>

namespace vevuvi {

// The service must not be null: both methods dereference it without a check.
NotificationPermission::NotificationPermission(std::shared_ptr<PermissionService> service)
    : _service(std::move(service))
{
}

QCoro::Task<PermissionResult> NotificationPermission::check() const
{
    return _service->check(AppPermission::notifications);
}

QCoro::Task<PermissionResult> NotificationPermission::request() const
{
    return _service->request(AppPermission::notifications);
}

} // namespace vevuvi
