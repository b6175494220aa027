#pragma once

#include "app/config/app_config.h"
#include "app/root/account_scoped_shell.h"

#include <QMainWindow>
#include <QPointer>

#include <memory>

namespace vevuvi {

class AppThemeHost;
class DeepLinkSource;
class ServiceLocator;
class ThemeCubit;
class VevuviAppController;
class WindowLifecycle;

// The program's one window: right to left, titled, 1280 × 720 at (10, 10), and shown in the
// user's theme: every choice made through the ThemeCubit reaches the window's palette through
// AppThemeHost. The root view of the shell grows from here.
class AppRootWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit AppRootWindow(std::shared_ptr<ThemeCubit> themeCubit, QWidget *parent = nullptr);
    ~AppRootWindow() override;

    // "تارنل" for a Persian interface language of any region, "Vevuvi" otherwise.
    static QString title();

    const std::shared_ptr<ThemeCubit> &themeCubit() const noexcept { return _themeCubit; }
    AppThemeHost *themeHost() const noexcept { return _themeHost; }

private:
    std::shared_ptr<ThemeCubit> _themeCubit;
    AppThemeHost *_themeHost;
};

// The application's root view: the window over the root controller, showing the shell of the
// current account. The shell is replaced (the old one deleted later) when the account changes.
class VevuviApp : public AppRootWindow {
    Q_OBJECT

public:
    // Starts the controller's start sequence. `links` may be null.
    VevuviApp(AppConfig config, ServiceLocator &container, std::shared_ptr<WindowLifecycle> lifecycle,
              DeepLinkSource *links, RootContentBuilder buildRoot, QWidget *parent = nullptr);
    ~VevuviApp() override;

    VevuviAppController &controller() const noexcept { return *_controller; }
    AccountScopedShell *shell() const noexcept { return _shell; }

private:
    void onShellChanged(bool newAccount);

    AppConfig _config;
    ServiceLocator *_container;
    RootContentBuilder _buildRoot;
    VevuviAppController *_controller;
    QPointer<AccountScopedShell> _shell;
};

// The window of the running program, its theme choice read from the preferences file
// (SettingsPreferencesPort::defaultFilePath()); for a process without a container.
std::unique_ptr<QWidget> buildAppRootWindow(const AppConfig &config);

// The root view over `container` (its WindowLifecycle when registered).
std::unique_ptr<QWidget> buildVevuviApp(const AppConfig &config, ServiceLocator &container, DeepLinkSource *links);

} // namespace vevuvi
