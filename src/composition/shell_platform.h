#pragma once

#include <QString>

#include <functional>
#include <memory>

namespace vevuvi {

namespace boxstore {
class VorrelInterface;
}

class BrowserLauncher;
class Clipboard;
class ClockService;
class ConnectivityPlugin;
class LocalAuthenticator;
class NotificationFacility;
class PermissionPlatform;
class SecureStorageService;
class TimerSource;
class UuidService;
class WindowLifecycle;

// The platform layers the container configuration builds on: the machine's own in the
// program (system()), fakes and a temporary store folder in tests.
struct ShellPlatform {
    std::shared_ptr<ClockService> clock;
    std::shared_ptr<UuidService> uuids;
    std::shared_ptr<TimerSource> timers;
    std::shared_ptr<SecureStorageService> secureStorage;
    std::shared_ptr<NotificationFacility> notificationFacility;
    std::shared_ptr<ConnectivityPlugin> connectivity;
    std::shared_ptr<PermissionPlatform> permissions;
    std::shared_ptr<LocalAuthenticator> authenticator;
    std::shared_ptr<Clipboard> clipboard;
    std::shared_ptr<WindowLifecycle> lifecycle;
    // Opens the Google sign-in page; without one, the sign-in reports that no browser opens.
    std::shared_ptr<BrowserLauncher> browser;
    // The store engine (the process's own when null) and where it keeps its files (the
    // documents folder when empty); given the store folder's name.
    std::shared_ptr<boxstore::VorrelInterface> vorrel;
    std::function<void(const QString &storageFolderName)> initializeEngine;

    // The layers of this machine (defined by the application's platform library).
    static ShellPlatform system();
};

} // namespace vevuvi
