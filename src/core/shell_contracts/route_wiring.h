#pragma once

#include "core/di/service_locator.h"
#include "core/shared/spawn.h"
#include "core/shell_contracts/navigation_service.h"
#include "core/shell_contracts/page_context.h"
#include "core/shell_contracts/page_inputs.h"
#include "core/shell_contracts/route_argument.h"

#include <QString>

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QWidget;

namespace vevuvi {

class StateMachineBase;

// Callbacks that move through the navigation service without waiting for the route to close.
struct RouteMoves {
    std::shared_ptr<NavigationService> navigation;

    OpenAction opens(QString path, std::any argument = {}) const
    {
        auto nav = navigation;
        return [nav, path, argument] { spawnReported(nav->pushNamed(path, argument)); };
    }
    OpenWithArgument opensWith(QString path) const
    {
        auto nav = navigation;
        return [nav, path](std::any argument) { spawnReported(nav->pushNamed(path, std::move(argument))); };
    }
    std::function<void(const QString &)> openPath() const
    {
        auto nav = navigation;
        return [nav](const QString &path) { spawnReported(nav->pushNamed(path)); };
    }
    std::function<void(const QString &)> replacePath() const
    {
        auto nav = navigation;
        return [nav](const QString &path) { spawnReported(nav->replaceNamed(path)); };
    }
    OpenAction replaces(QString path) const
    {
        auto nav = navigation;
        return [nav, path] { spawnReported(nav->replaceNamed(path)); };
    }
    OpenAction pops() const
    {
        auto nav = navigation;
        return [nav] { nav->pop(); };
    }
    template <typename Op>
    OpenById byId(Op op) const
    {
        auto nav = navigation;
        return [nav, op](const QString &id) { spawnReported(((*nav).*op)(id)); };
    }
    OpenById byPath(QString (*pathOf)(const QString &)) const
    {
        auto nav = navigation;
        return [nav, pathOf](const QString &id) { spawnReported(nav->pushNamed(pathOf(id))); };
    }
};

// The shell scope of the pages at and below a widget: set on a page or the shell, found from
// any widget below it (the nearest one counts). Null when none was set.
void attachPageScope(QWidget *widget, std::shared_ptr<PageScope> scope);
std::shared_ptr<PageScope> pageScopeOf(const QWidget *widget);

// The container's T, or null when none is registered.
template <typename T>
std::shared_ptr<T> registeredOrNull(ServiceLocator &container)
{
    return container.isRegistered<T>() ? container.get<T>() : nullptr;
}

// The shell scope's T, or null without a scope or one.
template <typename T>
std::shared_ptr<T> scopedMachine(const PageContext &context)
{
    return context.scope ? context.scope->get<T>() : nullptr;
}

// Sends the event when the machine is there and open.
template <typename Port, typename E>
void sendToMachine(const std::shared_ptr<Port> &machine, E event)
{
    if (machine && !machine->isClosed())
        machine->add(typename Port::Event(std::move(event)));
}

// The machine, sent its start event.
template <typename Port, typename E>
std::shared_ptr<Port> startedMachine(std::shared_ptr<Port> machine, E event)
{
    sendToMachine(machine, std::move(event));
    return machine;
}

// The cubit, loaded (and refreshing itself when asked).
template <typename Port>
std::shared_ptr<Port> loadedCubit(std::shared_ptr<Port> cubit, bool autoRefresh = false)
{
    if (cubit) {
        cubit->load();
        if (autoRefresh)
            cubit->startAutoRefresh();
    }
    return cubit;
}

// The page, whose machines are closed when it goes.
QWidget *closingWithPage(QWidget *page, std::vector<std::shared_ptr<StateMachineBase>> machines);

// The key, or "local-user" when it is empty.
QString orLocalUser(const QString &key);

// The route's text argument, none for another argument.
std::optional<QString> textArgument(const std::any &arguments);

} // namespace vevuvi
