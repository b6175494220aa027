/*
 * The entries run from the root page to the top one. push() adds a page and then waits on its
 * route's result, which pop() or setRoot() completes. A popped route leaves the entries at once
 * but lives on in `_leaving` until its reverse transition ends, and is freed a loop turn later.
 * Changes of depth read canPop() first, so that reportCanPop() can tell whether the answer
 * changed.
 */
#include "support/test_page_stack.h"

#include "core/design_system/navigation/app_page_route.h"
#include "core/design_system/overlay/overlay_host.h"

#include <QEvent>
#include <QPointer>

#include <algorithm>

namespace vevuvi::testing {
namespace {

// Keeps every child page the size of the container.
class PageContainer final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::Resize || event->type() == QEvent::ChildAdded
            || event->type() == QEvent::LayoutRequest) {
            // The container sizes its pages by hand, each filling it whole.
            for (QObject *child : children()) {
                if (auto *page = qobject_cast<QWidget *>(child))
                    page->setGeometry(rect());
            }
        }
        return QWidget::event(event);
    }
};

} // namespace

TestPageStack::TestPageStack(QWidget *parentWidget)
    : _host(new OverlayHost(parentWidget)), _container(new PageContainer)
{
    // The host becomes the owner, so deleting it deletes this stack as well.
    setParent(_host);
    _host->setContent(_container);
    attach(_container);
    if (parentWidget)
        _host->setGeometry(parentWidget->rect());
}

TestPageStack::~TestPageStack()
{
    // Routes complete (dismissed) on the next loop turn as they go.
    _leaving.clear();
    _entries.clear();
}

void TestPageStack::setRoot(QWidget *page)
{
    const bool before = canPop();
    for (Entry &entry : _entries) {
        // Completing with an empty result ends the push() calls still waiting on these routes. The
        // old root has no route.
        if (entry.route)
            entry.route->complete(std::any());
        delete entry.page;
    }
    _entries.clear();
    addEntry(nullptr, page);
    showOnly(page);
    reportCanPop(before);
}

void TestPageStack::addEntry(std::unique_ptr<AppPageRoute> route, QWidget *page)
{
    page->setParent(_container);
    page->setGeometry(_container->rect());
    _entries.push_back(Entry{std::move(route), page});
}

// `alsoShown` is left as it is, neither shown nor hidden; every other page but `page` is hidden.
void TestPageStack::showOnly(QWidget *page, QWidget *alsoShown)
{
    for (const Entry &entry : _entries) {
        if (entry.page == page) {
            entry.page->show();
            entry.page->raise();
        } else if (entry.page != alsoShown) {
            entry.page->hide();
        }
    }
}

QCoro::Task<std::any> TestPageStack::push(std::unique_ptr<AppPageRoute> route)
{
    // Taken before the route moves into the entry. The raw pointer below stays good, as the move
    // does not move the route itself.
    SharedFuture<std::any> result = route->result();
    AppPageRoute *pushed = route.get();
    QWidget *page = pushed->buildPage(_container);
    if (!page) {
        // A route without a page never enters the stack; its caller gets an empty value.
        pushed->complete(std::any());
        std::any none = co_await result;
        co_return none;
    }
    const bool before = canPop();
    QWidget *outgoing = topPage();
    addEntry(std::move(route), page);
    page->show();
    page->raise();
    reportCanPop(before);
    Q_EMIT transitionStarted(outgoing, page, int(pushed->transitionDuration().count()), true);
    // Either page may be deleted before the transition ends, so the callback holds guarded
    // pointers. If the new page was popped meanwhile, the top page differs and the covered one,
    // visible again, is not hidden.
    QPointer<QWidget> covered(outgoing);
    QPointer<QWidget> incoming(page);
    pushed->startTransition(true, [this, covered, incoming] {
        // The covered page goes out of sight once the new one is in place.
        if (covered && incoming && topPage() == incoming)
            covered->hide();
    });
    // The stack is not touched after this wait.
    std::any value = co_await result;
    co_return value;
}

bool TestPageStack::canPop() const
{
    return _entries.size() > 1;
}

void TestPageStack::pop(std::any result)
{
    // The root stays; with one page left the call does nothing and the result is dropped.
    if (!canPop())
        return;
    const bool before = canPop();
    // Taken off first, so topPage() and canPop() already speak of the page below when the signals
    // go out.
    Entry leaving = std::move(_entries.back());
    _entries.pop_back();
    QWidget *below = topPage();
    below->show();
    leaving.page->raise();
    // The page is still visible while it leaves, but clicks should reach the page below.
    leaving.page->setAttribute(Qt::WA_TransparentForMouseEvents);
    reportCanPop(before);
    AppPageRoute *route = leaving.route.get();
    Q_EMIT transitionStarted(leaving.page, below, int(route->reverseTransitionDuration().count()), false);
    QWidget *page = leaving.page;
    // Must come before startTransition, whose callback looks the route up here and may run at
    // once.
    _leaving.push_back(std::move(leaving.route));
    route->startTransition(false, [this, route, page] {
        page->hide();
        page->deleteLater();
        const auto found = std::find_if(_leaving.begin(), _leaving.end(),
                                        [route](const std::unique_ptr<AppPageRoute> &r) { return r.get() == route; });
        if (found != _leaving.end()) {
            // Not from inside the route's own callback.
            std::unique_ptr<AppPageRoute> done = std::move(*found);
            _leaving.erase(found);
            // Freeing is queued, so `route` is still valid for complete() below even if the
            // transition ended at once. The shared pointer lets a copyable lambda carry the
            // move-only route.
            QMetaObject::invokeMethod(
                this, [owned = std::make_shared<std::unique_ptr<AppPageRoute>>(std::move(done))] { owned->reset(); },
                Qt::QueuedConnection);
        }
    });
    route->complete(std::move(result));
}

bool TestPageStack::isCurrent(const QWidget *widget) const
{
    const QWidget *top = topPage();
    // Under an open modal no page counts as current.
    if (!top || !widget || _host->hasModal())
        return false;
    return widget == top || top->isAncestorOf(widget);
}

OverlayHost *TestPageStack::overlayHost() const
{
    return _host;
}

QWidget *TestPageStack::topPage() const
{
    return _entries.empty() ? nullptr : _entries.back().page;
}

QWidget *TestPageStack::pageAt(int index) const
{
    // Index 0 is the root; an index out of range gives null.
    return index >= 0 && index < depth() ? _entries[size_t(index)].page : nullptr;
}

AppPageRoute *TestPageStack::topRoute() const
{
    return _entries.empty() ? nullptr : _entries.back().route.get();
}

void TestPageStack::finishTransitions()
{
    for (const Entry &entry : _entries) {
        if (entry.route)
            entry.route->finishTransition();
    }
    // Copies: finishing a leaving route removes it from the list.
    std::vector<AppPageRoute *> leaving;
    for (const auto &route : _leaving)
        leaving.push_back(route.get());
    // The pointers stay valid during the loop, because a finished route is freed by a queued call.
    for (AppPageRoute *route : leaving)
        route->finishTransition();
}

void TestPageStack::reportCanPop(bool before)
{
    // Going from one page to two emits the signal; from two to three does not.
    if (canPop() != before)
        Q_EMIT canPopChanged(canPop());
}

} // namespace vevuvi::testing
