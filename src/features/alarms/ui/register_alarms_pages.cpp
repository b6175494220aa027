#include "features/alarms/ui/register_alarms_pages.h"

#include "core/shell_contracts/page_registry.h"
#include "core/shell_contracts/page_request.h"
#include "core/shell_contracts/route_wiring.h"
#include "features/alarms/ui/alarms_page_inputs.h"

namespace vevuvi {

void registerAlarmsPages(ServiceLocator &container, PageRegistry &registry)
{
    ServiceLocator *c = &container;
    const PageRegistry *r = &registry;
    registry.registerRoute(AppRouteKind::alarms, [c, r](const PageRequest &request) {
        AlarmsPageInputs inputs{request.context, loadedCubit(registeredOrNull<AlarmCubitPort>(*c))};
        return closingWithPage(r->pageOr(AppRouteKind::alarms, inputs, request.path), {inputs.alarms});
    });
    registry.registerRoute(AppRouteKind::alarmCreate, [c, r](const PageRequest &request) {
        AlarmEditorPageInputs inputs{request.context, std::nullopt, loadedCubit(registeredOrNull<AlarmCubitPort>(*c))};
        if (const auto *prefill = routeArgument<AlarmEditorPrefill>(request.arguments))
            inputs.prefill = *prefill;
        return closingWithPage(r->pageOr(AppRouteKind::alarmCreate, inputs, request.path), {inputs.alarms});
    });
}

} // namespace vevuvi
