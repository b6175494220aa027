#include "features/help_center/ui/register_help_center_pages.h"

#include "core/design_system/dialogs/adaptive_quick_surface.h"
#include "core/design_system/navigation/app_navigator_handle.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/di/service_locator.h"
#include "core/guides/app_guide_controller.h"
#include "core/shared/spawn.h"
#include "core/shell_contracts/navigation_service.h"
#include "core/shell_contracts/page_inputs.h"
#include "core/shell_contracts/page_registry.h"
#include "core/shell_contracts/sheet_presenters.h"
#include "features/help_center/ui/pages/help_center_page.h"

#include <QPointer>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// The help center in a surface at most 760 wide, on the shell's controller.
class HelpCenterSurfacePresenter final : public HelpCenterPresenter {
public:
    QCoro::Task<void> show(QWidget *context, AppGuideController *controller) override
    {
        if (!context)
            co_return;
        AdaptiveQuickSurfaceOptions options;
        options.maxWidth = 760;
        options.maxHeight = 900;
        options.barrierLabel = u"بستن راهنما"_s;
        QPointer<AppGuideController> shown(controller);
        auto build = [shown]() -> QWidget * {
            auto *page = new HelpCenterPage(shown, false);
            QPointer<HelpCenterPage> self(page);
            HelpCenterPage::Navigation navigation;
            navigation.close = [self] {
                if (OverlaySurface *surface = self ? OverlaySurface::of(self) : nullptr)
                    surface->dismiss();
            };
            // A topic's route is not opened from the surface; its tour runs where the user is.
            page->setNavigation(std::move(navigation));
            return page;
        };
        QCoro::Task<std::any> running = showAdaptiveQuickSurfaceAny(context, build, options);
        co_await running;
    }
};

} // namespace

void registerHelpCenterPages(ServiceLocator &container, PageRegistry &registry)
{
    if (!container.isRegistered<HelpCenterPresenter>())
        container.registerSingleton<HelpCenterPresenter>(std::make_shared<HelpCenterSurfacePresenter>());
    registry.registerPage<SimplePageInputs>(AppRouteKind::settingsHelp, [](const SimplePageInputs &inputs) {
        const QString user = inputs.context.userKey.isEmpty() ? u"local-user"_s : inputs.context.userKey;
        const std::shared_ptr<NavigationService> navigation = inputs.context.navigation;
        auto *page = new HelpCenterPage(new AppGuideController(user), true);
        QPointer<HelpCenterPage> self(page);
        HelpCenterPage::Navigation actions;
        actions.close = [self] {
            AppNavigatorHandle *root = self ? AppNavigatorHandle::root(self) : nullptr;
            if (root && root->canPop())
                root->pop();
        };
        actions.pushRoute = [navigation](const QString &route) {
            if (navigation)
                spawnReported(navigation->pushNamed(route));
        };
        page->setNavigation(std::move(actions));
        return static_cast<QWidget *>(page);
    });
}

} // namespace vevuvi
