#pragma once

#include "app/config/app_config.h"
#include "app/state/app_state.h"
#include "core/errors/core_error.h"
#include "core/shared/broadcast.h"
#include "features/auth/presentation/auth_state.h"
#include "features/home_widgets/domain/home_widget_action_payload.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

namespace vevuvi {

class AppBloc;
class AppRouter;
class AppUpdateController;
class AuthBloc;
class DeepLinkSource;
class LocaleCubit;
class NavigationService;
class PrivacyManager;
class ServiceLocator;
class SessionLifecycleManager;
class ThemeCubit;
class WindowLifecycle;

// A field set once at start and read afterwards; a second set or a read before the set is a
// programming error naming the field.
template <typename T>
class SetOnce {
public:
    explicit SetOnce(const char *name) : _name(name) {}
    void set(std::shared_ptr<T> value)
    {
        if (_set)
            throw StateError(QStringLiteral("Field '%1' has already been initialized.").arg(QLatin1StringView(_name)));
        _value = std::move(value);
        _set = true;
    }
    const std::shared_ptr<T> &get() const
    {
        if (!_set)
            throw StateError(QStringLiteral("Field '%1' has not been initialized.").arg(QLatin1StringView(_name)));
        return _value;
    }
    bool isSet() const noexcept { return _set; }

private:
    const char *_name;
    std::shared_ptr<T> _value;
    bool _set = false;
};

// How the root view reaches the screen without being a widget itself.
struct RootViewHooks {
    // Runs `work` after the current frame; by default on the next turn of the event loop.
    std::function<void(std::function<void()> work)> afterFrame;
    // Asks the user in the window; true to go ahead. Without one nothing is confirmed.
    std::function<QCoro::Task<bool>(QString title, QString message, QString confirm, QString cancel)> confirm;
    // Shows a short message in the feedback pill (AppFeedback by default).
    std::function<void(const QString &message)> showMessage;
};

// The root view's logic: the start sequence, the listeners on the app status and the sign-in
// machine, the per-account fan-out, links of the app's scheme and home-widget actions. The
// window (VevuviApp) draws what it decides; tests drive it without a widget.
class VevuviAppController : public QObject {
    Q_OBJECT

public:
    // Texts of the widget action flow.
    static const QString otherAccountMessage;
    static const QString actionFailedMessage;
    static const QString notReadyMessage;
    static const QString sessionEndedMessage;
    static const QString confirmTitle;
    static const QString confirmMessage;
    static const QString confirmLabel;
    static const QString cancelLabel;

    VevuviAppController(AppConfig config, ServiceLocator &container, std::shared_ptr<WindowLifecycle> lifecycle,
                        DeepLinkSource *linkSource, RootViewHooks hooks = {}, QObject *parent = nullptr);
    ~VevuviAppController() override;

    // The start sequence; once.
    void initState();
    // Stops observing, cancels the subscriptions, stops the session lifecycle, closes AppBloc.
    QCoro::Task<void> dispose();

    // The listeners, given the previous and the new state of their source (copied: either may
    // be the controller's own last state).
    void handleAuthStateChange(const AuthState &previous, const AuthState &next);
    void handleAppStateChange(AppState previous, AppState next);
    void didChangeAppLifecycleState(AppLifecycleState state);

    // Links and widget actions.
    void acceptExternalUri(const QUrl &uri);
    QCoro::Task<void> openPendingHomeWidgetDestination(AppState state);
    QCoro::Task<void> handlePendingHomeWidgetAction();
    const std::optional<QString> &pendingWidgetDestination() const noexcept { return _pendingWidgetDestination; }
    const std::optional<HomeWidgetActionPayload> &pendingWidgetAction() const noexcept { return _pendingWidgetAction; }
    bool handlingWidgetAction() const noexcept { return _handlingWidgetAction; }

    // "account-scope:<user id>" or "account-scope:guest".
    static QString accountScopeKey(const AppState &state);
    // A session whose user completed the profile and whose account is active.
    static bool hasActiveAccount(const AppState &state);

    const std::shared_ptr<AppBloc> &appBloc() const { return _appBloc.get(); }
    const std::shared_ptr<ThemeCubit> &themeCubit() const { return _themeCubit.get(); }
    const std::shared_ptr<LocaleCubit> &localeCubit() const { return _localeCubit.get(); }
    const std::shared_ptr<NavigationService> &navigationService() const { return _navigationService.get(); }
    const std::shared_ptr<AppRouter> &appRouter() const { return _appRouter.get(); }
    const std::shared_ptr<SessionLifecycleManager> &lifecycleManager() const { return _lifecycleManager.get(); }
    const std::shared_ptr<PrivacyManager> &privacyManager() const noexcept { return _privacyManager; }
    // Created on first use, with AuthStarted.
    std::shared_ptr<AuthBloc> authBloc();
    const AppState &appState() const noexcept { return _lastAppState; }
    ServiceLocator &container() const noexcept { return *_container; }
    const AppConfig &config() const noexcept { return _config; }

Q_SIGNALS:
    // The shell must be built again: for a new account key, or in place for the same one
    // (status, gender, lifecycle or failure changed).
    void shellChanged(const QString &accountKey, bool newAccount);

private:
    template <typename T>
    std::shared_ptr<T> tryGet() const;
    void runBackgroundBestEffort(QCoro::Task<void> task) const;
    void afterFrame(std::function<void()> work);
    void showMessage(const QString &message);

    void startOptionalStartupServices();
    QCoro::Task<void> initializeExternalLinks();
    void accountFanOut(const AppState &state);
    void scheduleScopeReload();
    void reloadActiveScope();
    QCoro::Task<void> activateSyncAlarmsAndWidgets(QString userId);
    // The routes the features were asked from outside to open (a rung alarm's source).
    QCoro::Task<void> openPendingFeatureRoutes(AppState state);
    QCoro::Task<void> performAction(HomeWidgetActionPayload action, QString userId);
    bool sessionUserIs(const QString &userId) const;
    QCoro::Task<bool> featureEnabled(QString featureId);
    void onAppBlocChanged();
    void onAuthBlocChanged();

    AppConfig _config;
    ServiceLocator *_container;
    std::shared_ptr<WindowLifecycle> _lifecycle;
    RootViewHooks _hooks;
    bool _started = false;
    bool _disposed = false;

    SetOnce<AppBloc> _appBloc{"_appBloc"};
    SetOnce<ThemeCubit> _themeCubit{"_themeCubit"};
    SetOnce<LocaleCubit> _localeCubit{"_localeCubit"};
    SetOnce<NavigationService> _navigationService{"_navigationService"};
    SetOnce<AppRouter> _appRouter{"_appRouter"};
    SetOnce<SessionLifecycleManager> _lifecycleManager{"_lifecycleManager"};
    SetOnce<AppUpdateController> _appUpdateController{"_appUpdateController"};
    QPointer<DeepLinkSource> _linkSource;
    bool _linkSourceSet = false;

    std::shared_ptr<PrivacyManager> _privacyManager;
    std::shared_ptr<AuthBloc> _authBloc;
    AuthState _lastAuthState;
    AppState _lastAppState;

    Subscription _lifecycleSubscription;
    Subscription _widgetDestinationSubscription;
    Subscription _widgetActionSubscription;
    Subscription _scopeSubscription;
    QMetaObject::Connection _linkConnection;
    QMetaObject::Connection _appBlocConnection;

    bool _handlingWidgetAction = false;
    std::optional<QString> _pendingWidgetDestination;
    std::optional<HomeWidgetActionPayload> _pendingWidgetAction;

    bool _scopeReloadScheduled = false;
    bool _scopeReloading = false;
    bool _scopeReloadAgain = false;
};

} // namespace vevuvi
