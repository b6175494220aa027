/*
 * Connects weight tracking to the shell through a route, the page factory behind it, a shared
 * entry presenter and a quick-add item. The route handler asks the registry for the tracker page
 * and wraps what it gets in the weight guide, while the factory builds the page on the machine
 * found in the request's scope. The registry and the container are captured as plain pointers, so
 * both must outlive the callbacks registered here.
 */
#include "features/weight/ui/register_weight_pages.h"

#include "core/di/service_locator.h"
#include "core/shared/clock_service.h"
#include "core/shared/spawn.h"
#include "core/shell_contracts/page_inputs.h"
#include "core/shell_contracts/page_registry.h"
#include "core/shell_contracts/page_request.h"
#include "core/shell_contracts/quick_add_entries.h"
#include "core/shell_contracts/route_wiring.h"
#include "features/weight/ui/pages/weight_tracker_page.h"
#include "features/weight/ui/weight_entry_presenter.h"
#include "features/weight/ui/weight_quick_add.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

void registerWeightPages(ServiceLocator &container, PageRegistry &registry)
{
    // "/life/weight": the tracker on the scope's weight machine, in the weight guide.
    const PageRegistry *r = &registry;
    registry.registerRoute(AppRouteKind::weightTracker, [r](const PageRequest &request) {
        QWidget *page =
            r->pageOr(AppRouteKind::weightTracker, SimplePageInputs{request.context, request.path, {}}, request.path);
        return r->wrapInGuide(page, FeatureGuideRequest{u"weight"_s, request.context.userKey, true});
    });
    ServiceLocator *c = &container;
    registry.registerPage<SimplePageInputs>(
        AppRouteKind::weightTracker, [c](const SimplePageInputs &inputs) -> QWidget * {
            // The machine belongs to the scope and the page merely shares it. A scope without one
            // gives null here, and the factory then returns no page.
            std::shared_ptr<WeightBlocPort> weight = scopedMachine<WeightBlocPort>(inputs.context);
            if (!weight)
                return nullptr;
            WeightTrackerPage::Callbacks callbacks;
            callbacks.guideScope = inputs.context.guideScope;
            return new WeightTrackerPage(std::move(weight), registeredOrNull<ClockService>(*c), callbacks);
        });
    // A presenter registered before this call stays in place. Otherwise the sheet presenter is
    // added, on the container's clock if it has one and on the shared system clock if not.
    if (!container.isRegistered<WeightEntryPresenter>()) {
        std::shared_ptr<ClockService> clock =
            container.isRegistered<ClockService>() ? container.get<ClockService>() : SystemClockService::shared();
        container.registerSingleton<WeightEntryPresenter>(makeWeightEntrySheetPresenter(std::move(clock)));
    }
    // Shown while weight is shown in quick add.
    QuickAddEntries::of(container)->add({
        .group = QuickAddGroup::quickLog,
        .id = u"weight"_s,
        .label = u"وزن"_s,
        .subtitle = u"ثبت سریع"_s,
        .icon = u"monitor_weight_rounded"_s,
        .featureId = u"weight"_s,
        .run = [](const QuickAddContext &context) { spawnReported(quickAddWeight(context)); },
        .order = 20,
    });
}

} // namespace vevuvi
