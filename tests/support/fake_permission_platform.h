#pragma once

#include "core/permissions/permission_platform.h"

#include <QList>

namespace vevuvi::testing {

// A platform whose only runtime permission is the notification one (as on platforms that ask
// the user for it), with scripted answers. Other permissions listed in `needingRuntime` count
// as needing a runtime permission the platform lacks.
class FakePermissionPlatform final : public PermissionPlatform {
public:
    PlatformPermissionStatus checkStatus = PlatformPermissionStatus::denied;
    PlatformPermissionStatus requestStatus = PlatformPermissionStatus::granted;
    QList<AppPermission> needingRuntime;
    int checkCount = 0;
    // Each request stands for a prompt shown to the user.
    int requestCount = 0;

    std::optional<PlatformPermission> runtimePermissionFor(AppPermission permission) const override;
    bool needsRuntimePermission(AppPermission permission) const override;
    QCoro::Task<PlatformPermissionStatus> check(PlatformPermission permission) override;
    QCoro::Task<PlatformPermissionStatus> request(PlatformPermission permission) override;
};

} // namespace vevuvi::testing
