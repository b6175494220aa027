#pragma once

#include "app/config/app_config.h"
#include "app/state/app_state.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QStackedLayout;

namespace vevuvi {

class AppBloc;
class AppPageStack;
class AppRouter;
class PrivacyManager;
class RequiredUpdateGate;
class ServiceLocator;
class SessionFanOut;
class ShellScope;

// Builds the page the shell shows for an app state (the router's root view for the status).
using RootContentBuilder = std::function<QWidget *(const AppState &state, ShellScope &scope, QWidget *parent)>;

// Everything that belongs to one account: its state machines (ShellScope), the session fan-out,
// and the view inside the privacy boundary: the pages, the required-update gate over them and
// the feedback pill (with the link and sync status) over both, so the cover hides all three. The root view replaces the
// whole shell when the account changes.
class AccountScopedShell : public QWidget {
    Q_OBJECT

public:
    // Without `buildRoot` the pages are the router's page stack, attached to the navigation
    // service's key; with one, `buildRoot` makes each root page (tests).
    AccountScopedShell(AppConfig config, ServiceLocator &container, AppState state, std::shared_ptr<AppRouter> router,
                       std::shared_ptr<PrivacyManager> privacy, RootContentBuilder buildRoot = {},
                       QWidget *parent = nullptr);
    ~AccountScopedShell() override;

    // A new state of the same account: the fan-out listener, and a new root page when the
    // navigation key changed.
    void updateState(const AppState &next);

    const AppState &state() const noexcept { return _state; }
    ShellScope &scope() const noexcept { return *_scope; }
    SessionFanOut &fanOut() const noexcept { return *_fanOut; }
    // The page shown on top (the root page without a page stack).
    QWidget *rootPage() const;
    AppPageStack *pageStack() const noexcept { return _stack; }
    QWidget *boundary() const noexcept { return _boundary; }
    RequiredUpdateGate *updateGate() const noexcept { return _updateGate; }

private:
    void showRoot();

    AppConfig _config;
    ServiceLocator *_container;
    AppState _state;
    std::shared_ptr<AppRouter> _router;
    std::unique_ptr<ShellScope> _scope;
    SessionFanOut *_fanOut;
    RootContentBuilder _buildRoot;
    QWidget *_boundary = nullptr;
    RequiredUpdateGate *_updateGate = nullptr;
    QWidget *_pages = nullptr;
    QStackedLayout *_pageLayout = nullptr;
    QPointer<QWidget> _page;
    AppPageStack *_stack = nullptr;
};

} // namespace vevuvi
