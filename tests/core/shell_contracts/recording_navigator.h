#pragma once

#include "core/errors/core_error.h"
#include "core/shared/shared_future.h"
#include "core/shell_contracts/navigator.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <any>
#include <functional>
#include <memory>
#include <vector>

namespace vevuvi::testing {

// A navigator that records every call and keeps a stack of paths, starting with "/".
// A pushed route's task completes when the route leaves the stack, with the pop's result.
class RecordingNavigator final : public Navigator {
public:
    struct Call {
        QString operation; // "push", "replace", "reset", "pop", "popUntilFirst"
        QString path;
        std::any arguments;
    };

    std::vector<Call> calls;
    // When set, push() fails before anything is pushed.
    bool failPushes = false;

    // Routes still on the stack complete with no result, so no waiting push stays suspended.
    ~RecordingNavigator() override
    {
        while (!_stack.empty())
            leaveTop({});
    }

    QCoro::Task<std::any> push(QString path, std::any arguments) override
    {
        calls.push_back({QStringLiteral("push"), path, arguments});
        if (failPushes)
            throw StateError(QStringLiteral("navigator failed"));
        co_return co_await enter(path);
    }

    // Builds the page and keeps it while its route is on the stack (the path "page:").
    QCoro::Task<std::any> pushPage(std::function<QWidget *()> builder) override
    {
        calls.push_back({QStringLiteral("pushPage"), {}, {}});
        SharedFuture<std::any> popped = enter(QStringLiteral("page:"));
        _stack.back().page.reset(builder());
        co_return co_await popped;
    }

    // The page of the top route pushed by pushPage, or null.
    QWidget *topPage() const { return _stack.back().page.get(); }

    QCoro::Task<std::any> replace(QString path) override
    {
        calls.push_back({QStringLiteral("replace"), path, {}});
        leaveTop({});
        co_return co_await enter(path);
    }

    QCoro::Task<std::any> reset(QString path) override
    {
        calls.push_back({QStringLiteral("reset"), path, {}});
        while (!_stack.empty())
            leaveTop({});
        co_return co_await enter(path);
    }

    bool canPop() const override { return _stack.size() > 1; }

    void pop(std::any result) override
    {
        calls.push_back({QStringLiteral("pop"), {}, result});
        leaveTop(std::move(result));
    }

    void popUntilFirst() override
    {
        calls.push_back({QStringLiteral("popUntilFirst"), {}, {}});
        while (_stack.size() > 1)
            leaveTop({});
    }

    QStringList paths() const
    {
        QStringList list;
        for (const Route &route : _stack)
            list.append(route.path);
        return list;
    }

private:
    struct Route {
        QString path;
        SharedFuture<std::any> popped;
        std::shared_ptr<QWidget> page;
    };

    SharedFuture<std::any> enter(const QString &path)
    {
        _stack.push_back({path, {}});
        return _stack.back().popped;
    }

    void leaveTop(std::any result)
    {
        Route top = _stack.back();
        _stack.pop_back();
        top.popped.complete(std::move(result));
    }

    std::vector<Route> _stack{{QStringLiteral("/"), {}}};
};

} // namespace vevuvi::testing
