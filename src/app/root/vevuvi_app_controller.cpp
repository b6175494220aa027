/*
 * Runs the root of the application: initState() sets up the long-lived machines, subscribes to the
 * window, links, widgets and data scopes, and then sends AppStarted. Sign-in changes flow from the
 * sign-in machine to the app status machine, whose changes come back through
 * handleAppStateChange(), which starts or stops the account's services, resets navigation and
 * opens what waited for a ready account. Widget links wait in two slots until then. Coroutines
 * that use the controller after a suspension hold a QPointer to notice that it has gone, and
 * dispose() ends the subscriptions.
 */
#include "app/root/vevuvi_app_controller.h"

#include "app/lifecycle/session_lifecycle_manager.h"
#include "app/root/deep_link_source.h"
#include "app/root/home_widget_links.h"
#include "app/root/root_session_services.h"
#include "app/root/root_sync_services.h"
#include "app/router/app_router.h"
#include "app/router/route_guards.h"
#include "app/state/app_bloc.h"
#include "core/backup/backup_scheduler.h"
#include "core/database/database_scope_controller.h"
#include "core/design_system/feedback/app_feedback.h"
#include "core/di/service_locator.h"
#include "core/errors/core_error.h"
#include "core/localization/locale_cubit.h"
#include "core/network/http_api_client.h"
#include "core/network/retry_interceptor.h"
#include "core/security/privacy_manager.h"
#include "core/shared/first_frame_gate.h"
#include "core/shared/spawn.h"
#include "core/shared/window_lifecycle.h"
#include "core/shell_contracts/account_hooks.h"
#include "core/shell_contracts/navigation_service.h"
#include "core/shell_contracts/navigator_key.h"
#include "core/sync/background_sync_service.h"
#include "core/theme/theme_cubit.h"
#include "features/app_updates/domain/app_update_controller.h"
#include "features/auth/presentation/auth_bloc.h"
#include "features/auth/ui/auth_page_inputs.h"
#include "features/feature_manager/domain/repositories/feature_repository.h"
#include "features/home_widgets/domain/home_widget_action_performer.h"
#include "features/home_widgets/domain/home_widget_coordinator.h"
#include "features/home_widgets/domain/home_widget_platform_bridge.h"
#include "features/home_widgets/home_widgets_feature.h"

#include <QPointer>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace vevuvi {

// Shown when an action names a user other than the session's, or when the session's user changed
// before the action began.
const QString VevuviAppController::otherAccountMessage = u"این ویجت متعلق به حساب فعلی نیست."_s;
// Shown when a step of performAction() throws.
const QString VevuviAppController::actionFailedMessage = u"عمل ویجت انجام نشد. دوباره تلاش کنید."_s;
const QString VevuviAppController::notReadyMessage = u"این بخش هنوز آماده نیست."_s;
const QString VevuviAppController::sessionEndedMessage = u"نشست شما معتبر نیست. لطفاً دوباره وارد شوید."_s;
const QString VevuviAppController::confirmTitle = u"تأیید عمل ویجت"_s;
// The fallback question, used when the performer's own question carries no text.
const QString VevuviAppController::confirmMessage = u"این تغییر برای حساب فعلی انجام شود؟"_s;
const QString VevuviAppController::confirmLabel = u"انجام بده"_s;
const QString VevuviAppController::cancelLabel = u"انصراف"_s;

namespace {

// Nullopt stands for the guest, so two guest states compare equal and a step between guest and
// user counts as a change.
std::optional<QString> userIdOf(const AppState &state)
{
    if (!state.session)
        return std::nullopt;
    return state.session->user.id;
}

std::optional<QString> sessionIdOf(const AppState &state)
{
    if (!state.session)
        return std::nullopt;
    return state.session->id;
}

bool becameResumed(const AppState &previous, const AppState &next)
{
    return next.lifecycleState == AppLifecycleState::resumed && previous.lifecycleState != AppLifecycleState::resumed;
}

// The feature a widget action needs enabled: the one its offer names, else the one a known
// action follows; "item" needs none.
std::optional<QString> featureOfAction(const HomeWidgetActionPerformers *performers, const QString &type)
{
    // A registered offer decides alone: with an empty feature id the action needs no switch, and
    // homeWidgetActionFeature() is not asked.
    if (const HomeWidgetActionPerformers::Entry *entry = performers ? performers->find(type) : nullptr)
        return entry->featureId.isEmpty() ? std::nullopt : std::optional<QString>(entry->featureId);
    return homeWidgetActionFeature(type);
}

} // namespace

// Stores its inputs and starts nothing; the work begins in initState(). The container is kept by
// address, so it must outlive the controller.
VevuviAppController::VevuviAppController(AppConfig config, ServiceLocator &container,
                                         std::shared_ptr<WindowLifecycle> lifecycle, DeepLinkSource *linkSource,
                                         RootViewHooks hooks, QObject *parent)
    : QObject(parent),
      _config(std::move(config)),
      _container(&container),
      _lifecycle(std::move(lifecycle)),
      _hooks(std::move(hooks)),
      _linkSource(linkSource)
{
}

VevuviAppController::~VevuviAppController() = default;

// Gives null for a type that is not registered, which lets the start sequence treat a service as
// optional. AppBloc, ThemeCubit and LocaleCubit are fetched with get() directly because the
// controller cannot run without them.
template <typename T>
std::shared_ptr<T> VevuviAppController::tryGet() const
{
    return _container->isRegistered<T>() ? _container->get<T>() : nullptr;
}

void VevuviAppController::runBackgroundBestEffort(QCoro::Task<void> task) const
{
    spawnBestEffort(std::move(task), _config.enableVerboseLogs());
}

// Hands the work to the view's frame hook, or to the next turn of the event loop when the view
// gave none. A hook may keep the callback longer than the controller lives, so the guard drops the
// work once the controller is destroyed or disposed.
void VevuviAppController::afterFrame(std::function<void()> work)
{
    QPointer<VevuviAppController> self(this);
    auto guarded = [self, work = std::move(work)] {
        if (self && !self->_disposed)
            work();
    };
    if (_hooks.afterFrame)
        _hooks.afterFrame(std::move(guarded));
    else
        QTimer::singleShot(0, this, std::move(guarded));
}

void VevuviAppController::showMessage(const QString &message)
{
    if (_hooks.showMessage)
        _hooks.showMessage(message);
    else
        AppFeedback::show(message);
}

// A user with id "42" gives "account-scope:42" and a state without a session gives
// "account-scope:guest". The session id plays no part, so a new session of the same user keeps the
// key.
QString VevuviAppController::accountScopeKey(const AppState &state)
{
    return u"account-scope:"_s + (state.session ? state.session->user.id : u"guest"_s);
}

// A signed-in user with an unfinished profile does not count as active.
// ShellScope::hasActiveAccount() applies the same test, so the two must change together.
bool VevuviAppController::hasActiveAccount(const AppState &state)
{
    return state.session && state.session->user.profileCompleted
           && state.session->user.accountStatus == AccountStatus::active;
}

// The start sequence.
void VevuviAppController::initState()
{
    // A second start would double the subscriptions and the startup tasks, so it throws instead.
    if (_started)
        throw StateError(u"The root view has already been started."_s);
    _started = true;

    // 1. The window's lifecycle.
    if (_lifecycle)
        _lifecycleSubscription =
            _lifecycle->observe([this](AppLifecycleState state) { didChangeAppLifecycleState(state); });

    // 2. The update check.
    _appUpdateController.set(tryGet<AppUpdateController>());
    if (const auto &updates = _appUpdateController.get())
        runBackgroundBestEffort(updates->initialize());

    // 3. The long-lived state machines.
    _appBloc.set(_container->get<AppBloc>());
    _themeCubit.set(_container->get<ThemeCubit>());
    _localeCubit.set(_container->get<LocaleCubit>());
    // Taken before the connection is made, so the first change is compared with the state the
    // machine had here.
    _lastAppState = _appBloc.get()->state();
    _appBlocConnection =
        connect(_appBloc.get().get(), &StateMachineBase::changed, this, [this] { onAppBlocChanged(); });

    // 4, 5. Navigation and the router.
    std::shared_ptr<NavigationService> navigation = tryGet<NavigationService>();
    // Without a registered service one is made here. The fallback router below receives the same
    // object, so both act on one navigator.
    if (!navigation)
        navigation = std::make_shared<NavigationService>(std::make_shared<NavigatorKey>());
    _navigationService.set(navigation);
    std::shared_ptr<AppRouter> router = tryGet<AppRouter>();
    if (!router)
        router = std::make_shared<AppRouter>(*_container, std::make_shared<RouteGuards>(), navigation);
    _appRouter.set(std::move(router));
    // The sign-in pages share this view's sign-in machine.
    if (!_container->isRegistered<SignInMachineSource>()) {
        // The container may outlive this controller, so the source holds a QPointer and gives null
        // once the controller is gone. Its first use may create the sign-in machine, through
        // authBloc().
        QPointer<VevuviAppController> self(this);
        _container->registerSingleton<SignInMachineSource>(std::make_shared<SignInMachineSource>(
            SignInMachineSource{[self] { return self ? self->authBloc() : std::shared_ptr<AuthBloc>(); }}));
    }

    // 6, 7. Links of the app's scheme.
    if (_linkSourceSet)
        throw StateError(u"Field '_linkSource' has already been initialized."_s);
    _linkSourceSet = true;
    spawnBestEffort(initializeExternalLinks());

    // 8, 9. The widget host's own requests.
    if (auto bridge = tryGet<HomeWidgetPlatformBridge>()) {
        // The value sent by the bridge is ignored. The handler fetches the pending destination
        // itself, and does so only when the account is ready, so nothing is consumed too early.
        _widgetDestinationSubscription = bridge->destinationOpens().listen(
            [this](const QString &) { spawnBestEffort(openPendingHomeWidgetDestination(_lastAppState)); });
        _widgetActionSubscription =
            bridge->actionOpens().listen([this](const QString &) { spawnBestEffort(handlePendingHomeWidgetAction()); });
    }

    // 10 to 12. The session lifecycle over what is registered.
    _privacyManager = tryGet<PrivacyManager>();
    auto backups = tryGet<BackupScheduler>();
    std::shared_ptr<BackgroundSyncControl> sync = tryGet<BackgroundSyncControl>();
    // A registered background sync service without a control of its own is wrapped in one; over()
    // receives null when neither is registered.
    if (!sync)
        sync = BackgroundSyncControl::over(tryGet<BackgroundSyncService>());
    _lifecycleManager.set(
        std::make_shared<SessionLifecycleManager>(_appBloc.get(), _lifecycle, _privacyManager, backups, sync));

    // A newly active data scope brings its own theme, locale, analytics and reminders.
    if (auto scopes = tryGet<DatabaseScopeController>())
        _scopeSubscription =
            scopes->activations().listen([this](const DatabaseScopeDescriptor &) { scheduleScopeReload(); });

    // 13, 14.
    _themeCubit.get()->load();
    // Both loads run again in reloadActiveScope() whenever a data scope becomes active.
    _localeCubit.get()->load();

    // 15.
    startOptionalStartupServices();

    // 16.
    _appBloc.get()->add(AppStarted{});

    // 17.
    runBackgroundBestEffort(_lifecycleManager.get()->start());
}

// Notifications and analytics start as separate tasks, so neither waits for the other. Without
// registered services the start simply goes on.
void VevuviAppController::startOptionalStartupServices()
{
    auto services = tryGet<RootSessionServices>();
    if (!services)
        return;
    runBackgroundBestEffort(services->initializeNotifications());
    runBackgroundBestEffort(services->initializeAnalytics());
}

// Shuts down in a fixed order: the flag first, so callbacks that still arrive return early; then
// the event sources; then the sign-in machine and the waiting requests; then the lifecycle
// manager; and the app status machine last, because the manager was built over it. A second call
// returns at once and does not wait for the first.
QCoro::Task<void> VevuviAppController::dispose()
{
    if (_disposed)
        co_return;
    _disposed = true;
    _lifecycleSubscription.cancel();
    _widgetDestinationSubscription.cancel();
    _widgetActionSubscription.cancel();
    _scopeSubscription.cancel();
    disconnect(_linkConnection);
    disconnect(_appBlocConnection);
    if (_authBloc)
        _authBloc->close();
    // A request waiting to be sent again (the update check's, say) ends now, while the objects
    // its chain returns to are still here.
    if (const auto api = std::dynamic_pointer_cast<HttpApiClient>(tryGet<ApiClient>()); api && api->httpClient())
        closeRetries(*api->httpClient());
    // Copied before the wait below. After it only local pointers are used, so the shutdown can
    // finish even if the controller is destroyed meanwhile. The isSet() tests allow a dispose
    // without an earlier initState().
    std::shared_ptr<AppBloc> bloc = _appBloc.isSet() ? _appBloc.get() : nullptr;
    if (_lifecycleManager.isSet()) {
        std::shared_ptr<SessionLifecycleManager> manager = _lifecycleManager.get();
        QCoro::Task<void> stopped = manager->stop();
        co_await stopped;
    }
    if (bloc)
        bloc->close();
}

// Creates the sign-in machine on first demand and hands out the same one afterwards, so
// AuthStarted is sent once. Null means that no machine is registered; the next call looks again.
std::shared_ptr<AuthBloc> VevuviAppController::authBloc()
{
    if (!_authBloc && tryGet<AuthBloc>() == nullptr)
        return nullptr;
    if (!_authBloc) {
        _authBloc = _container->get<AuthBloc>();
        // Read before the connection and before AuthStarted, so the first change is compared with
        // the machine's initial state.
        _lastAuthState = _authBloc->state();
        connect(_authBloc.get(), &StateMachineBase::changed, this, [this] { onAuthBlocChanged(); });
        _authBloc->add(AuthStarted{});
    }
    return _authBloc;
}

void VevuviAppController::onAuthBlocChanged()
{
    const AuthState previous = _lastAuthState;
    // Stored before the handler runs, so a change raised from inside it starts from this state and
    // not from the older one.
    _lastAuthState = _authBloc->state();
    handleAuthStateChange(previous, _lastAuthState);
}

void VevuviAppController::onAppBlocChanged()
{
    // Both states are passed by value. handleAppStateChange() overwrites _lastAppState on its
    // first line, which would also change `previous` if that were a reference.
    handleAppStateChange(_lastAppState, _appBloc.get()->state());
}

void VevuviAppController::didChangeAppLifecycleState(AppLifecycleState state)
{
    if (state != AppLifecycleState::resumed || _disposed)
        return;
    // The controller pointer is a parameter of the coroutine and not a capture. Parameters are
    // copied into the coroutine's frame, while the captures would end with the temporary lambda at
    // this statement.
    if (const auto &updates = _appUpdateController.get())
        runBackgroundBestEffort([](std::shared_ptr<AppUpdateController> controller) -> QCoro::Task<void> {
            co_await controller->check();
        }(updates));
}

// Listener 1: the sign-in machine tells the app status machine.
void VevuviAppController::handleAuthStateChange(const AuthState &previous, const AuthState &next)
{
    // A change is passed on only if the session id, the profile completion or the status differs.
    // The same session going from an unfinished to a completed profile gets through; a state that
    // differs in some other field stops here.
    const auto sessionId = [](const AuthState &s) { return s.session ? std::optional(s.session->id) : std::nullopt; };
    const auto completed = [](const AuthState &s) {
        return s.session ? std::optional(s.session->user.profileCompleted) : std::nullopt;
    };
    if (sessionId(previous) == sessionId(next) && completed(previous) == completed(next)
        && previous.status == next.status)
        return;
    if (_disposed || !_appBloc.isSet())
        return;
    if (next.status == AuthStatus::authenticated && next.session) {
        _appBloc.get()->add(AppAuthSessionChanged{next.session, AppAuthSessionSource::authenticationFlow});
        return;
    }
    // Sent only while the app still holds a session, which keeps the two machines from answering
    // each other: when the app signs out first, the sign-in machine's unauthenticated state finds
    // no session here and goes no further.
    if (!next.session && _appBloc.get()->state().session && next.status == AuthStatus::unauthenticated)
        _appBloc.get()->add(AppAuthSessionChanged{std::nullopt, AppAuthSessionSource::authenticationFlow});
}

// Listeners 2 to 6 and the shell's builder.
void VevuviAppController::handleAppStateChange(AppState previous, AppState next)
{
    // Comes before the listeners, because sessionUserIs() and handlePendingHomeWidgetAction() read
    // the current account from this field.
    _lastAppState = next;
    if (_disposed)
        return;

    // 2. Signed out by the application: the sign-in machine forgets its session.
    if (previous.session && !next.session && next.status == AppStatus::unauthenticated) {
        // May create the sign-in machine, if no page has asked for it yet.
        if (auto auth = authBloc())
            auth->add(AuthApplicationSignedOut{});
        // A sign-out asked for passes through loading; a session that ended otherwise (the
        // server refused it) is told, so the sign-in page does not come unexplained.
        if (previous.status != AppStatus::loading)
            showMessage(sessionEndedMessage);
    }

    // 3. The account's services follow the pair (user, active account), so a profile that is
    // completed later activates them without a restart.
    if (userIdOf(previous) != userIdOf(next) || hasActiveAccount(previous) != hasActiveAccount(next))
        accountFanOut(next);

    // 4. A new navigation key leaves only the new root.
    if (previous.navigationKey() != next.navigationKey()) {
        std::shared_ptr<NavigationService> navigation = _navigationService.get();
        // The lambda captures the navigation object itself, so the deferred reset reads nothing
        // from the controller.
        afterFrame([navigation] { spawnBestEffort(navigation->resetTo()); });
    }

    // 5, 6. Whatever waited for a ready account.
    if (previous.status != next.status || sessionIdOf(previous) != sessionIdOf(next) || becameResumed(previous, next)) {
        // Both coroutines test the state themselves and leave waiting items in place while the
        // account is not ready, so they can be started here on any of these changes.
        spawnBestEffort(openPendingFeatureRoutes(next));
        spawnBestEffort(openPendingHomeWidgetDestination(next));
    }

    // The shell: rebuilt for a new key, refreshed for the rest.
    const bool newAccount = accountScopeKey(previous) != accountScopeKey(next);
    const auto gender = [](const AppState &s) { return s.session ? s.session->user.gender : std::nullopt; };
    // The second argument is true only when the user changes, or when guest and user swap. A new
    // session of the same user emits the signal with false: the shell is refreshed and not
    // replaced.
    if (newAccount || previous.navigationKey() != next.navigationKey() || gender(previous) != gender(next)
        || sessionIdOf(previous) != sessionIdOf(next) || previous.lifecycleState != next.lifecycleState
        || previous.failure != next.failure)
        Q_EMIT shellChanged(accountScopeKey(next), newAccount);
}

// Starts the account's services for an active account and otherwise tells them to let go. Tasks
// are started and not awaited, so the order below is the order of starting, not of finishing. What
// must follow the sync engine's activation is chained inside activateSyncAlarmsAndWidgets().
void VevuviAppController::accountFanOut(const AppState &state)
{
    auto sync = RootSyncServices::resolve(*_container);
    auto widgets = tryGet<HomeWidgetCoordinator>();
    auto session = tryGet<RootSessionServices>();
    const std::shared_ptr<AccountHooks> hooks = tryGet<AccountHooks>();
    // Every feature's step of the account hooks, in the hooks' order.
    const auto runHooks = [this, &hooks](const auto &step) {
        if (!hooks)
            return;
        // A hook without the step yields nullopt and is passed over. The try covers a throw while
        // the step is called, so the remaining hooks still get their turn.
        for (const AccountHook &hook : hooks->hooks()) {
            try {
                if (std::optional<QCoro::Task<void>> task = step(hook))
                    runBackgroundBestEffort(std::move(*task));
            } catch (...) {
            }
        }
    };

    if (hasActiveAccount(state)) {
        const QString userId = state.session->user.id;
        runBackgroundBestEffort(activateSyncAlarmsAndWidgets(userId));
        runHooks([&userId](const AccountHook &hook) -> std::optional<QCoro::Task<void>> {
            return hook.activate ? std::optional(hook.activate(userId)) : std::nullopt;
        });
        if (session) {
            runBackgroundBestEffort(session->reconcileNotifications(*state.session));
            runBackgroundBestEffort(session->reconcileAnalyticsUpload());
        }
        return;
    }

    // Reached after a sign-out, but also for a signed-in user whose profile is unfinished or whose
    // account is not active.
    if (sync)
        runBackgroundBestEffort(sync->deactivateAccount());
    runHooks([](const AccountHook &hook) -> std::optional<QCoro::Task<void>> {
        return hook.deactivate ? std::optional(hook.deactivate()) : std::nullopt;
    });
    if (widgets)
        runBackgroundBestEffort(widgets->deactivate());
    if (session) {
        runBackgroundBestEffort(session->markNotificationsSignedOut());
        // This is a plain call and not a task, so the best-effort runner cannot take its failure;
        // it is caught here instead.
        try {
            session->markAnalyticsSignedOut();
        } catch (...) {
        }
    }
}

// Holds back the activateSynced hooks and the widgets until the sync engine has accepted the
// account. The chain ends early without a sync engine, when the activation returns false, or when
// the controller is gone by then. The services are fetched before the first wait, so the later
// steps need only local pointers.
QCoro::Task<void> VevuviAppController::activateSyncAlarmsAndWidgets(QString userId)
{
    QPointer<VevuviAppController> self(this);
    auto sync = RootSyncServices::resolve(*_container);
    const std::shared_ptr<AccountHooks> hooks = tryGet<AccountHooks>();
    auto widgets = tryGet<HomeWidgetCoordinator>();
    if (!sync)
        co_return;
    QCoro::Task<bool> activation = sync->activateAccount(userId);
    const bool activated = co_await activation;
    if (!activated || !self)
        co_return;
    // The features that follow the account the engine serves, one after another.
    if (hooks) {
        for (const AccountHook &hook : hooks->hooks()) {
            if (!hook.activateSynced)
                continue;
            QCoro::Task<void> hookActivation = hook.activateSynced(userId);
            co_await hookActivation;
        }
    }
    // Reached after the hooks above have finished, so the widgets are activated last.
    if (widgets && self) {
        QCoro::Task<void> widgetActivation = widgets->activate(userId);
        co_await widgetActivation;
    }
}

// Merges bursts of scope activations. Of three in a row, the first arms the timer and the other
// two return at the scheduled flag, which gives one reload. An activation raised while a reload is
// running is only noted, and reloadActiveScope() schedules one more pass for it.
void VevuviAppController::scheduleScopeReload()
{
    if (_disposed)
        return;
    if (_scopeReloading) {
        _scopeReloadAgain = true;
        return;
    }
    if (_scopeReloadScheduled)
        return;
    _scopeReloadScheduled = true;
    // The reload runs on a later turn of the event loop, after the code that announced the
    // activation has returned. Clearing the flag first lets a new activation be scheduled again.
    QTimer::singleShot(0, this, [this] {
        _scopeReloadScheduled = false;
        reloadActiveScope();
    });
}

void VevuviAppController::reloadActiveScope()
{
    if (_disposed)
        return;
    _scopeReloading = true;
    _scopeReloadAgain = false;
    _themeCubit.get()->load();
    _localeCubit.get()->load();
    if (auto session = tryGet<RootSessionServices>()) {
        try {
            session->reloadAnalyticsScope();
        } catch (...) {
        }
    }
    // Only the loads above count as reloading. The planning below waits for a frame and may take
    // long, so an activation during that time schedules its own reload.
    _scopeReloading = false;

    // Every reminder family plans again from the scope now active: the old account's
    // reminders are cancelled and the new scope's are scheduled, after the window's first frame.
    if (auto hooks = tryGet<AccountHooks>()) {
        for (const AccountHook &hook : hooks->hooks()) {
            if (!hook.reconcileReminders)
                continue;
            // The pointer and the hook's function are passed as parameters and so are copied into
            // the coroutine's frame. The wait for the first frame can outlast this loop, the hook
            // reference and the lambda.
            runBackgroundBestEffort(
                [](QPointer<VevuviAppController> self, std::function<QCoro::Task<void>()> replan) -> QCoro::Task<void> {
                    QCoro::Task<void> frame = FirstFrameGate::shared().passed();
                    co_await std::move(frame);
                    // The controller may have been disposed or destroyed during the wait for the
                    // frame.
                    if (!self || self->_disposed)
                        co_return;
                    QCoro::Task<void> planning = replan();
                    co_await std::move(planning);
                }(QPointer<VevuviAppController>(this), hook.reconcileReminders));
        }
    }
    // Set when an activation arrived during the loads. The repeat goes through the timer again and
    // not through a direct call, so it is merged with others.
    if (_scopeReloadAgain) {
        _scopeReloadAgain = false;
        scheduleScopeReload();
    }
}

// Handles the link the app was started with, then listens for later ones. Without a link source it
// ends at once.
QCoro::Task<void> VevuviAppController::initializeExternalLinks()
{
    QPointer<VevuviAppController> self(this);
    QPointer<DeepLinkSource> source = _linkSource;
    if (!source)
        co_return;
    if (std::optional<QUrl> initial = source->initialLink())
        acceptExternalUri(*initial);
    if (!self || !source)
        co_return;
    // The connection is kept so that dispose() can cut it.
    _linkConnection =
        connect(source, &DeepLinkSource::linkReceived, this, [this](const QUrl &link) { acceptExternalUri(link); });
}

// Sorts a link into one of two slots. Without a destination the link is ignored, with a
// destination and an action it fills the action slot, and with a destination alone the destination
// slot. Each slot holds one entry, so a newer link replaces one that is still waiting.
void VevuviAppController::acceptExternalUri(const QUrl &uri)
{
    if (_disposed)
        return;
    const std::optional<QString> destination = homeWidgetDestinationFromUri(uri);
    if (!destination)
        return;
    std::optional<HomeWidgetActionPayload> action = homeWidgetActionFromUri(uri, *destination);
    if (!action) {
        _pendingWidgetDestination = destination;
        // Tried at once with the latest state. If the account is not ready the slot stays filled,
        // and handleAppStateChange() tries again on a later change.
        spawnBestEffort(openPendingHomeWidgetDestination(_lastAppState));
        return;
    }
    _pendingWidgetAction = std::move(action);
    spawnBestEffort(handlePendingHomeWidgetAction());
}

// Opens the page a widget or link asked for once the account is ready. The state is taken by
// value, because the coroutine can outlast the caller's copy.
QCoro::Task<void> VevuviAppController::openPendingHomeWidgetDestination(AppState state)
{
    try {
        if (state.status != AppStatus::ready || !hasActiveAccount(state) || _disposed)
            co_return;
        // Waiting actions get their chance on the same occasions, so handleAppStateChange() has to
        // start only this method.
        spawnBestEffort(handlePendingHomeWidgetAction());
        QPointer<VevuviAppController> self(this);
        // The slot filled by a link goes before the bridge. While it holds a value the bridge is
        // not asked, so what the bridge keeps stays there for a later call.
        std::optional<QString> destination = _pendingWidgetDestination;
        const bool fromSlot = destination.has_value();
        if (!destination) {
            if (auto bridge = tryGet<HomeWidgetPlatformBridge>()) {
                QCoro::Task<std::optional<QString>> consumed = bridge->consumePendingDestination();
                destination = co_await consumed;
            }
        }
        if (!destination || !self || _disposed)
            co_return;
        // Emptied only if the destination came from it. A link that arrived during the wait for
        // the bridge keeps its place.
        if (fromSlot)
            _pendingWidgetDestination.reset();
        const std::optional<QString> route = homeWidgetRoute(*destination);
        if (!route)
            co_return;
        std::shared_ptr<NavigationService> navigation = _navigationService.get();
        // A link the start opens: its page's first frame, not the main shell's alone, comes before
        // the work that waits for the first frame (held here until the page is built and awaited).
        const bool holdsGate = !FirstFrameGate::shared().isOpen();
        if (holdsGate)
            FirstFrameGate::shared().expectFrame();
        // The flag is captured so that framePainted() answers exactly the expectFrame() above; a
        // gate that was already open is left alone.
        afterFrame([navigation, path = *route, holdsGate] {
            spawnBestEffort(navigation->openLink(path));
            if (holdsGate)
                FirstFrameGate::shared().framePainted();
        });
    } catch (...) {
    }
}

// Asks each feature for a route it has been holding and opens every one found, in the hooks'
// order, not just the first.
QCoro::Task<void> VevuviAppController::openPendingFeatureRoutes(AppState state)
{
    try {
        if (state.status != AppStatus::ready || !hasActiveAccount(state) || _disposed)
            co_return;
        const std::shared_ptr<AccountHooks> hooks = tryGet<AccountHooks>();
        if (!hooks)
            co_return;
        // The functions are copied out first, because the loop below suspends and the hook list
        // could change while an iterator into it was held.
        std::vector<std::function<QCoro::Task<std::optional<QString>>()>> pending;
        for (const AccountHook &hook : hooks->hooks()) {
            if (hook.pendingRoute)
                pending.push_back(hook.pendingRoute);
        }
        QPointer<VevuviAppController> self(this);
        for (const auto &take : pending) {
            QCoro::Task<std::optional<QString>> taking = take();
            const std::optional<QString> route = co_await taking;
            if (!self || _disposed)
                co_return;
            // A feature with nothing waiting does not end the search; the next one is still asked.
            if (!route)
                continue;
            std::shared_ptr<NavigationService> navigation = _navigationService.get();
            afterFrame([navigation, path = *route] { spawnBestEffort(navigation->openLink(path)); });
        }
    } catch (...) {
    }
}

// Asked again after the waits in performAction(), since the user may have signed out or another
// may have signed in meanwhile. False once the controller is disposed.
bool VevuviAppController::sessionUserIs(const QString &userId) const
{
    return !_disposed && _appBloc.isSet() && _lastAppState.session && _lastAppState.session->user.id == userId;
}

QCoro::Task<bool> VevuviAppController::featureEnabled(QString featureId)
{
    auto features = tryGet<FeatureRepository>();
    if (!features)
        co_return true; // no registry of switches: every feature is on
    QCoro::Task<QList<AppFeature>> loading = features->getFeatures();
    const QList<AppFeature> list = co_await loading;
    // A feature missing from the list counts as disabled, in contrast to a missing repository,
    // which counts as everything enabled.
    bool enabled = false;
    for (const AppFeature &feature : list) {
        if (feature.id == featureId) {
            enabled = feature.enabled;
            break;
        }
    }
    co_return enabled;
}

// Performs waiting widget actions one at a time. _handlingWidgetAction admits a single run, and a
// call made meanwhile returns at once. An action left by a link is taken before one held by the
// bridge.
QCoro::Task<void> VevuviAppController::handlePendingHomeWidgetAction()
{
    if (_handlingWidgetAction || _disposed)
        co_return;
    const AppState state = _lastAppState;
    if (state.status != AppStatus::ready || !hasActiveAccount(state))
        co_return;
    const QString userId = state.session->user.id;
    QPointer<VevuviAppController> self(this);

    // Raised after the readiness checks, so a call that comes too early leaves both the flag and
    // the waiting action as they were.
    _handlingWidgetAction = true;
    std::optional<HomeWidgetActionPayload> action = std::move(_pendingWidgetAction);
    // A moved-from optional still reports a value, so the slot has to be reset explicitly;
    // otherwise the next round would take the emptied action.
    _pendingWidgetAction.reset();
    bool taken = action.has_value();
    if (!action) {
        try {
            if (auto bridge = tryGet<HomeWidgetPlatformBridge>()) {
                QCoro::Task<std::optional<HomeWidgetActionPayload>> consumed = bridge->consumePendingAction();
                action = co_await consumed;
            }
        } catch (...) {
        }
        // Without the controller there is no flag left to lower.
        if (!self)
            co_return;
        taken = action.has_value();
    }
    if (!action || _disposed) {
        _handlingWidgetAction = false;
        co_return;
    }

    // performAction() catches the exceptions of its steps, so the flag below is lowered after a
    // failed action too.
    QCoro::Task<void> performed = performAction(*action, userId);
    co_await performed;
    if (!self)
        co_return;
    _handlingWidgetAction = false;
    if (taken && !_disposed) {
        // Repeats until nothing waits. With one action in the slot and one in the bridge, the
        // first round takes the slot's, the second the bridge's, and the third finds none and
        // stops.
        QCoro::Task<void> next = handlePendingHomeWidgetAction();
        co_await next;
    }
}

// Takes one action through its conditions in order: the right user, an enabled feature and an item
// id, then either navigation or a performer, with a question first if the offer needs one. The
// session's user is checked again after each wait before the performer starts, so an action is not
// begun for an account that has since changed.
QCoro::Task<void> VevuviAppController::performAction(HomeWidgetActionPayload action, QString userId)
{
    QPointer<VevuviAppController> self(this);
    const QString type = action.type.trimmed();
    try {
        if (action.userId != userId || !sessionUserIs(userId)) {
            showMessage(otherAccountMessage);
            co_return;
        }
        auto performers = tryGet<HomeWidgetActionPerformers>();
        if (const std::optional<QString> feature = featureOfAction(performers.get(), type)) {
            QCoro::Task<bool> checking = featureEnabled(*feature);
            const bool enabled = co_await checking;
            // A switched-off feature ends the action without a message.
            if (!self || !enabled || !sessionUserIs(userId))
                co_return;
        }
        // "add_water_250" is the only type accepted without an item; any other with a blank item
        // id is dropped.
        if (type != u"add_water_250"_s && action.itemId.trimmed().isEmpty())
            co_return;

        if (type == u"item"_s) {
            // An "item" action only opens a record and needs no performer. A family other than
            // "tasks" or "habits" opens nothing, but the widgets are still refreshed.
            std::shared_ptr<NavigationService> navigation = _navigationService.get();
            if (action.family == u"tasks"_s)
                spawnBestEffort(navigation->openTask(action.itemId));
            else if (action.family == u"habits"_s)
                spawnBestEffort(navigation->openHabit(action.itemId));
            if (auto widgets = tryGet<HomeWidgetCoordinator>())
                widgets->requestRefresh();
            co_return;
        }

        // A copy, so the performer and its settings stay available through the waits below. A type
        // without an entry gives an empty one, whose performer is null.
        const HomeWidgetActionPerformers::Entry offered =
            performers ? performers->byType.value(type) : HomeWidgetActionPerformers::Entry{};
        const std::shared_ptr<HomeWidgetActionPerformer> performer = offered.performer;
        if (!performer) {
            // An action of a known feature that offers no performer shows the not-ready message;
            // an unknown one is reported.
            if (featureOfAction(performers.get(), type))
                showMessage(notReadyMessage);
            else
                reportError(std::make_exception_ptr(StateError(u"Unknown home widget action \"%1\"."_s.arg(type))));
            co_return;
        }

        if (offered.needsConfirmation) {
            // With no way to ask the user, an action that needs confirmation is not carried out.
            if (!_hooks.confirm)
                co_return;
            QCoro::Task<HomeWidgetActionQuestion> describing = performer->describe(action);
            const HomeWidgetActionQuestion question = co_await describing;
            if (!self || !sessionUserIs(userId))
                co_return;
            // The performer may find that this action needs no question, and then it goes on
            // directly.
            if (question.ask) {
                QCoro::Task<bool> asking =
                    _hooks.confirm(confirmTitle, question.text.value_or(confirmMessage), confirmLabel, cancelLabel);
                const bool confirmed = co_await asking;
                if (!self || !confirmed || !sessionUserIs(userId))
                    co_return;
            }
        }

        QPointer<VevuviAppController> guard = self;
        // Lets the performer ask, at any point of its own work, whether the account is still the
        // one the action began for. The QPointer makes the answer false once the controller is
        // gone.
        std::function<bool()> stillCurrent = [guard, userId] { return guard && guard->sessionUserIs(userId); };
        QCoro::Task<HomeWidgetActionResult> running = performer->perform(action, std::move(stillCurrent));
        const HomeWidgetActionResult result = co_await running;
        if (!self)
            co_return;
        // Message and outcome are independent: a result may carry a text although nothing was
        // performed, and only a performed action refreshes the widgets.
        if (result.message)
            showMessage(*result.message);
        if (result.performed) {
            if (auto widgets = tryGet<HomeWidgetCoordinator>())
                widgets->requestRefresh();
        }
    } catch (...) {
        // `self` is declared before the try so that it can be tested here; a failure after the
        // controller's end shows nothing.
        if (self)
            showMessage(actionFailedMessage);
    }
}

} // namespace vevuvi
