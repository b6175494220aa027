/*
 * Connects the travel routes to their pages in two steps. A route handler gathers the services,
 * callbacks and trip id into one TravelPageInputs, sends the route's first event to the travel
 * machine, and asks the registry for the page of that kind. The page builders, registered
 * separately, turn those inputs into widgets. A new travel route therefore needs a handler, a
 * builder and, if it loads data, a branch in travelPage.
 */
#include "features/travel/ui/register_travel_pages.h"

#include "core/shared/clock_service.h"
#include "core/shell_contracts/app_routes.h"
#include "core/shell_contracts/navigation_service.h"
#include "core/shell_contracts/page_registry.h"
#include "core/shell_contracts/page_request.h"
#include "core/shell_contracts/route_constants.h"
#include "core/shell_contracts/route_wiring.h"
#include "core/shell_contracts/today_sections.h"
#include "features/notes/domain/repositories/note_repository.h"
#include "features/notes/ui/note_editor_arguments.h"
#include "features/travel/ui/pages/travel_notes_page.h"
#include "features/travel/ui/pages/travel_page.h"
#include "features/travel/ui/pages/trip_editor_page.h"
#include "features/travel/ui/today_travel_section.h"
#include "features/travel/ui/travel_page_inputs.h"
#include "features/travel/ui/trip_details_page.h"

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// The parameters are taken by value so that they live in the coroutine's frame; references could
// dangle once it suspends. Without a navigation service it finishes at once. The two coroutines
// below work the same way.
QCoro::Task<void> pushAndWait(std::shared_ptr<NavigationService> nav, QString path)
{
    if (nav)
        co_await nav->pushNamed(std::move(path));
}

QCoro::Task<void> openTripAndWait(std::shared_ptr<NavigationService> nav, QString tripId)
{
    if (nav)
        co_await nav->openTrip(tripId);
}

QCoro::Task<void> editTripAndWait(std::shared_ptr<NavigationService> nav, QString tripId)
{
    if (nav)
        co_await nav->editTrip(tripId);
}

// Serves all four travel routes; only the events sent and the refresh depend on the kind.
QWidget *travelPage(ServiceLocator &container, const PageRegistry &registry, const PageRequest &request)
{
    const AppRouteKind kind = request.match.kind;
    const RouteMoves moves{request.context.navigation};
    const QString tripId = request.parameter(u"tripId");
    auto nav = request.context.navigation;
    TravelPageInputs inputs;
    inputs.context = request.context;
    inputs.tripId = tripId;
    // This lambda is no coroutine itself: it hands a copy of nav to one, so the awaited push does
    // not depend on the lambda's captures staying alive.
    inputs.createTrip = [nav] { return pushAndWait(nav, RouteConstants::tripCreate.toString()); };
    inputs.openTrip = [nav](QString id) { return openTripAndWait(nav, std::move(id)); };
    inputs.editTrip = [nav](QString id) { return editTripAndWait(nav, std::move(id)); };
    inputs.onCreate = moves.opens(RouteConstants::tripCreate.toString());
    inputs.onOpen = moves.byId(&NavigationService::openTrip);
    inputs.onEdit = moves.byId(&NavigationService::editTrip);
    inputs.onAddNote = moves.opens(RouteConstants::noteCreate.toString(), TravelNoteEditorArguments{tripId});
    inputs.onOpenNote = moves.byId(&NavigationService::openNote);
    inputs.close = [nav] {
        if (nav)
            nav->pop();
    };
    // Notes are optional: without a repository buildNotesPage stays empty. The watch holds the
    // repository by shared pointer, so it lives as long as any copy of the watch.
    if (std::shared_ptr<NoteRepository> notes = container.tryGet<NoteRepository>()) {
        TravelNotesWatch watch = [notes](NotesListener onData, NotesErrorListener onError) {
            return notes->watchNotes(std::move(onData), std::move(onError));
        };
        inputs.buildNotesPage = [watch, tripId, create = inputs.onAddNote, open = inputs.onOpenNote] {
            return new TravelNotesPage(tripId, watch, create, open);
        };
    }
    // Falls back to the shared system clock when none is registered.
    inputs.clock = container.tryGet<ClockService>();
    if (!inputs.clock)
        inputs.clock = SystemClockService::shared();
    inputs.travel = registeredOrNull<TravelBlocPort>(container);
    // Stays empty for the create and edit routes, whose pages are then returned without the
    // bridge. Create also sends no event, as there is no trip to load; edit requests its trip
    // once, while the list and the details repeat their first event on refresh.
    std::function<void()> refresh;
    if (kind == AppRouteKind::travel) {
        sendToMachine(inputs.travel, TravelStarted{});
        refresh = [travel = inputs.travel] { sendToMachine(travel, TravelStarted{}); };
    } else if (kind == AppRouteKind::tripDetails || kind == AppRouteKind::tripEdit) {
        sendToMachine(inputs.travel, TravelTripRequested{tripId});
        if (kind == AppRouteKind::tripDetails)
            refresh = [travel = inputs.travel, tripId] { sendToMachine(travel, TravelTripRequested{tripId}); };
    }
    // The event above goes out before the page is built. The registry picks the builder by kind
    // from those registered below.
    QWidget *page = closingWithPage(registry.pageOr(kind, inputs, request.path), {inputs.travel});
    return refresh ? request.bridged(page, std::move(refresh)) : page;
}

QWidget *listPage(const TravelPageInputs &inputs)
{
    if (!inputs.travel)
        return nullptr;
    return new TravelPage(inputs.travel, TravelPageCallbacks{inputs.createTrip, inputs.openTrip}, inputs.clock);
}

// One builder serves both forms. Only editing passes the trip id on; nullopt puts the page in
// create mode, where isEditing() is false.
QWidget *editorPage(const TravelPageInputs &inputs, bool editing)
{
    if (!inputs.travel)
        return nullptr;
    return new TripEditorPage(inputs.travel, editing ? std::optional<QString>(inputs.tripId) : std::nullopt,
                              inputs.clock, inputs.close);
}

// Like the other builders, gives null when there is no travel machine to work with.
QWidget *detailsPage(const TravelPageInputs &inputs)
{
    if (!inputs.travel)
        return nullptr;
    return new TripDetailsPage(inputs.tripId, inputs.travel,
                               {.clock = inputs.clock, .edit = inputs.editTrip, .notesPage = inputs.buildNotesPage});
}

} // namespace

void registerTravelPages(ServiceLocator &container, PageRegistry &registry)
{
    addTravelTodaySections(*TodaySections::of(container));
    // The handlers keep these plain pointers and run later, so the container and the registry must
    // outlive the registered routes.
    ServiceLocator *c = &container;
    const PageRegistry *r = &registry;
    // Only the list is wrapped in the feature guide, under the current user's key; the other three
    // routes return their page directly.
    registry.registerRoute(AppRouteKind::travel, [c, r](const PageRequest &request) {
        return r->wrapInGuide(travelPage(*c, *r, request),
                              FeatureGuideRequest{u"travel"_s, request.context.userKey, true});
    });
    for (const AppRouteKind kind : {AppRouteKind::tripCreate, AppRouteKind::tripDetails, AppRouteKind::tripEdit})
        registry.registerRoute(kind, [c, r](const PageRequest &request) { return travelPage(*c, *r, request); });
    // Builders are looked up when a route is opened, so they may be registered after the handlers
    // that need them.
    registry.registerPage<TravelPageInputs>(AppRouteKind::travel, listPage);
    registry.registerPage<TravelPageInputs>(AppRouteKind::tripCreate,
                                            [](const TravelPageInputs &inputs) { return editorPage(inputs, false); });
    registry.registerPage<TravelPageInputs>(AppRouteKind::tripEdit,
                                            [](const TravelPageInputs &inputs) { return editorPage(inputs, true); });
    registry.registerPage<TravelPageInputs>(AppRouteKind::tripDetails, detailsPage);
}

} // namespace vevuvi
