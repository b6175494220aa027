/*
 * Keeps pages as sibling widgets in one area inside an overlay host, the top one shown and those
 * below hidden but alive. Pages come in through enter and go out through removeFrom; push,
 * replace, reset and setRootKey are built from these two, and pop first asks a PopGuard that holds
 * back. A push returns a task that waits on the route's shared result, which removeFrom completes.
 * notifyChanged must follow such a change, as it brings the can-pop signal, back bar, shortcuts
 * and focus in line with the entries. While a modal entry is open, pop closes that and the page
 * keys are off.
 */
#include "app/router/app_page_stack.h"

#include "core/design_system/navigation/app_back_button.h"
#include "core/design_system/navigation/app_navigator_handle.h"
#include "core/design_system/navigation/app_page_route.h"
#include "core/design_system/navigation/pop_guard.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/theme/app_theme.h"
#include "core/shared/spawn.h"
#include "core/shell_contracts/navigator_key.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

#include <utility>

using namespace Qt::StringLiterals;

namespace vevuvi {

// The route is owned here, the page is not: it is a child of the page area, and the pointer turns
// null if the widget is destroyed by other means, so it can be null while the entry is still on
// the stack.
struct AppPageStack::Entry {
    std::unique_ptr<AppPageRoute> route;
    QPointer<QWidget> page;
};

// The design system's view of the stack.
class AppPageStack::Handle final : public AppNavigatorHandle {
public:
    explicit Handle(AppPageStack *stack) : AppNavigatorHandle(stack), _stack(stack) {}

    QCoro::Task<std::any> push(std::unique_ptr<AppPageRoute> route) override
    {
        return _stack->pushRoute(std::move(route));
    }
    bool canPop() const override { return _stack->canPop(); }
    void pop(std::any result) override
    {
        if (_stack->canPop())
            _stack->pop(std::move(result));
    }
    void popUntilFirst() override { _stack->popUntilFirst(); }
    bool isCurrent(const QWidget *widget) const override { return _stack->isCurrent(widget); }
    OverlayHost *overlayHost() const override { return _stack->overlayHost(); }

    // The stack raises the handle's signals through these two, so that listeners can follow
    // transitions without knowing the stack.
    void announce(QWidget *outgoing, QWidget *incoming, int durationMs, bool forward)
    {
        Q_EMIT transitionStarted(outgoing, incoming, durationMs, forward);
    }
    void announceCanPop(bool value) { Q_EMIT canPopChanged(value); }

private:
    AppPageStack *_stack;
};

namespace {

// Keeps every page at the size of the area, below the back bar while that shows.
class PageArea final : public QWidget {
public:
    using QWidget::QWidget;

    void setBackBar(QWidget *bar) { _bar = bar; }
    // With an area of 800 by 600 and the bar showing, the bar gets 800 by 52 at the top and the
    // pages 800 by 548 from y = 52; without it they get the whole area. Hidden pages are sized
    // too, so an uncovered page already fits.
    void arrange()
    {
        // isHidden is the bar's own flag; isVisible would also be false while the window is not
        // shown yet, and the pages would then be laid out without room for the bar.
        const bool bar = _bar && !_bar->isHidden();
        const QRect area = rect();
        const QRect pages = bar ? area.adjusted(0, backBarHeight, 0, 0) : area;
        for (QObject *child : children()) {
            auto *widget = qobject_cast<QWidget *>(child);
            if (!widget)
                continue;
            if (widget == _bar)
                widget->setGeometry(area.x(), area.y(), area.width(), backBarHeight);
            else
                widget->setGeometry(pages);
        }
        if (bar)
            _bar->raise();
    }

    static constexpr int backBarHeight = 52;

protected:
    // ChildAdded can arrive before the new child is fully constructed, so enter arranges once more
    // when the page is finished.
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::Resize || event->type() == QEvent::ChildAdded)
            arrange();
        return QWidget::event(event);
    }

private:
    QWidget *_bar = nullptr;
};

// The way back over a page that has none of its own: the house back button at the start.
class BackBar final : public QWidget {
public:
    explicit BackBar(QWidget *parent) : QWidget(parent)
    {
        setObjectName(u"pageStackBackBar"_s);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(8, 2, 8, 2);
        auto *back = new AppBackButton({}, u"بازگشت"_s);
        // 48 plus the margins of 2 above and below makes 52, the height PageArea reserves; these
        // numbers have to change together.
        back->setMinimumExtent(48);
        row->addWidget(back, 0, Qt::AlignVCenter);
        row->addStretch(1);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), AppTheme::of(this).background);
    }
};

// The keypad flag is masked out and the rest must match exactly: Ctrl+K counts, Ctrl+Shift+K does
// not.
bool isPaletteKey(const QKeyEvent *key)
{
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    return key->key() == Qt::Key_K && (modifiers == Qt::ControlModifier || modifiers == Qt::MetaModifier);
}

// Takes the future by value, so the coroutine keeps its own copy and can go on waiting after the
// entry it came from has left the stack.
QCoro::Task<std::any> awaitResult(SharedFuture<std::any> result)
{
    std::any value = co_await result;
    co_return value;
}

} // namespace

AppPageStack::AppPageStack(Routes routes, std::shared_ptr<NavigatorKey> key, QWidget *parent)
    : QWidget(parent), _routes(std::move(routes)), _key(std::move(key))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    _overlay = new OverlayHost(this);
    layout->addWidget(_overlay);
    auto *pages = new PageArea;
    _pages = pages;
    _overlay->setContent(_pages);
    _backBar = new BackBar(_pages);
    _backBar->hide();
    pages->setBackBar(_backBar);
    _handle = new Handle(this);
    _handle->attach(_pages);
    // Opening or closing a modal entry changes canPop, the keys and the focus although the entries
    // stay the same. Connected after the bar and the handle exist, as notifyChanged uses both.
    connect(_overlay, &OverlayHost::hasModalChanged, this, [this] { notifyChanged(); });
    if (_key)
        _key->attach(this);

    // The root's own shortcuts hold while it is current; over a page above it, these do.
    _altLeft = new QShortcut(QKeySequence(Qt::AltModifier | Qt::Key_Left), this);
    _altLeft->setContext(Qt::WindowShortcut);
    connect(_altLeft, &QShortcut::activated, this, [this] {
        // refreshKeys switches the shortcut by depth and modal state alone; this check adds that
        // the stack is visible.
        if (pageAboveRootIsCurrent())
            pop(std::any{});
    });
    for (const QKeyCombination keys :
         {QKeyCombination(Qt::ControlModifier, Qt::Key_K), QKeyCombination(Qt::MetaModifier, Qt::Key_K)}) {
        auto *palette = new QShortcut(QKeySequence(keys), this);
        palette->setContext(Qt::WindowShortcut);
        connect(palette, &QShortcut::activated, this, [this] {
            if (pageAboveRootIsCurrent() && _routes.openPalette)
                _routes.openPalette(_entries.front()->page);
        });
        _paletteKeys.push_back(palette);
    }
    // A new QShortcut starts enabled; with no entries yet, this turns them all off.
    refreshKeys();
    // A focused text field must not keep Ctrl+K for itself, and a page's back button may come later.
    qApp->installEventFilter(this);
}

AppPageStack::~AppPageStack()
{
    // Taken off before the entries are torn down, because eventFilter reads them.
    qApp->removeEventFilter(this);
    if (_key)
        _key->detach(this);
    // Waiting pushes end with no result; nothing they resume may reach this stack any more.
    std::vector<std::unique_ptr<Entry>> entries = std::move(_entries);
    _entries.clear();
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
        (*it)->route->complete(std::any{});
    // These routes were completed when they left the stack, so they are just dropped.
    _leaving.clear();
}

// _hasRootKey lets the first call through even when the key equals the default _rootKey. Pages go
// without their PopGuard being asked. removeFrom empties the stack, so enter finds no outgoing
// page, and the notifyChanged at the end reports the finished root.
void AppPageStack::setRootKey(const QString &key)
{
    if (_hasRootKey && key == _rootKey)
        return;
    _hasRootKey = true;
    _rootKey = key;
    _overlay->dismissAll();
    removeFrom(0, std::any{}, false);
    enter(rootRoute(), false);
    notifyChanged();
}

std::unique_ptr<AppPageRoute> AppPageStack::rootRoute(std::any arguments)
{
    AppPageRouteOptions options;
    options.settings = AppRouteSettings{u"/"_s, std::move(arguments)};
    // Copied, so that the route's builder holds no reference to the stack.
    std::function<QWidget *()> build = _routes.buildRoot;
    return std::make_unique<AppPageRoute>(AppPageRoute::PlainBuilder([build] { return build(); }), std::move(options));
}

// Just the exact "/" is answered with the root; "/?x=1" goes to generateRoute. A push of "/"
// therefore builds a further root view on top, whereas reset keeps one that already lies at the
// bottom.
std::unique_ptr<AppPageRoute> AppPageStack::routeFor(const QString &path, const std::any &arguments)
{
    if (path == u"/"_s)
        return rootRoute(arguments);
    return _routes.generateRoute(path, arguments);
}

QCoro::Task<std::any> AppPageStack::push(QString path, std::any arguments)
{
    return pushRoute(routeFor(path, arguments));
}

QCoro::Task<std::any> AppPageStack::pushPage(std::function<QWidget *()> builder)
{
    return pushRoute(std::make_unique<AppPageRoute>(AppPageRoute::PlainBuilder(std::move(builder))));
}

QCoro::Task<std::any> AppPageStack::pushRoute(std::unique_ptr<AppPageRoute> route)
{
    Entry &entry = enter(std::move(route), true);
    // Fetched before notifyChanged: a listener to stackChanged may pop the page again, and the
    // entry reference would then dangle.
    SharedFuture<std::any> result = entry.route->result();
    notifyChanged();
    return awaitResult(std::move(result));
}

// The route is made before the old top goes, so the stack is unchanged if the factory throws. The
// replaced page's waiting push ends with no result, and its PopGuard is not asked. Replacing the
// sole entry leaves no outgoing page, so the new one appears without a transition.
QCoro::Task<std::any> AppPageStack::replace(QString path)
{
    std::unique_ptr<AppPageRoute> route = routeFor(path, std::any{});
    if (!_entries.empty())
        removeFrom(_entries.size() - 1, std::any{}, false);
    return pushRoute(std::move(route));
}

// The name of entry 0 is tested because replace or an earlier reset may have put another page at
// the bottom; "/" then builds a new root.
QCoro::Task<std::any> AppPageStack::reset(QString path)
{
    // The root of the current key is already the fresh root: it stays, with what was typed into it.
    if (path == u"/"_s && !_entries.empty() && _entries.front()->route->settings().name == u"/"_s) {
        _overlay->dismissAll();
        removeFrom(1, std::any{}, false);
        // This is the root's own result, so the caller waits until the root itself is removed, for
        // example by a new root key.
        SharedFuture<std::any> result = _entries.front()->route->result();
        notifyChanged();
        return awaitResult(std::move(result));
    }
    std::unique_ptr<AppPageRoute> route = routeFor(path, std::any{});
    _overlay->dismissAll();
    removeFrom(0, std::any{}, false);
    Entry &entry = enter(std::move(route), false);
    SharedFuture<std::any> result = entry.route->result();
    notifyChanged();
    return awaitResult(std::move(result));
}

bool AppPageStack::canPop() const
{
    return _overlay->hasModal() || _entries.size() > 1;
}

void AppPageStack::pop(std::any result)
{
    if (OverlaySurface *surface = _overlay->topSurface()) {
        if (PopGuard *guard = PopGuard::holdingBack(surface)) {
            spawnReported(closeWhenAllowed(surface, guard, std::move(result)));
            return;
        }
        // The entries stay as they are, so notifyChanged is left to hasModalChanged.
        surface->close(std::move(result));
        return;
    }
    if (_entries.size() <= 1)
        return;
    if (PopGuard *guard = PopGuard::holdingBack(_entries.back()->page)) {
        // The route pointer merely identifies the page across the wait; popWhenAllowed compares it
        // and does not read through it.
        spawnReported(popWhenAllowed(_entries.back()->route.get(), guard, std::move(result), false));
        return;
    }
    removeFrom(_entries.size() - 1, std::move(result), true);
    notifyChanged();
}

void AppPageStack::popUntilFirst()
{
    if (_entries.size() <= 1)
        return;
    // The pages above the highest one that holds back go at once; that one is asked, and the
    // rest follow only when it agrees.
    for (std::size_t i = _entries.size() - 1; i >= 1; --i) {
        // The index ends at 1, so the root is not asked, and the early return above keeps the
        // unsigned start value at 1 or more.
        PopGuard *guard = PopGuard::holdingBack(_entries[i]->page);
        if (!guard)
            continue;
        // With root, A, B and C where A holds back, the loop stops at i = 1 and removeFrom(2)
        // takes B and C, with C running out over A. A is asked next, now as the top page.
        if (i + 1 < _entries.size()) {
            removeFrom(i + 1, std::any{}, true);
            notifyChanged();
        }
        spawnReported(popWhenAllowed(_entries[i]->route.get(), guard, std::any{}, true));
        return;
    }
    removeFrom(1, std::any{}, true);
    notifyChanged();
}

QCoro::Task<std::any> AppPageStack::openLink(QString path)
{
    // The root brings itself to the front (popping what lies above, as those pages allow).
    if (path != u"/"_s && !_entries.empty() && _routes.showAtRoot && _routes.showAtRoot(_entries.front()->page, path))
        co_return std::any{};
    // The caller waits here until the pushed page is popped, while a link shown at the root has
    // ended at once with an empty result. Nothing after the wait touches the stack, which may be
    // gone by then.
    QCoro::Task<std::any> pushed = push(std::move(path), std::any{});
    std::any result = co_await std::move(pushed);
    co_return result;
}

// A QCoro task runs at once up to its first wait, so the guard is still there when it is asked.
// Afterwards the surface may have closed or been destroyed, hence both checks; no member of the
// stack is used.
QCoro::Task<void> AppPageStack::closeWhenAllowed(QPointer<OverlaySurface> surface, QPointer<PopGuard> guard,
                                                 std::any result)
{
    QCoro::Task<bool> asked = guard->confirmLeave();
    const bool leave = co_await std::move(asked);
    if (leave && surface && !surface->isClosed())
        surface->close(std::move(result));
}

// A refusal leaves the page and its waiting push as they are. The order of the tests after the
// wait matters: self comes before any member is read, and the depth before back().
QCoro::Task<void> AppPageStack::popWhenAllowed(const AppPageRoute *route, QPointer<PopGuard> guard, std::any result,
                                               bool thenUntilFirst)
{
    QPointer<AppPageStack> self(this);
    QCoro::Task<bool> asked = guard->confirmLeave();
    const bool leave = co_await std::move(asked);
    // Only a page still on top leaves: the stack may have moved on while the question was open.
    if (!leave || !self || _entries.size() <= 1 || _entries.back()->route.get() != route || _overlay->hasModal())
        co_return;
    removeFrom(_entries.size() - 1, std::move(result), true);
    notifyChanged();
    // Starts over from the new top, so that a further page that holds back is asked in its turn;
    // it ends at the root or at a refusal.
    if (thenUntilFirst)
        popUntilFirst();
}

AppPageStack::Entry &AppPageStack::enter(std::unique_ptr<AppPageRoute> route, bool animate)
{
    // Read before the new entry is added; afterwards topPage would give the incoming page.
    QWidget *outgoing = topPage();
    auto entry = std::make_unique<Entry>();
    entry->route = std::move(route);
    QWidget *page = entry->route->buildPage(_pages);
    // setParent hides a widget, so showTop has to come later. The built page must not be null,
    // since it is used here unchecked.
    if (page->parentWidget() != _pages)
        page->setParent(_pages);
    static_cast<PageArea *>(_pages)->arrange();
    entry->page = page;
    _entries.push_back(std::move(entry));
    showTop();
    if (animate && outgoing) {
        AppPageRoute *incoming = _entries.back()->route.get();
        // Announced before the start, so that listeners know both pages and the duration when it
        // begins. showTop has already hidden the outgoing page.
        _handle->announce(outgoing, page, int(incoming->durationFor(true).count()), true);
        incoming->startTransition(true);
    }
    // Entries are allocated singly, so this reference survives growth of the vector and ends when
    // the entry is removed.
    return *_entries.back();
}

// With root, A and B and first = 1, the stack is cut to the root, A's page is deleted unseen, B
// runs out over the root, and the results complete in the order B, A. The entries leave the vector
// before any result completes, so code resumed by a result finds the stack already cut.
void AppPageStack::removeFrom(std::size_t first, std::any topResult, bool animateTop)
{
    if (first >= _entries.size())
        return;
    std::vector<std::unique_ptr<Entry>> removed;
    for (std::size_t i = first; i < _entries.size(); ++i)
        removed.push_back(std::move(_entries[i]));
    _entries.erase(_entries.begin() + std::ptrdiff_t(first), _entries.end());

    QWidget *uncovered = topPage();
    // The page that leaves last in view: the top one, which runs out over the uncovered page.
    std::unique_ptr<Entry> top = std::move(removed.back());
    removed.pop_back();
    for (auto &entry : removed) {
        // Deleted later, not at once: the removal may have been started from an event handler of
        // this very page.
        if (entry->page)
            entry->page->deleteLater();
    }
    showTop();

    QPointer<QWidget> leaving = top->page;
    if (animateTop && leaving && uncovered) {
        // showTop has just raised the uncovered page, so the leaving one must be raised again to
        // run out above it.
        leaving->show();
        leaving->raise();
        AppPageRoute *route = top->route.get();
        _handle->announce(leaving, uncovered, int(route->durationFor(false).count()), false);
        // The route lives until its page has run out; then both go.
        _leaving.push_back(std::move(top->route));
        // Completed before the transition starts, so whoever waits for the result does not wait
        // for the animation.
        route->complete(std::move(topResult));
        route->startTransition(false, [this, leaving, route] {
            if (leaving)
                leaving->deleteLater();
            // The route is still running this callback, so it is destroyed in a later turn of the
            // event loop. With the stack as context, the timer does not fire once the stack is
            // gone.
            QTimer::singleShot(0, this, [this, route] { dropLeaving(route); });
        });
    } else {
        if (leaving)
            leaving->deleteLater();
        top->route->complete(std::move(topResult));
    }
    for (auto it = removed.rbegin(); it != removed.rend(); ++it)
        (*it)->route->complete(std::any{});
}

void AppPageStack::dropLeaving(const AppPageRoute *route)
{
    for (auto it = _leaving.begin(); it != _leaving.end(); ++it) {
        if (it->get() == route) {
            _leaving.erase(it);
            return;
        }
    }
}

// Walks the entries alone, so a page that is running out is left as it is. Covered pages are
// hidden and not destroyed, which keeps their contents for the way back.
void AppPageStack::showTop()
{
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        QWidget *page = _entries[i]->page;
        if (!page)
            continue;
        if (i + 1 == _entries.size()) {
            page->show();
            page->raise();
        } else {
            page->hide();
        }
    }
}

// Going from two pages to three leaves canPop true, so canPopChanged stays silent, but
// stackChanged is still emitted; it also comes when just the modal state changed. It is last, so
// its listeners find the bar, keys and focus settled.
void AppPageStack::notifyChanged()
{
    const bool now = canPop();
    if (now != _lastCanPop) {
        _lastCanPop = now;
        _handle->announceCanPop(now);
    }
    refreshBackBar();
    refreshKeys();
    focusTopPage();
    Q_EMIT stackChanged();
}

bool AppPageStack::pageAboveRootIsCurrent() const
{
    return _entries.size() > 1 && !_overlay->hasModal() && isVisible();
}

bool AppPageStack::showsBackBar() const
{
    return !_backBar->isHidden();
}

void AppPageStack::refreshBackBar()
{
    // Cleared first, so that a back button shown from now on can queue another refresh.
    _backBarQueued = false;
    QWidget *top = topPage();
    bool needed = _entries.size() > 1 && top;
    if (needed) {
        // The search covers the whole page, hidden buttons included, but not the bar's own button,
        // which lies beside the page and not in it.
        const QList<AppBackButton *> own = top->findChildren<AppBackButton *>();
        needed = own.isEmpty();
    }
    if (needed != showsBackBar())
        _backBar->setVisible(needed);
    static_cast<PageArea *>(_pages)->arrange();
}

// Disabled at the root because Qt treats two enabled shortcuts with the same keys as ambiguous and
// activates neither, which would silence the root's own.
void AppPageStack::refreshKeys()
{
    const bool above = _entries.size() > 1 && !_overlay->hasModal();
    _altLeft->setEnabled(above);
    for (QShortcut *key : _paletteKeys)
        key->setEnabled(above && bool(_routes.openPalette));
}

void AppPageStack::focusTopPage()
{
    QWidget *top = topPage();
    if (!top || _entries.size() <= 1 || _overlay->hasModal() || !isVisible())
        return;
    // Focus already inside the top page is left alone, so a field being typed into does not lose
    // it on a refresh.
    QWidget *focused = window()->focusWidget();
    if (focused && top->isAncestorOf(focused))
        return;
    // Keys typed now reach the page's own handlers first, then this stack.
    setFocus(Qt::OtherFocusReason);
}

// Escape arrives here when the focused widget and its parents up to the stack have ignored it.
// With a modifier held, or at the root, it goes on to the base class.
void AppPageStack::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && pageAboveRootIsCurrent()) {
        event->accept();
        pop(std::any{});
        return;
    }
    QWidget::keyPressEvent(event);
}

bool AppPageStack::eventFilter(QObject *watched, QEvent *event)
{
    // The filter sits on the application and sees the events of all its objects, so the type is
    // tested before anything else.
    const QEvent::Type type = event->type();
    if (type != QEvent::ShortcutOverride && type != QEvent::Show)
        return QWidget::eventFilter(watched, event);
    if (!watched->isWidgetType() || _entries.size() <= 1)
        return false;
    auto *widget = static_cast<QWidget *>(watched);
    if (type == QEvent::Show) {
        // A back button that a page builds late takes the place of the stack's bar.
        if (!_backBarQueued && showsBackBar() && qobject_cast<AppBackButton *>(widget) && _pages->isAncestorOf(widget)
            && !_backBar->isAncestorOf(widget)) {
            // A page may show several back buttons in one go; the flag folds them into one
            // refresh, which runs after the current event is done.
            _backBarQueued = true;
            QTimer::singleShot(0, this, [this] { refreshBackBar(); });
        }
        return false;
    }
    // Left unaccepted, so that the stack's palette key takes it from a focused text field.
    return widget->window() == window() && isAncestorOf(widget) && pageAboveRootIsCurrent() && bool(_routes.openPalette)
           && isPaletteKey(static_cast<QKeyEvent *>(event));
}

AppNavigatorHandle *AppPageStack::handle() const noexcept
{
    return _handle;
}

// Null for an index out of range, and also when the entry's widget has been destroyed.
QWidget *AppPageStack::page(int index) const
{
    if (index < 0 || index >= depth())
        return nullptr;
    return _entries[std::size_t(index)]->page;
}

QWidget *AppPageStack::topPage() const
{
    return _entries.empty() ? nullptr : _entries.back()->page.data();
}

QString AppPageStack::routeName(int index) const
{
    if (index < 0 || index >= depth())
        return {};
    return _entries[std::size_t(index)]->route->settings().name;
}

// The reference points into the route and holds while that entry stays on the stack; out of range
// it refers to a shared empty value.
const std::any &AppPageStack::routeArguments(int index) const
{
    static const std::any none;
    if (index < 0 || index >= depth())
        return none;
    return _entries[std::size_t(index)]->route->settings().arguments;
}

bool AppPageStack::isCurrent(const QWidget *widget) const
{
    const QWidget *top = topPage();
    if (!widget || !top || _overlay->hasModal())
        return false;
    // The walk follows parents across window borders, unlike isAncestorOf, so a separate window
    // parented to the top page counts as current too.
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        if (w == top)
            return true;
    }
    return false;
}

} // namespace vevuvi
