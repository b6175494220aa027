#pragma once

#include "core/shell_contracts/navigator.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <any>
#include <functional>
#include <memory>
#include <vector>

class QKeyEvent;
class QShortcut;

namespace vevuvi {

class AppNavigatorHandle;
class AppPageRoute;
class NavigatorKey;
class OverlayHost;
class OverlaySurface;
class PopGuard;

// The application's page stack. Entry 0 is the root view of the current app state; named
// routes come from the route factory, except exactly "/", which is answered with the root
// view before any guard. Pages lie in an OverlayHost, on which dialogs, sheets and editors
// open as modal entries over the top page. The stack attaches itself to the navigator key
// while it lives and makes its pages find it as their AppNavigatorHandle.
//
// A new root key (a new session or status) replaces the whole stack by a fresh root: open
// modal entries are dismissed and every waiting push completes with no result. Each root is
// built once for its key: a reset to "/" keeps the root at the bottom and removes the rest.
//
// Every page above the root has a way back: a page without a back button of its own gets the
// stack's back bar above it, and Escape (when nothing on the page takes it) and Alt+Left pop
// it. Ctrl/Meta+K opens the root's palette over it.
class AppPageStack final : public QWidget, public Navigator {
    Q_OBJECT

public:
    struct Routes {
        // The root view of the current app state.
        std::function<QWidget *()> buildRoot;
        // The route of a named navigation (never called for "/").
        std::function<std::unique_ptr<AppPageRoute>(const QString &name, const std::any &arguments)> generateRoute;
        // Shows a link's path in the root itself (a main destination of the shell), which comes
        // to the front, popping the pages above it; false when the root has no such place and
        // the path is pushed.
        std::function<bool(QWidget *root, const QString &path)> showAtRoot;
        // Opens the root's command palette over a page above it; false when the root has none.
        std::function<bool(QWidget *root)> openPalette;
    };

    AppPageStack(Routes routes, std::shared_ptr<NavigatorKey> key, QWidget *parent = nullptr);
    ~AppPageStack() override;

    // Shows a fresh root when `key` differs from the current one (always the first time);
    // nothing otherwise.
    void setRootKey(const QString &key);
    const QString &rootKey() const noexcept { return _rootKey; }

    // Navigator
    QCoro::Task<std::any> push(QString path, std::any arguments) override;
    // Pushes the built page as a route without a name, with the design system's transitions.
    QCoro::Task<std::any> pushPage(std::function<QWidget *()> builder) override;
    QCoro::Task<std::any> replace(QString path) override;
    QCoro::Task<std::any> reset(QString path) override;
    // True while a modal entry is open or a page lies above the root.
    bool canPop() const override;
    // Closes the top modal entry with `result`, or else pops the top page; nothing on the root.
    // A page or surface that holds back (PopGuard) is asked first and goes only when it agrees.
    void pop(std::any result) override;
    void popUntilFirst() override;
    // A main destination of the root is selected there (the root pops the pages above it);
    // any other path is pushed.
    QCoro::Task<std::any> openLink(QString path) override;

    // Pushes a built route over the top page; completes with the value it is popped with.
    QCoro::Task<std::any> pushRoute(std::unique_ptr<AppPageRoute> route);

    AppNavigatorHandle *handle() const noexcept;
    OverlayHost *overlayHost() const noexcept { return _overlay; }

    int depth() const noexcept { return int(_entries.size()); }
    QWidget *page(int index) const;
    QWidget *topPage() const;
    // The name the route of entry `index` carries ("/" for the root).
    QString routeName(int index) const;
    const std::any &routeArguments(int index) const;
    // True when `widget` lies on the top page and no modal entry is open.
    bool isCurrent(const QWidget *widget) const;
    // The back bar over a page without a back button of its own; shown only then.
    QWidget *backBar() const noexcept { return _backBar; }
    bool showsBackBar() const;

Q_SIGNALS:
    // The entries changed (push, pop, replace, reset or a new root).
    void stackChanged();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    class Handle;
    struct Entry;

    std::unique_ptr<AppPageRoute> routeFor(const QString &path, const std::any &arguments);
    std::unique_ptr<AppPageRoute> rootRoute(std::any arguments = {});
    // Builds the route's page and puts the entry on top.
    Entry &enter(std::unique_ptr<AppPageRoute> route, bool animate);
    // Removes entries from `first` up, the top first, completing each with no result except
    // the top one, which completes with `topResult`.
    void removeFrom(std::size_t first, std::any topResult, bool animateTop);
    void showTop();
    void dropLeaving(const AppPageRoute *route);
    QCoro::Task<void> closeWhenAllowed(QPointer<OverlaySurface> surface, QPointer<PopGuard> guard, std::any result);
    // Pops `route` with `result` once its guard agrees, when it is still the top page.
    QCoro::Task<void> popWhenAllowed(const AppPageRoute *route, QPointer<PopGuard> guard, std::any result,
                                     bool thenUntilFirst);
    void notifyChanged();
    // A page above the root is shown and nothing modal lies over it.
    bool pageAboveRootIsCurrent() const;
    void refreshBackBar();
    void refreshKeys();
    // The window's focus comes to the top page when it lies elsewhere, so that its keys reach
    // this stack.
    void focusTopPage();

    Routes _routes;
    std::shared_ptr<NavigatorKey> _key;
    OverlayHost *_overlay;
    QWidget *_pages;
    QWidget *_backBar;
    QShortcut *_altLeft;
    std::vector<QShortcut *> _paletteKeys;
    bool _backBarQueued = false;
    // Routes whose pages are still running out.
    std::vector<std::unique_ptr<AppPageRoute>> _leaving;
    Handle *_handle;
    std::vector<std::unique_ptr<Entry>> _entries;
    QString _rootKey;
    bool _hasRootKey = false;
    bool _lastCanPop = false;
};

} // namespace vevuvi
