/*
 * Connects the water tracker to the shell in two steps: the route asks the registry for the page
 * and wraps it in a guide, while the page builder registered separately makes the tracker from the
 * scope's water machine. It also supplies an amount presenter where none is registered and adds
 * the quick-add entry that starts quickAddWater. The page, machine and clock are looked up when a
 * request arrives, not during registration.
 */
#include "features/water/ui/register_water_pages.h"

#include "core/di/service_locator.h"
#include "core/shared/clock_service.h"
#include "core/shared/spawn.h"
#include "core/shell_contracts/navigation_service.h"
#include "core/shell_contracts/page_inputs.h"
#include "core/shell_contracts/page_registry.h"
#include "core/shell_contracts/page_request.h"
#include "core/shell_contracts/quick_add_entries.h"
#include "core/shell_contracts/route_constants.h"
#include "core/shell_contracts/route_wiring.h"
#include "features/alarms/presentation/alarm_editor_prefill.h"
#include "features/water/ui/pages/water_tracker_page.h"
#include "features/water/ui/water_amount_presenter.h"
#include "features/water/ui/water_quick_add.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

void registerWaterPages(ServiceLocator &container, PageRegistry &registry)
{
    // "/life/water": the tracker on the scope's water machine, in the water guide.
    const PageRegistry *r = &registry;
    // The builders keep plain pointers to the registry and the container, so both must outlive
    // every route and page registered here.
    registry.registerRoute(AppRouteKind::waterTracker, [r](const PageRequest &request) {
        QWidget *page =
            r->pageOr(AppRouteKind::waterTracker, SimplePageInputs{request.context, request.path, {}}, request.path);
        return r->wrapInGuide(page, FeatureGuideRequest{u"water"_s, request.context.userKey, true});
    });
    ServiceLocator *c = &container;
    registry.registerPage<SimplePageInputs>(
        AppRouteKind::waterTracker, [c](const SimplePageInputs &inputs) -> QWidget * {
            // A scope without a water machine yields no page: the builder returns null before any
            // callback is set up.
            std::shared_ptr<WaterBlocPort> water = scopedMachine<WaterBlocPort>(inputs.context);
            if (!water)
                return nullptr;
            WaterTrackerPage::Callbacks callbacks;
            callbacks.guideScope = inputs.context.guideScope;
            // The coroutine reads its captured nav before it first suspends; code added after the
            // co_await would need the closure to be still alive.
            callbacks.openAlarmEditor = [nav = inputs.context.navigation]() -> QCoro::Task<void> {
                if (nav)
                    co_await nav->pushNamed(RouteConstants::alarmCreate.toString(),
                                            AlarmEditorPrefill::waterReminder());
            };
            return new WaterTrackerPage(std::move(water), registeredOrNull<ClockService>(*c), std::move(callbacks));
        });
    // A presenter registered earlier stays in place, so the order of registration decides which
    // one is used.
    if (!container.isRegistered<WaterAmountPresenter>())
        container.registerSingleton<WaterAmountPresenter>(makeWaterAmountSheetPresenter());
    // Shown while water is shown in quick add.
    QuickAddEntries::of(container)->add({
        .group = QuickAddGroup::quickLog,
        .id = u"water"_s,
        .label = u"آب"_s,
        .subtitle = u"ثبت سریع"_s,
        .icon = u"water_drop_rounded"_s,
        .featureId = u"water"_s,
        .run = [](const QuickAddContext &context) { spawnReported(quickAddWater(context)); },
        .order = 10,
    });
}

} // namespace vevuvi
