/*
 * Builds the main window and runs the root controller behind it. The controller signals when the
 * shell has to change, and onShellChanged either passes the new state to the current shell or
 * replaces it. Construction connects the signal, starts the controller and shows the first shell;
 * destruction removes the shell before disposing the controller. A simpler builder makes just the
 * themed window for use without a container.
 */
#include "app/root/app_root_window.h"

#include "app/config/app_config.h"
#include "app/preferences/settings_preferences_port.h"
#include "core/design_system/theme/app_theme_host.h"
#include "core/theme/theme_cubit.h"
#include "core/theme/theme_preferences.h"

#include "app/root/deep_link_source.h"
#include "app/root/onboarding_flow.h"
#include "app/root/vevuvi_app_controller.h"
#include "core/design_system/dialogs/app_dialog.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/di/service_locator.h"
#include "core/shared/spawn.h"
#include "core/shared/window_lifecycle.h"

#include <QLocale>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace vevuvi {

// The theme host is given the member, not the parameter, which has been moved from by then. This
// relies on _themeCubit being declared before _themeHost.
AppRootWindow::AppRootWindow(std::shared_ptr<ThemeCubit> themeCubit, QWidget *parent)
    : QMainWindow(parent), _themeCubit(std::move(themeCubit)), _themeHost(new AppThemeHost(_themeCubit, {}, this))
{
    setLayoutDirection(Qt::RightToLeft);
    setWindowTitle(title());
    move(10, 10);
    resize(1280, 720);
}

AppRootWindow::~AppRootWindow() = default;

QString AppRootWindow::title()
{
    // Compares the language alone, so the region of the locale plays no part.
    return QLocale::system().language() == QLocale::Persian ? u"تارنل"_s : u"Vevuvi"_s;
}

std::unique_ptr<QWidget> buildAppRootWindow(const AppConfig &)
{
    auto preferences = std::make_shared<SettingsPreferencesPort>(SettingsPreferencesPort::defaultFilePath());
    auto themeCubit = std::make_shared<ThemeCubit>(std::make_shared<ThemePreferences>(std::move(preferences)));
    themeCubit->load(); // a failed read shows the default theme
    return std::make_unique<AppRootWindow>(std::move(themeCubit));
}

VevuviApp::VevuviApp(AppConfig config, ServiceLocator &container, std::shared_ptr<WindowLifecycle> lifecycle,
                     DeepLinkSource *links, RootContentBuilder buildRoot, QWidget *parent)
    : AppRootWindow(container.get<ThemeCubit>(), parent),
      _config(config),
      _container(&container),
      _buildRoot(std::move(buildRoot))
{
    RootViewHooks hooks;
    // The hook may be called after the window is gone; the QPointer then reads null.
    QPointer<VevuviApp> self(this);
    hooks.confirm = [self](QString title, QString message, QString confirm, QString cancel) -> QCoro::Task<bool> {
        // A question with no page to appear on counts as declined.
        if (!self || !self->_shell || !self->_shell->rootPage())
            co_return false;
        QCoro::Task<bool> asked =
            ConfirmationDialog::show(self->_shell->rootPage(), std::move(title), std::move(message), std::move(confirm),
                                     std::move(cancel), true, ConfirmationTone::neutral);
        co_return co_await asked;
    };
    // The config can be moved here because _config took its own copy above, which later shells are
    // built from.
    _controller =
        new VevuviAppController(std::move(config), container, std::move(lifecycle), links, std::move(hooks), this);
    // Connected before initState(), so a change signalled during the start is not missed. The
    // direct call after it makes the first shell even if nothing was signalled.
    connect(_controller, &VevuviAppController::shellChanged, this,
            [this](const QString &, bool newAccount) { onShellChanged(newAccount); });
    _controller->initState();
    onShellChanged(true);
    // A later copy for this home handed over: this window comes forward.
    if (links) {
        connect(links, &DeepLinkSource::activationRequested, this, [this] {
            // A minimised window has to be restored first; raising it alone would leave it
            // minimised.
            if (isMinimized())
                showNormal();
            raise();
            activateWindow();
        });
    }
}

VevuviApp::~VevuviApp()
{
    // The shell and its pages go while the controller they were built from is still whole.
    delete _shell;
    QCoro::Task<void> disposing = _controller->dispose();
    if (!disposing.isReady()) {
        // Let the stop finish on its own; the controller outlives the window until then.
        _controller->setParent(nullptr);
        QPointer<VevuviAppController> controller = _controller;
        // The task and pointer are passed as parameters because a coroutine keeps those in its own
        // frame. Captures would live in the temporary lambda, which is gone by the time the stop
        // finishes.
        spawnBestEffort([](QCoro::Task<void> stopping, QPointer<VevuviAppController> c) -> QCoro::Task<void> {
            co_await stopping;
            // Something else may have deleted the controller during the wait.
            if (c)
                c->deleteLater();
        }(std::move(disposing), controller));
    }
}

void VevuviApp::onShellChanged(bool newAccount)
{
    const AppState &state = _controller->appState();
    // The same account keeps its shell, and with it the account's state machines and open pages.
    // With no shell yet, one is built whatever the flag says.
    if (!newAccount && _shell) {
        _shell->updateState(state);
        return;
    }
    // Hidden at once but deleted from the event loop, so a call still running inside the old shell
    // can return.
    if (_shell) {
        _shell->hide();
        _shell->deleteLater();
    }
    _shell = new AccountScopedShell(_config, *_container, state, _controller->appRouter(),
                                    _controller->privacyManager(), _buildRoot, this);
    setCentralWidget(_shell);
}

std::unique_ptr<QWidget> buildVevuviApp(const AppConfig &config, ServiceLocator &container, DeepLinkSource *links)
{
    std::shared_ptr<WindowLifecycle> lifecycle =
        container.isRegistered<WindowLifecycle>() ? container.get<WindowLifecycle>() : nullptr;
    // Registered before the window is made, because the window's constructor already starts the
    // controller.
    registerOnboardingFlow(container);
    return std::make_unique<VevuviApp>(config, container, std::move(lifecycle), links, RootContentBuilder{});
}

} // namespace vevuvi
