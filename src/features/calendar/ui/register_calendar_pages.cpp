#include "features/calendar/ui/register_calendar_pages.h"

#include "core/shared/clock_service.h"
#include "core/shell_contracts/page_registry.h"
#include "core/shell_contracts/page_request.h"
#include "core/shell_contracts/route_constants.h"
#include "core/shell_contracts/route_wiring.h"
#include "features/calendar/calendar_feature.h"
#include "features/calendar/presentation/partner/calendar_partner_cubit.h"
#include "features/calendar/ui/calendar_page_inputs.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

QWidget *buildCalendarPage(ServiceLocator &container, const PageRegistry &registry, const PageContext &context,
                           const QString &path)
{
    const RouteMoves moves{context.navigation};
    const std::shared_ptr<ClockService> clock = registeredOrNull<ClockService>(container);
    const auto [start, end] = calendarRoutineRange(clock ? clock->now() : DateTime::now());
    CalendarPageInputs inputs;
    inputs.context = context;
    inputs.routineUserKey = orLocalUser(context.userKey);
    inputs.routineRangeStart = start;
    inputs.routineRangeEnd = end;
    inputs.openTask = moves.byId(&NavigationService::openTask);
    inputs.openHabit = moves.byId(&NavigationService::openHabit);
    inputs.openRoutines = moves.opens(RouteConstants::fitnessRoutines.toString());
    inputs.openFitnessHistory = moves.opens(RouteConstants::fitnessHistory.toString());
    inputs.openCalendarSync = moves.opens(RouteConstants::calendarSync.toString());
    inputs.routineCalendar = startedMachine(registeredOrNull<FitnessRoutineCalendarBlocPort>(container),
                                            FitnessRoutineCalendarStarted{inputs.routineUserKey, start, end});
    inputs.partner = makeCalendarPartnerCubit(container);
    return closingWithPage(registry.pageOr(AppRouteKind::calendar, inputs, path),
                           {inputs.routineCalendar, inputs.partner});
}

void registerCalendarPages(ServiceLocator &container, PageRegistry &registry)
{
    ServiceLocator *c = &container;
    const PageRegistry *r = &registry;
    registry.registerRoute(AppRouteKind::calendar, [c, r](const PageRequest &request) {
        return r->wrapInGuide(buildCalendarPage(*c, *r, request.context, request.path),
                              FeatureGuideRequest{u"calendar"_s, request.context.userKey, true});
    });
}

} // namespace vevuvi
