#include "features/travel/ui/register_travel_pages.h"

#include "core/shell_contracts/page_registry.h"
#include "core/shell_contracts/page_request.h"
#include "core/shell_contracts/route_constants.h"
#include "core/shell_contracts/route_wiring.h"
#include "core/shell_contracts/today_sections.h"
#include "features/notes/ui/note_editor_arguments.h"
#include "features/travel/ui/today_travel_section.h"
#include "features/travel/ui/travel_page_inputs.h"

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

QWidget *travelPage(ServiceLocator &container, const PageRegistry &registry, const PageRequest &request)
{
    const AppRouteKind kind = request.match.kind;
    const RouteMoves moves{request.context.navigation};
    const QString tripId = request.parameter(u"tripId");
    TravelPageInputs inputs;
    inputs.context = request.context;
    inputs.tripId = tripId;
    inputs.onCreate = moves.opens(RouteConstants::tripCreate.toString());
    inputs.onOpen = moves.byId(&NavigationService::openTrip);
    inputs.onEdit = moves.byId(&NavigationService::editTrip);
    inputs.onAddNote = moves.opens(RouteConstants::noteCreate.toString(), TravelNoteEditorArguments{tripId});
    inputs.onOpenNote = moves.byId(&NavigationService::openNote);
    inputs.travel = registeredOrNull<TravelBlocPort>(container);
    std::function<void()> refresh;
    if (kind == AppRouteKind::travel) {
        sendToMachine(inputs.travel, TravelStarted{});
        refresh = [travel = inputs.travel] { sendToMachine(travel, TravelStarted{}); };
    } else if (kind == AppRouteKind::tripDetails || kind == AppRouteKind::tripEdit) {
        sendToMachine(inputs.travel, TravelTripRequested{tripId});
        if (kind == AppRouteKind::tripDetails)
            refresh = [travel = inputs.travel, tripId] { sendToMachine(travel, TravelTripRequested{tripId}); };
    }
    QWidget *page = closingWithPage(registry.pageOr(kind, inputs, request.path), {inputs.travel});
    return refresh ? request.bridged(page, std::move(refresh)) : page;
}

} // namespace

void registerTravelPages(ServiceLocator &container, PageRegistry &registry)
{
    addTravelTodaySections(*TodaySections::of(container));
    ServiceLocator *c = &container;
    const PageRegistry *r = &registry;
    registry.registerRoute(AppRouteKind::travel, [c, r](const PageRequest &request) {
        return r->wrapInGuide(travelPage(*c, *r, request),
                              FeatureGuideRequest{u"travel"_s, request.context.userKey, true});
    });
    for (const AppRouteKind kind : {AppRouteKind::tripCreate, AppRouteKind::tripDetails, AppRouteKind::tripEdit})
        registry.registerRoute(kind, [c, r](const PageRequest &request) { return travelPage(*c, *r, request); });
}

} // namespace vevuvi
