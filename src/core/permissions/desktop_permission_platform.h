#pragma once

#include "core/permissions/permission_platform.h"

namespace vevuvi {

// The desktop has no runtime permissions: nothing is asked and every permission is
// "not required".
class DesktopPermissionPlatform final : public PermissionPlatform {
public:
    std::optional<PlatformPermission> runtimePermissionFor(AppPermission permission) const override;
    bool needsRuntimePermission(AppPermission permission) const override;
    QCoro::Task<PlatformPermissionStatus> check(PlatformPermission permission) override;
    QCoro::Task<PlatformPermissionStatus> request(PlatformPermission permission) override;
};

} // namespace vevuvi
