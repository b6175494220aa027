#pragma once

// The program's page stack as the account's shell holds it, for tests that go back and forth
// through the navigation service, and the buttons of the dialogs shown on it.
#include "app/root/shell_scope.h"
#include "app/router/app_page_stack.h"
#include "app/router/app_router.h"
#include "core/design_system/dialogs/app_dialog.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/di/service_locator.h"
#include "core/extensions/text_helpers.h"
#include "core/shell_contracts/navigation_service.h"
#include "core/shell_contracts/page_inputs.h"
#include "core/shell_contracts/page_registry.h"

#include <QAbstractButton>
#include <QLabel>

#include <memory>

namespace vevuvi::testing {

// The program's page stack as the shell holds it (a label for the main shell), reached through
// the navigation service.
inline std::unique_ptr<AppPageStack> shellStack(ServiceLocator &container, const AppState &state,
                                                const std::shared_ptr<ShellScope> &scope)
{
    PageRegistry::of(container)->registerReadyRoot<ReadyRootInputs>(
        [](const ReadyRootInputs &) { return new QLabel(QStringLiteral("today")); });
    const std::shared_ptr<AppRouter> router = container.get<AppRouter>();
    std::shared_ptr<PageScope> pages = scope;
    auto stack =
        std::make_unique<AppPageStack>(router->stackRoutes([state] { return state; }, [pages] { return pages; }),
                                       router->navigationService()->navigatorKey());
    stack->resize(1280, 800);
    stack->show();
    stack->setRootKey(state.navigationKey());
    return stack;
}

// The open dialog's button with that label, if any (a closed one may still be running out).
inline QAbstractButton *dialogButton(QWidget *root, const QString &label)
{
    for (AppDialog *dialog : root->findChildren<AppDialog *>()) {
        const OverlaySurface *surface = OverlaySurface::of(dialog);
        if (!dialog->isVisible() || !surface || surface->isClosed())
            continue;
        for (QAbstractButton *button : dialog->findChildren<QAbstractButton *>()) {
            if (button->isVisible() && samePersianText(button->text(), label))
                return button;
        }
    }
    return nullptr;
}

} // namespace vevuvi::testing
