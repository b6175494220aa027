/*
 * Turns the app state and a path into page widgets. buildRoot picks the root view by status, while
 * onGenerateRoute passes a path through the guards, matches it and leaves buildPage to run when
 * the route is built. Both hand the pages a PageContext, which holds a snapshot of the state
 * beside session actions that look up the live state machine. stackRoutes offers all this to the
 * page stack as callbacks. They hold a plain pointer to the router, so the router and its
 * container must outlive the stack and its routes.
 */
#include "app/router/app_router.h"

#include "app/bootstrap/startup_marks.h"

#include "app/lifecycle/account_sync_bridges.h"
#include "app/pages/failure_page.h"
#include "app/pages/locked_page.h"
#include "app/pages/startup_page.h"
#include "app/root/account_avatar_session.h"
#include "app/router/main_navigation_shell.h"
#include "app/router/route_guards.h"
#include "app/state/app_bloc.h"
#include "core/design_system/navigation/app_page_route.h"
#include "core/design_system/shell/adaptive_app_shell.h"
#include "core/di/service_locator.h"
#include "core/shared/clock_service.h"
#include "core/shared/first_frame_gate.h"
#include "core/shell_contracts/app_routes.h"
#include "core/shell_contracts/page_inputs.h"
#include "core/shell_contracts/page_registry.h"
#include "core/shell_contracts/page_request.h"
#include "core/shell_contracts/route_constants.h"
#include "core/shell_contracts/route_wiring.h"
#include "core/shell_contracts/router_pages.h"
#include "core/sync/sync_manager.h"

#include <memory>
#include <utility>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// The start's deferred work waits until `page` has painted its first frame.
void awaitFirstFrame(QWidget *page)
{
    // Leaves before expectFrame, because a frame expected for no page would never be reported.
    if (!page)
        return;
    FirstFrameGate::shared().expectFrame();
    // Painted, or gone before it painted: once.
    auto done = std::make_shared<bool>(false);
    // Both hooks below hold a copy of this and share one flag: the first call finds false and
    // reports the frame, the second finds true and does nothing. Each expectFrame thus gets one
    // framePainted.
    const auto finish = [done] {
        if (!std::exchange(*done, true))
            FirstFrameGate::shared().framePainted();
    };
    whenFirstPainted(page, finish);
    // Covers a page that is destroyed unpainted; without it the deferred work would go on waiting
    // for that page.
    QObject::connect(page, &QObject::destroyed, &FirstFrameGate::shared(), finish);
}

// The shell state a page was built for (the initial state without one).
const AppState &stateOf(const PageContext &context)
{
    // Static, because a reference is returned; the other branch refers into the context, which
    // must outlive its use.
    static const AppState none;
    return context.state ? *context.state : none;
}

// The session's actions, served by the scope's app state machine at the time they are used.
ShellSessionActions sessionActionsOf(const std::shared_ptr<PageScope> &scope)
{
    if (!scope)
        return {};
    // Held weakly, so that the actions do not keep the scope alive. Once the scope is gone or its
    // state machine is closed, app gives null, and the actions then do nothing or return false or
    // an empty identity.
    const std::weak_ptr<PageScope> weak = scope;
    const auto app = [weak]() -> std::shared_ptr<AppBloc> {
        const std::shared_ptr<PageScope> held = weak.lock();
        std::shared_ptr<AppBloc> bloc = held ? held->get<AppBloc>() : nullptr;
        return bloc && !bloc->isClosed() ? bloc : nullptr;
    };
    ShellSessionActions actions;
    actions.awaitsProfileCompletion = [app] {
        const std::shared_ptr<AppBloc> bloc = app();
        return bloc && bloc->state().status == AppStatus::profileCompletionRequired;
    };
    actions.refresh = [app] {
        if (const std::shared_ptr<AppBloc> bloc = app())
            bloc->add(AppRefreshRequested{});
    };
    actions.signOut = [app] {
        if (const std::shared_ptr<AppBloc> bloc = app())
            bloc->add(AppSignOutRequested{});
    };
    // Read anew at each call, so a changed session is seen. Without a session the identity keeps
    // its defaults, and an optional field that is unset becomes an empty string.
    actions.identity = [app] {
        SessionIdentity identity;
        const std::shared_ptr<AppBloc> bloc = app();
        if (!bloc || !bloc->state().session)
            return identity;
        const User &user = bloc->state().session->user;
        identity.userId = user.id;
        identity.email = user.email;
        identity.phone = user.phone.value_or(QString());
        identity.displayName = user.displayName;
        identity.firstName = user.firstName.value_or(QString());
        identity.lastName = user.lastName.value_or(QString());
        identity.username = user.username.value_or(QString());
        return identity;
    };
    // Passes on a session change that carries no session.
    actions.storesCleared = [app] {
        if (const std::shared_ptr<AppBloc> bloc = app())
            bloc->add(AppAuthSessionChanged{std::nullopt, AppAuthSessionSource::repository});
    };
    return actions;
}

// The kinds whose pages show the account (its avatar): they get the avatar session.
bool showsTheAccount(AppRouteKind kind)
{
    return kind == AppRouteKind::dashboard || kind == AppRouteKind::settings;
}

} // namespace

// The container is borrowed and must outlive the router. The guards must not be null, since
// onGenerateRoute uses them unchecked.
AppRouter::AppRouter(ServiceLocator &container, std::shared_ptr<RouteGuards> guards,
                     std::shared_ptr<NavigationService> navigation)
    : _container(&container), _guards(std::move(guards)), _navigation(std::move(navigation))
{
}

std::shared_ptr<PageRegistry> AppRouter::registry() const
{
    return PageRegistry::of(*_container);
}

// Without a session the fixed key stands in, so that pages and sync bridges still have a user key.
QString AppRouter::userKeyOf(const AppState &state)
{
    return state.session ? state.session->user.id : u"local-user"_s;
}

PageContext AppRouter::contextFor(const AppState &state, std::shared_ptr<PageScope> scope) const
{
    // Taken before scope is moved into the context below.
    ShellSessionActions session = sessionActionsOf(scope);
    auto shared = std::make_shared<const AppState>(state);
    // Points into the shared snapshot, so the gender is copied out before that pointer is moved
    // on.
    const User *user = sessionUserOf(shared);
    std::optional<QString> gender = user ? user->gender : std::nullopt;
    return PageContext{std::move(scope), _navigation,        std::move(shared), userKeyOf(state),
                       nullptr,          std::move(session), std::move(gender)};
}

// A registered source wins, then one wrapped around a registered SyncManager; with neither, the
// page comes back bare. Callers must go on with the returned widget, which may be the bridge
// around the page.
QWidget *AppRouter::syncBridge(const QString &userKey, QWidget *page, std::function<void()> onRefresh) const
{
    std::shared_ptr<AccountSyncSource> source = registeredOrNull<AccountSyncSource>(*_container);
    if (!source) {
        if (std::shared_ptr<SyncManager> manager = registeredOrNull<SyncManager>(*_container))
            source = std::make_shared<SyncManagerAccountSource>(std::move(manager));
    }
    if (!source)
        return page;
    return new AccountFeatureSyncBridge(
        std::move(source), userKey, [onRefresh = std::move(onRefresh)](QWidget *) { onRefresh(); }, page);
}

// Works before any clock is registered, by falling back to the system clock.
QWidget *AppRouter::startupPage(bool showTip) const
{
    std::shared_ptr<ClockService> clock = registeredOrNull<ClockService>(*_container);
    if (!clock)
        clock = SystemClockService::shared();
    return new StartupPage(*clock, showTip);
}

PageRequest AppRouter::requestFor(const AppRouteMatch &match, const PageContext &context, const std::any &arguments,
                                  const QString &path) const
{
    const AppRouter *router = this;
    PageRequest request{match, context, arguments, path, {}, {}};
    // Both callbacks keep the router's plain pointer and may be called after this method has
    // returned.
    request.syncBridge = [router](const QString &userKey, QWidget *page, std::function<void()> onRefresh) {
        return router->syncBridge(userKey, page, std::move(onRefresh));
    };
    request.waiting = [router] { return router->startupPage(false); };
    return request;
}

// For pages chosen by the status: it goes straight to buildPage, without the guards, and passes
// neither parameters nor arguments.
QWidget *AppRouter::routePage(AppRouteKind kind, const PageContext &context, const QString &path) const
{
    AppRouteMatch match;
    match.kind = kind;
    return buildPage(match, context, {}, path);
}

// The status alone picks the view. A ready state tries the registered root, then the main shell
// builder, then a placeholder, so a widget comes back in each case.
QWidget *AppRouter::buildRoot(const AppState &state, std::shared_ptr<PageScope> scope) const
{
    const PageContext context = contextFor(state, std::move(scope));
    std::shared_ptr<AppBloc> appBloc = scopedMachine<AppBloc>(context);
    // A failure with an empty message counts as none, so the failure page shows its own text and
    // not a blank.
    const std::optional<QString> message = state.failure && !state.failure->message().isEmpty()
                                               ? std::optional<QString>(state.failure->message())
                                               : std::nullopt;
    // Only the main shell's first frame is waited for.
    if (state.status != AppStatus::initial && state.status != AppStatus::loading && state.status != AppStatus::ready)
        FirstFrameGate::shared().open();
    // The gate has to be opened before this point: buildPage looks at it, and would otherwise make
    // the deferred work wait for the frame of, say, the sign-in page. While initial or loading it
    // stays as it is, since the main shell may still follow.
    switch (state.status) {
    case AppStatus::initial:
    case AppStatus::loading:
        return startupPage(true);
    case AppStatus::unauthenticated:
        return routePage(AppRouteKind::login, context, RouteConstants::login.toString());
    case AppStatus::profileCompletionRequired:
        return routePage(AppRouteKind::profileCompletion, context, RouteConstants::profileCompletion.toString());
    case AppStatus::onboardingRequired:
        return routePage(AppRouteKind::onboarding, context, RouteConstants::onboarding.toString());
    case AppStatus::ready: {
        // A registered root stands in for the main shell (tests and tools use one).
        const std::shared_ptr<PageRegistry> pages = registry();
        QWidget *root = nullptr;
        if (pages->hasReadyRoot())
            root = pages->buildReadyRoot(std::any(ReadyRootInputs{context, context.gender}));
        else if (_container->isRegistered<MainShellBuilder>())
            root = _container->get<MainShellBuilder>()->build(context);
        // The marks and the gate below use this result, because the avatar session may return a
        // different widget from the root it was given.
        QWidget *shown = withAccountAvatarSession(*_container, context, root ? root : new PlaceholderPage(u"/"_s));
        markStartup("ready-root");
        markFirstPaint(shown, "first-paint-main");
        awaitFirstFrame(shown);
        return shown;
    }
    case AppStatus::locked:
    // One page serves both states; the flag tells it whether unlocking is under way.
    case AppStatus::unlocking: {
        return new LockedPage(state.status == AppStatus::unlocking, message, appBloc);
    }
    case AppStatus::failure:
        return new FailurePage(message.value_or(u"راه‌اندازی برنامه ناموفق بود."_s), {},
                               appBloc);
    }
    // Reached for a status value outside the cases above.
    return startupPage(true);
}

// Builds in a fixed order: the registered route, the fallback page, the sign-in wrapping, the
// paint marks, the scope and last the avatar session. A step that may replace the widget precedes
// those that need the final one, except for the avatar session, which takes the page with its
// scope attached.
QWidget *AppRouter::buildPage(const AppRouteMatch &match, const PageContext &context, const std::any &arguments,
                              const QString &path) const
{
    switch (match.kind) {
    case AppRouteKind::splash:
        // Rebuilt from the context's own state and scope; the path and arguments play no part.
        return buildRoot(stateOf(context), context.scope);
    case AppRouteKind::unknown:
        return new UnknownRoutePage();
    default:
        break;
    }
    const std::shared_ptr<PageRegistry> pages = registry();
    // The list pages a start can open by link are timed from their build to their first paint.
    static const QStringList timed{RouteConstants::tasks.toString(), RouteConstants::habits.toString(),
                                   RouteConstants::notes.toString(), RouteConstants::goals.toString()};
    // The whole path must equal one of the constants, so a detail path below a list is not timed.
    const bool isTimed = timed.contains(path);
    if (isTimed)
        markStartup(("page-" + path.toUtf8()).constData());
    // Null means that no route is registered for the kind.
    QWidget *page = pages->buildRoute(requestFor(match, context, arguments, path));
    // A kind without a route: the page registered for its context alone, or the placeholder.
    if (!page)
        page = pages->pageOr(
            match.kind,
            SimplePageInputs{context, path, match.parameters.isEmpty() ? QString() : match.parameters.first()}, path);
    if (match.kind == AppRouteKind::login)
        page = pages->wrapSignIn(page);
    // Comes after the sign-in wrapping and the fallback, so the widget that will be painted is the
    // one watched.
    if (isTimed)
        markFirstPaint(page, ("first-paint-" + path.toUtf8()).constData());
    // A page opened during the start (a link's) paints before the work that waits for the
    // first frame.
    if (!FirstFrameGate::shared().isOpen())
        awaitFirstFrame(page);
    if (page && context.scope)
        attachPageScope(page, context.scope);
    // Other kinds are returned without the avatar session.
    return showsTheAccount(match.kind) ? withAccountAvatarSession(*_container, context, page) : page;
}

// The guards may turn the requested name into another path for the given status. The route carries
// the resolved path, so the stack's routeName reports where the user landed and not what was asked
// for. State and scope are those of this call, even if the page is built later.
std::unique_ptr<AppPageRoute> AppRouter::onGenerateRoute(const AppRouteSettings &settings, const AppState &state,
                                                         std::shared_ptr<PageScope> scope) const
{
    const QString resolved = _guards->resolve(state.status, settings.name);
    const AppRouteMatch match = AppRoutes::match(resolved);
    const PageContext context = contextFor(state, std::move(scope));
    const std::any arguments = settings.arguments;
    AppPageRouteOptions options;
    options.settings = AppRouteSettings{resolved, arguments};
    const AppRouter *router = this;
    // Everything is captured by value, as the builder runs after this method has returned.
    return std::make_unique<AppPageRoute>(AppPageRoute::PlainBuilder([router, match, context, arguments, resolved] {
                                              return router->buildPage(match, context, arguments, resolved);
                                          }),
                                          std::move(options));
}

// Keeps the requested name and arguments in the settings, and asks no guards.
std::unique_ptr<AppPageRoute> AppRouter::onUnknownRoute(const AppRouteSettings &settings) const
{
    AppPageRouteOptions options;
    options.transitionKind = AppPageTransitionKind::neutral;
    options.settings = settings;
    return std::make_unique<AppPageRoute>(AppPageRoute::PlainBuilder([] { return new UnknownRoutePage(); }),
                                          std::move(options));
}

// Takes functions and not values, so each root or route is built from the state and scope current
// at that moment. The state function must be set; a missing scope function gives a null scope.
AppPageStack::Routes AppRouter::stackRoutes(std::function<AppState()> state,
                                            std::function<std::shared_ptr<PageScope>()> scope) const
{
    const AppRouter *router = this;
    auto scopeNow = [scope] { return scope ? scope() : std::shared_ptr<PageScope>(); };
    AppPageStack::Routes routes;
    routes.buildRoot = [router, state, scopeNow] { return router->buildRoot(state(), scopeNow()); };
    routes.generateRoute = [router, state, scopeNow](const QString &name, const std::any &arguments) {
        return router->onGenerateRoute(AppRouteSettings{name, arguments}, state(), scopeNow());
    };
    // The main shell of a ready session shows its destinations itself and owns the palette.
    const auto shellIn = [](QWidget *root) -> MainNavigationShell * {
        if (!root)
            return nullptr;
        // The root may be the shell itself or a widget that holds it further down. For other
        // roots, such as the sign-in page, the search gives null.
        if (auto *shell = qobject_cast<MainNavigationShell *>(root))
            return shell;
        return root->findChild<MainNavigationShell *>();
    };
    // False makes the stack's openLink push the path; this happens when the root holds no shell or
    // the shell does not show that path.
    routes.showAtRoot = [shellIn](QWidget *root, const QString &path) {
        MainNavigationShell *shell = shellIn(root);
        return shell && shell->showLinkedPath(AppRoutes::normalize(path));
    };
    routes.openPalette = [shellIn](QWidget *root) {
        MainNavigationShell *shell = shellIn(root);
        // The shell can exist without its appShell, and then there is no palette to open.
        if (!shell || !shell->appShell())
            return false;
        shell->appShell()->openPalette();
        return true;
    };
    return routes;
}

} // namespace vevuvi
