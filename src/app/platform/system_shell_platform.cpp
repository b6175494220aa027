/*
 * Assembles the desktop set of platform services that the composition works with. The clock and
 * the uuid service come from shared accessors, while the timers, secure storage, permissions,
 * authenticator, clipboard, lifecycle and browser launcher are new objects for each call.
 */
#include "app/platform/polkit_local_authenticator.h"
#include "app/platform/qt_clipboard.h"
#include "app/platform/qt_window_lifecycle.h"
#include "composition/shell_platform.h"
#include "core/notifications/desktop_notification_facility.h"
#include "core/permissions/desktop_permission_platform.h"
#include "core/security/platform_secure_storage_service.h"
#include "core/shared/clock_service.h"
#include "core/shared/timer_source.h"
#include "core/shared/uuid_service.h"
#include "features/auth/desktop/desktop_browser_launcher.h"

namespace vevuvi {

ShellPlatform ShellPlatform::system()
{
    ShellPlatform platform;
    platform.clock = SystemClockService::shared();
    platform.uuids = DefaultUuidService::shared();
    platform.timers = std::make_shared<QtTimerSource>();
    platform.secureStorage = std::make_shared<PlatformSecureStorageService>();
    // Takes the clock set above, so that assignment has to come first.
    platform.notificationFacility = DesktopNotificationFacility::createForDesktop(platform.clock);
    platform.permissions = std::make_shared<DesktopPermissionPlatform>();
    platform.authenticator = std::make_shared<PolkitLocalAuthenticator>();
    platform.clipboard = std::make_shared<QtClipboard>();
    // Its constructor reads the running application object, so the application must exist before
    // this call for the lifecycle to follow it.
    platform.lifecycle = std::make_shared<QtWindowLifecycle>();
    platform.browser = std::make_shared<DesktopBrowserLauncher>();
    // The connectivity plugin and the store engine: the network layer's and the process's own.
    return platform;
}

} // namespace vevuvi
