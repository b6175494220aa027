#pragma once

#include "program_fixture.h"

#include "app/router/main_navigation_shell.h"
#include "features/life_os/ui/pages/life_os_page.h"
#include "features/life_os/ui/widgets/life_domain_panel.h"
#include "support/event_pump.h"

namespace vevuvi::testing {

// Shows the life hub in the main shell and waits for the feature's row on one of its
// panels; null when the row never appears.
inline QWidget *lifeHubRow(MainNavigationShell *main, const QString &featureId)
{
    main->_select(QStringLiteral("life"));
    QWidget *row = nullptr;
    pumpUntil([&] {
        auto *hub = findIn<LifeOsPage>(main->pages()->pageFor(QStringLiteral("life")));
        if (!hub)
            return false;
        for (LifeDomainPanel *panel : hub->panels()) {
            // A row a person can click: shown and laid out (a row the hub has just added gets its
            // size at the next layout pass).
            if ((row = panel->rowFor(featureId)) && row->isVisible() && !row->rect().isEmpty())
                return true;
        }
        return false;
    });
    return row;
}

} // namespace vevuvi::testing
