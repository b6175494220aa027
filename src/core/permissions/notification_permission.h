#pragma once

#include "core/permissions/app_permission.h"

#include <QCoroTask>

#include <memory>

namespace vevuvi {

class PermissionService;

// The permission to show notifications, asked before reminders are scheduled.
class NotificationPermission {
public:
    explicit NotificationPermission(std::shared_ptr<PermissionService> service);

    QCoro::Task<PermissionResult> check() const;
    QCoro::Task<PermissionResult> request() const;

private:
    std::shared_ptr<PermissionService> _service;
};

} // namespace vevuvi
