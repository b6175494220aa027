/*
 * Answers that no permission has or needs a runtime permission, which PermissionService turns into
 * notRequired without calling check() or request().
 */
#include "core/permissions/desktop_permission_platform.h"

#include "core/errors/core_error.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

std::optional<PlatformPermission> DesktopPermissionPlatform::runtimePermissionFor(AppPermission) const
{
    return std::nullopt;
}

bool DesktopPermissionPlatform::needsRuntimePermission(AppPermission) const
{
    return false;
}

QCoro::Task<PlatformPermissionStatus> DesktopPermissionPlatform::check(PlatformPermission)
{
    throw StateError(u"The desktop has no runtime permissions."_s);
    // Not reached, but a co_return makes the function a coroutine, so the StateError is stored in
    // the task and surfaces when it is awaited.
    co_return PlatformPermissionStatus::denied;
}

QCoro::Task<PlatformPermissionStatus> DesktopPermissionPlatform::request(PlatformPermission)
{
    throw StateError(u"The desktop has no runtime permissions."_s);
    co_return PlatformPermissionStatus::denied;
}

} // namespace vevuvi
