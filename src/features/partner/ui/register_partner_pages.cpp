#include "features/partner/ui/register_partner_pages.h"

#include "core/shell_contracts/page_registry.h"
#include "core/shell_contracts/page_request.h"
#include "core/shell_contracts/route_constants.h"
#include "core/shell_contracts/route_wiring.h"
#include "core/shell_contracts/today_sections.h"
#include "features/calendar/ui/register_calendar_pages.h"
#include "features/partner/shared/ui/shared_life_pages.h"
#include "features/partner/ui/partner_page_inputs.h"
#include "features/partner/ui/today_shared_life_section.h"
#include "features/tasks/ui/register_tasks_pages.h"

namespace vevuvi {

void registerPartnerPages(ServiceLocator &container, PageRegistry &registry)
{
    addSharedLifeTodaySection(*TodaySections::of(container));
    ServiceLocator *c = &container;
    const PageRegistry *r = &registry;
    registry.registerRoute(AppRouteKind::partner, [c, r](const PageRequest &request) {
        PageContext local = request.context;
        local.userKey = orLocalUser(request.context.userKey);
        PartnerPageInputs inputs;
        inputs.context = local;
        inputs.calendarView = [c, r, local] {
            return buildCalendarPage(*c, *r, local, RouteConstants::calendar.toString());
        };
        inputs.sharedTasksView = [c, r, local] {
            return buildTaskListRoute(*c, *r, local, std::nullopt, TaskOwnershipScope::shared,
                                      RouteConstants::tasks.toString());
        };
        inputs.sharedGrowthCubit = [c] { return makeRefreshingSharedLifeCubit(*c); };
        inputs.sharedGrowthPage = [c] { return buildPartnerSharedGrowthPage(*c); };
        return r->pageOr(AppRouteKind::partner, inputs, request.path);
    });
    registry.registerRoute(AppRouteKind::partnerShared, [c](const PageRequest &request) {
        PartnerSharedLifePageInputs inputs{request.context, PartnerSharedLifeInitialAction::none};
        if (const auto *action = routeArgument<PartnerSharedLifeInitialAction>(request.arguments))
            inputs.initialAction = *action;
        return buildPartnerSharedLifePage(*c, inputs);
    });
}

} // namespace vevuvi
