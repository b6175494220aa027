#include "core/shell_contracts/route_wiring.h"

#include "core/shared/state_machine.h"

#include <QWidget>

using namespace Qt::StringLiterals;

namespace vevuvi {

QWidget *closingWithPage(QWidget *page, std::vector<std::shared_ptr<StateMachineBase>> machines)
{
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
