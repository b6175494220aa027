#pragma once

#include <QCoroTask>
#include <QObject>

#include <any>
#include <memory>

class QWidget;

namespace vevuvi {

class AppPageRoute;
class OverlayHost;

// What the design system needs of a page stack: the application's navigator implements it,
// tests use a small stack of their own. A stack makes itself findable from its pages with
// attach(); of() and root() then walk up a widget's parents.
class AppNavigatorHandle : public QObject {
    Q_OBJECT
public:
    explicit AppNavigatorHandle(QObject *parent = nullptr);
    ~AppNavigatorHandle() override;

    // Pushes the route's page over the current one; completes with the value it is popped with
    // (an empty std::any when it is dismissed or removed).
    virtual QCoro::Task<std::any> push(std::unique_ptr<AppPageRoute> route) = 0;
    virtual bool canPop() const = 0;
    // Pops the top page with `result`; does nothing on the first page. A page that holds the
    // pop back (PopGuard) is asked first.
    virtual void pop(std::any result = {}) = 0;
    // Pops every page above the first one, asking each page that holds back as it comes to the
    // top; stops at a page that stays. By default pops while it can.
    virtual void popUntilFirst();
    // True when `widget` lies on the top page and no modal entry is open over it.
    virtual bool isCurrent(const QWidget *widget) const = 0;
    // The host over the pages that modal entries (dialogs, sheets, editors) open on.
    virtual OverlayHost *overlayHost() const = 0;

    // Makes `container` (the widget holding the pages) lead to this handle.
    void attach(QWidget *container);

    // The nearest handle above `widget`, or null outside any navigator.
    static AppNavigatorHandle *of(const QWidget *widget);
    // The outermost handle above `widget`, or null outside any navigator.
    static AppNavigatorHandle *root(const QWidget *widget);

Q_SIGNALS:
    void canPopChanged(bool canPop);
    // A page transition begins: `incoming` comes to the top over `outgoing` (forward) or
    // `outgoing` leaves to uncover `incoming` (back), over `durationMs`.
    void transitionStarted(QWidget *outgoing, QWidget *incoming, int durationMs, bool forward);
};

} // namespace vevuvi
