#pragma once

#include "core/permissions/app_permission.h"

#include <QCoroTask>

#include <optional>

namespace vevuvi {

// The runtime permissions a platform may ask the user for.
enum class PlatformPermission { notification };

// What the platform answers for a runtime permission.
enum class PlatformPermissionStatus { denied, granted, restricted, limited, permanentlyDenied, provisional };

// The platform's side of permissions. PermissionService maps its answers into the
// application's statuses.
class PermissionPlatform {
public:
    virtual ~PermissionPlatform() = default;

    // The runtime permission behind an application permission, or none when the platform
    // has none for it.
    virtual std::optional<PlatformPermission> runtimePermissionFor(AppPermission permission) const = 0;
    // Whether the permission would need a runtime permission that this platform does not offer.
    virtual bool needsRuntimePermission(AppPermission permission) const = 0;

    // The current status, without asking the user.
    virtual QCoro::Task<PlatformPermissionStatus> check(PlatformPermission permission) = 0;
    // Asks the user where the platform asks, then the resulting status.
    virtual QCoro::Task<PlatformPermissionStatus> request(PlatformPermission permission) = 0;
};

} // namespace vevuvi
