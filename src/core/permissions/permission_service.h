#pragma once

#include "core/permissions/app_permission.h"

#include <QCoroTask>

#include <memory>

namespace vevuvi {

class PermissionPlatform;
enum class PlatformPermissionStatus;

// Reads and requests permissions and answers in the application's statuses, so features
// never see the platform's permission types. A permission without a runtime permission on
// the platform is "not required" (or "unsupported" when it would need one), without asking.
class PermissionService {
public:
    explicit PermissionService(std::shared_ptr<PermissionPlatform> platform);

    // The current status, without asking the user.
    QCoro::Task<PermissionResult> check(AppPermission permission) const;
    // Asks the user where the platform asks, then the resulting status.
    QCoro::Task<PermissionResult> request(AppPermission permission) const;

    // Opens the application's page in the system settings; true when one was opened. This
    // platform has no such page: false at once.
    QCoro::Task<bool> openAppSettings() const;

    static AppPermissionStatus statusFromPlatform(PlatformPermissionStatus status);

private:
    std::shared_ptr<PermissionPlatform> _platform;
};

} // namespace vevuvi
