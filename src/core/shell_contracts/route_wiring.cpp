/*
 * Ties page scopes and state machines to the lifetime of widgets. attachPageScope hangs a holder
 * object under a widget, so Qt's parent ownership frees it with the widget, and pageScopeOf climbs
 * the parents to find it; closingWithPage closes machines once the page is destroyed.
 */
#include "core/shell_contracts/route_wiring.h"

#include "core/shared/state_machine.h"

#include <QWidget>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

class PageScopeHolder final : public QObject {
public:
    PageScopeHolder(std::shared_ptr<PageScope> scope, QObject *parent) : QObject(parent), scope(std::move(scope))
    {
        setObjectName(u"page-scope"_s);
    }
    std::shared_ptr<PageScope> scope;
};

} // namespace

void attachPageScope(QWidget *widget, std::shared_ptr<PageScope> scope)
{
    if (!widget)
        return;
    for (QObject *child : widget->children()) {
        // The holder has no Q_OBJECT macro, so dynamic_cast tells it apart where qobject_cast
        // could not. Reusing it keeps one holder per widget.
        if (auto *holder = dynamic_cast<PageScopeHolder *>(child)) {
            holder->scope = std::move(scope);
            return;
        }
    }
    new PageScopeHolder(std::move(scope), widget);
}

std::shared_ptr<PageScope> pageScopeOf(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        for (QObject *child : w->children()) {
            // A holder with a null scope also ends the climb, hiding scopes further up.
            if (auto *holder = dynamic_cast<PageScopeHolder *>(child))
                return holder->scope;
        }
    }
    return nullptr;
}

QWidget *closingWithPage(QWidget *page, std::vector<std::shared_ptr<StateMachineBase>> machines)
{
    // The lambda's own pointers keep the machines alive until the page goes.
    QObject::connect(page, &QObject::destroyed, [machines = std::move(machines)] {
        for (const auto &machine : machines) {
            if (machine && !machine->isClosed())
                machine->close();
        }
    });
    return page;
}

QString orLocalUser(const QString &key)
{
    return key.isEmpty() ? u"local-user"_s : key;
}

std::optional<QString> textArgument(const std::any &arguments)
{
    if (const QString *text = routeArgument<QString>(arguments))
        return *text;
    return std::nullopt;
}

} // namespace vevuvi
