#include "app/root/account_scoped_shell.h"
#include "core/shell_contracts/route_wiring.h"

#include "app/lifecycle/account_sync_bridges.h"
#include "app/pages/privacy_boundary.h"
#include "app/pages/required_update_gate.h"
#include "app/root/session_fan_out.h"
#include "app/root/shell_scope.h"
#include "app/router/app_page_stack.h"
#include "app/router/app_router.h"
#include "app/state/app_bloc.h"
#include "core/connectivity/network_info.h"
#include "core/connectivity/sync_progress_source.h"
#include "core/design_system/feedback/app_feedback_host.h"
#include "core/design_system/feedback/connectivity_sync_feedback.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/shared/timer_source.h"
#include "core/shell_contracts/navigation_service.h"
#include "core/sync/sync_manager.h"
#include "features/app_updates/domain/app_update_controller.h"

#include <QStackedLayout>
#include <QVBoxLayout>

namespace vevuvi {

namespace {

template <typename T>
std::shared_ptr<T> tryGet(ServiceLocator &container)
{
    return container.isRegistered<T>() ? container.get<T>() : nullptr;
}

std::shared_ptr<SyncProgressSource> syncProgressOf(ServiceLocator &container)
{
    if (auto source = tryGet<SyncProgressSource>(container))
        return source;
    return tryGet<SyncManager>(container);
}

// The pill over `content`: with the link and sync status when both are known.
QWidget *withFeedback(ServiceLocator &container, QWidget *content)
{
    std::shared_ptr<NetworkInfo> network = tryGet<NetworkInfo>(container);
    std::shared_ptr<SyncProgressSource> sync = syncProgressOf(container);
    if (network && sync)
        return new ConnectivitySyncFeedback(std::move(network), std::move(sync), content,
                                            tryGet<TimerSource>(container));
    return new AppFeedbackHost(content);
}

} // namespace

AccountScopedShell::AccountScopedShell(AppConfig config, ServiceLocator &container, AppState state,
                                       std::shared_ptr<AppRouter> router, std::shared_ptr<PrivacyManager> privacy,
                                       RootContentBuilder buildRoot, QWidget *parent)
    : QWidget(parent),
      _config(std::move(config)),
      _container(&container),
      _state(std::move(state)),
      _router(std::move(router)),
      _scope(std::make_unique<ShellScope>(container, _state)),
      _fanOut(new SessionFanOut(container, *_scope, _config.enableVerboseLogs(), this)),
      _buildRoot(std::move(buildRoot))
{
    // The app status machine as it stands (never closed by the shell), beside the account's
    // machines the features listed.
    if (std::shared_ptr<AppBloc> appBloc = container.tryGet<AppBloc>())
        _scope->provideExisting<AppBloc>(std::move(appBloc));
    // Embedded views of other features (a goal's label under a task) find the account's
    // machines through the shell.
    attachPageScope(this, std::shared_ptr<PageScope>(std::shared_ptr<void>(), _scope.get()));

    // Pages and their dialogs, the required-update screen over them, then the pill with the
    // link and sync status, and the privacy cover over all of it.
    QWidget *content = nullptr;
    if (!_buildRoot && _router) {
        // The shell owns the scope; the pages' pointer does not, but it has a control block, so
        // what a page keeps weakly of the scope (its session actions) can be locked while the
        // page stack lives.
        std::shared_ptr<PageScope> pageScope(_scope.get(), [](PageScope *) {});
        AccountScopedShell *self = this;
        _stack =
            new AppPageStack(_router->stackRoutes([self] { return self->_state; }, [pageScope] { return pageScope; }),
                             _router->navigationService()->navigatorKey());
        content = _stack;
    } else {
        _pages = new QWidget;
        _pageLayout = new QStackedLayout(_pages);
        _pageLayout->setContentsMargins(0, 0, 0, 0);
        auto *overlays = new OverlayHost;
        overlays->setContent(_pages);
        content = overlays;
    }
    _updateGate = new RequiredUpdateGate(tryGet<AppUpdateController>(container), content);
    QWidget *synced = _updateGate;
    // After each finished pass of the account, its machines read the store again: what another
    // device changed shows without a restart.
    if (std::shared_ptr<SyncManager> manager = tryGet<SyncManager>(container); manager && _state.session)
        synced = new AccountSyncRefreshBridge(
            std::move(manager), _state.session->user.id,
            [scope = _scope.get()](const QString &userId) { scope->synced(userId); }, _updateGate);
    QWidget *feedback = withFeedback(container, synced);
    _boundary = new PrivacyBoundary(std::move(privacy), feedback, this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_boundary);
    showRoot();
    _fanOut->activate();
    _fanOut->watchFeatures();
}

AccountScopedShell::~AccountScopedShell()
{
    // Pages go before the machines they observe.
    delete _boundary;
    _boundary = nullptr;
}

void AccountScopedShell::updateState(const AppState &next)
{
    const AppState previous = _state;
    _state = next;
    _fanOut->handleAppStateChange(previous, next);
    if (previous.navigationKey() != next.navigationKey() || previous.failure != next.failure)
        showRoot();
}

QWidget *AccountScopedShell::rootPage() const
{
    return _stack ? _stack->topPage() : _page.data();
}

void AccountScopedShell::showRoot()
{
    if (_stack) {
        _stack->setRootKey(_state.navigationKey());
        return;
    }
    QWidget *page = _buildRoot ? _buildRoot(_state, *_scope, _pages) : nullptr;
    if (!page)
        page = new QWidget(_pages); // an absent page is an empty box
    _pageLayout->addWidget(page);
    _pageLayout->setCurrentWidget(page);
    if (_page)
        _page->deleteLater();
    _page = page;
}

} // namespace vevuvi
