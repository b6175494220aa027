#pragma once

#include "core/design_system/navigation/app_navigator_handle.h"

#include <QWidget>

#include <memory>
#include <vector>

namespace vevuvi {
class AppPageRoute;
class OverlayHost;
} // namespace vevuvi

namespace vevuvi::testing {

// A page stack for widget tests: an OverlayHost whose content holds the pages on top of one
// another, each filling it. Only the top page is shown, and the one below it while a
// transition runs. The stack is a child of its host; both go with the parent widget.
//
//   auto *stack = new TestPageStack(window.get());
//   stack->setRoot(new QWidget);
//   auto result = track(stack->push(std::make_unique<AppPageRoute>([] { return new Page; })));
class TestPageStack : public AppNavigatorHandle {
    Q_OBJECT

public:
    explicit TestPageStack(QWidget *parentWidget = nullptr);
    ~TestPageStack() override;

    // The widget to place: the overlay host over the pages.
    OverlayHost *host() const noexcept { return _host; }
    // The widget that holds the pages (attached to this handle).
    QWidget *container() const noexcept { return _container; }

    // The first page, without a route or a transition (replaces the whole stack).
    void setRoot(QWidget *page);

    QCoro::Task<std::any> push(std::unique_ptr<AppPageRoute> route) override;
    bool canPop() const override;
    void pop(std::any result = {}) override;
    bool isCurrent(const QWidget *widget) const override;
    OverlayHost *overlayHost() const override;

    // Pages from the bottom: the root (when set) and one per pushed route.
    int depth() const noexcept { return int(_entries.size()); }
    QWidget *topPage() const;
    QWidget *pageAt(int index) const;
    // The route of the top page (null for the root page).
    AppPageRoute *topRoute() const;
    // Ends every running transition at once.
    void finishTransitions();

private:
    struct Entry {
        std::unique_ptr<AppPageRoute> route; // null for the root page
        QWidget *page = nullptr;
    };

    void addEntry(std::unique_ptr<AppPageRoute> route, QWidget *page);
    void showOnly(QWidget *page, QWidget *alsoShown = nullptr);
    void reportCanPop(bool before);

    OverlayHost *_host;
    QWidget *_container;
    std::vector<Entry> _entries;
    // Routes popped and still running out; dropped when they finish.
    std::vector<std::unique_ptr<AppPageRoute>> _leaving;
};

} // namespace vevuvi::testing
