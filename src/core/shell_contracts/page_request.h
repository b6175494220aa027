#pragma once

#include "core/shell_contracts/app_route_match.h"
#include "core/shell_contracts/page_context.h"

#include <QString>
#include <QStringView>

#include <any>
#include <functional>

class QWidget;

namespace vevuvi {

// What the router hands a feature's route: the matched location, the page context, the
// route's argument, the path really opened and the shell's wrappers.
struct PageRequest {
    using SyncBridge = std::function<QWidget *(const QString &userKey, QWidget *page, std::function<void()> onRefresh)>;

    AppRouteMatch match;
    PageContext context;
    std::any arguments;
    QString path;
    // Wraps a page so that its refresh runs after each finished sync pass of the user's account;
    // empty where the shell runs no sync engine.
    SyncBridge syncBridge;
    // The page shown while the entity of a by-id route loads.
    std::function<QWidget *()> waiting;

    // The match's parameter, empty without one.
    QString parameter(QStringView name) const { return match[name].value_or(QString()); }
    // The page in the sync bridge of the context's user (or of `userKey`), or the page itself
    // without one.
    QWidget *bridged(QWidget *page, std::function<void()> onRefresh) const
    {
        return bridged(context.userKey, page, std::move(onRefresh));
    }
    QWidget *bridged(const QString &userKey, QWidget *page, std::function<void()> onRefresh) const
    {
        return syncBridge ? syncBridge(userKey, page, std::move(onRefresh)) : page;
    }
};

} // namespace vevuvi
