/*
 * Answers permission queries from fields the test sets and counts the checks and requests.
 */
#include "support/fake_permission_platform.h"

namespace vevuvi::testing {

std::optional<PlatformPermission> FakePermissionPlatform::runtimePermissionFor(AppPermission permission) const
{
    if (permission == AppPermission::notifications)
        return PlatformPermission::notification;
    return std::nullopt;
}

bool FakePermissionPlatform::needsRuntimePermission(AppPermission permission) const
{
    // Looks only at the list, so notifications count here only when listed too.
    return needingRuntime.contains(permission);
}

QCoro::Task<PlatformPermissionStatus> FakePermissionPlatform::check(PlatformPermission)
{
    ++checkCount;
    co_return checkStatus;
}

// Granting here leaves checkStatus alone; a later check() still gives its own scripted answer.
QCoro::Task<PlatformPermissionStatus> FakePermissionPlatform::request(PlatformPermission)
{
    ++requestCount;
    co_return requestStatus;
}

} // namespace vevuvi::testing
