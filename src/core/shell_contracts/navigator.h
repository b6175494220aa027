#pragma once

#include <QCoroTask>
#include <QString>

#include <any>
#include <functional>

class QWidget;

namespace vevuvi {

// The application's page stack as the navigation service drives it. Routes are named by
// their path; a pushed route's task completes with the value it is popped with (an empty
// std::any for none).
class Navigator {
public:
    virtual ~Navigator() = default;

    // Pushes the route of `path` with its argument.
    virtual QCoro::Task<std::any> push(QString path, std::any arguments) = 0;
    // Pushes a page without a route of its own, built by `builder` (the stack owns it); completes
    // when it is popped. A navigator without pages of its own completes at once, building nothing.
    virtual QCoro::Task<std::any> pushPage(std::function<QWidget *()> builder);
    // Replaces the top route by the route of `path`; the replaced route completes with no result.
    virtual QCoro::Task<std::any> replace(QString path) = 0;
    // Pushes the route of `path` and removes every route beneath it.
    virtual QCoro::Task<std::any> reset(QString path) = 0;

    virtual bool canPop() const = 0;
    // Pops the top route with `result`; callers check canPop() first. A page that holds the pop
    // back (its PopGuard) is asked first, and the route goes with `result` only when it agrees.
    virtual void pop(std::any result) = 0;
    // Pops every route above the first one, asking the pages that hold back; stops at one that stays.
    virtual void popUntilFirst() = 0;
    // Opens `path` for a link from outside the pages (a widget link, a notification): a stack
    // whose root shows that destination itself selects it there; anything else is pushed.
    virtual QCoro::Task<std::any> openLink(QString path) { return push(std::move(path), std::any{}); }
};

} // namespace vevuvi
