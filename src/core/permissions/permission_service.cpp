/*
 * Translates an application permission into the platform's runtime permission, asks the platform
 * and maps the answer back. check() and request() share one coroutine, resolve(), and differ only
 * in the Access value they pass. Exceptions from the platform are not caught here and reach
 * whoever awaits the task.
 */
#include "core/permissions/permission_service.h"

#include "core/permissions/permission_platform.h"

#include <utility>

namespace vevuvi {
namespace {

enum class Access { check, request };

// Takes the shared_ptr by value so that the coroutine's frame keeps the platform alive across the
// co_await, even if the service is destroyed meanwhile.
QCoro::Task<PermissionResult> resolve(std::shared_ptr<PermissionPlatform> platform, AppPermission permission,
                                      Access access)
{
    const std::optional<PlatformPermission> runtime = platform->runtimePermissionFor(permission);
    // With DesktopPermissionPlatform, mediaLibrary has no runtime permission and needs none, so
    // the answer is notRequired and the platform's check() and request() are not called.
    if (!runtime) {
        co_return PermissionResult{platform->needsRuntimePermission(permission) ? AppPermissionStatus::unsupported
                                                                                : AppPermissionStatus::notRequired};
    }
    // Just the chosen branch is evaluated, so a check does not start a request.
    const PlatformPermissionStatus status =
        access == Access::check ? co_await platform->check(*runtime) : co_await platform->request(*runtime);
    co_return PermissionResult{PermissionService::statusFromPlatform(status)};
}

} // namespace

PermissionService::PermissionService(std::shared_ptr<PermissionPlatform> platform) : _platform(std::move(platform)) {}

QCoro::Task<PermissionResult> PermissionService::check(AppPermission permission) const
{
    return resolve(_platform, permission, Access::check);
}

QCoro::Task<PermissionResult> PermissionService::request(AppPermission permission) const
{
    return resolve(_platform, permission, Access::request);
}

AppPermissionStatus PermissionService::statusFromPlatform(PlatformPermissionStatus status)
{
    switch (status) {
    case PlatformPermissionStatus::granted:
        return AppPermissionStatus::granted;
    case PlatformPermissionStatus::permanentlyDenied:
        return AppPermissionStatus::permanentlyDenied;
    case PlatformPermissionStatus::restricted:
        return AppPermissionStatus::restricted;
    case PlatformPermissionStatus::limited:
        return AppPermissionStatus::limited;
    case PlatformPermissionStatus::provisional:
        return AppPermissionStatus::provisional;
    // Shares the final return with any value outside the enumerators, so an unknown answer counts
    // as denied.
    case PlatformPermissionStatus::denied:
        break;
    }
    return AppPermissionStatus::denied;
}

} // namespace vevuvi
