#include "features/travel/ui/register_travel_pages.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/scaffold/app_scaffold.h"
#include "core/design_system/scaffold/compact_page_app_bar.h"
#include "core/design_system/typography/app_text.h"
#include "core/design_system/typography/app_text_builders.h"
#include "core/shared/clock_service.h"
#include "core/shared/spawn.h"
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
#include "features/travel/ui/travel_formatters.h"
#include "features/travel/ui/travel_page_inputs.h"

#include <QPointer>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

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

QWidget *travelPage(ServiceLocator &container, const PageRegistry &registry, const PageRequest &request)
{
    const AppRouteKind kind = request.match.kind;
    const RouteMoves moves{request.context.navigation};
    const QString tripId = request.parameter(u"tripId");
    auto nav = request.context.navigation;
    TravelPageInputs inputs;
    inputs.context = request.context;
    inputs.tripId = tripId;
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
    if (std::shared_ptr<NoteRepository> notes = container.tryGet<NoteRepository>()) {
        TravelNotesWatch watch = [notes](NotesListener onData, NotesErrorListener onError) {
            return notes->watchNotes(std::move(onData), std::move(onError));
        };
        inputs.buildNotesPage = [watch, tripId, create = inputs.onAddNote, open = inputs.onOpenNote] {
            return new TravelNotesPage(tripId, watch, create, open);
        };
    }
    inputs.clock = container.tryGet<ClockService>();
    if (!inputs.clock)
        inputs.clock = SystemClockService::shared();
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

QWidget *listPage(const TravelPageInputs &inputs)
{
    if (!inputs.travel)
        return nullptr;
    return new TravelPage(inputs.travel, TravelPageCallbacks{inputs.createTrip, inputs.openTrip}, inputs.clock);
}

QWidget *editorPage(const TravelPageInputs &inputs, bool editing)
{
    if (!inputs.travel)
        return nullptr;
    return new TripEditorPage(inputs.travel, editing ? std::optional<QString>(inputs.tripId) : std::nullopt,
                              inputs.clock, inputs.close);
}

// The trip's hub until the full details screen is registered here: the trip, its editor and
// its notes.
QWidget *detailsPage(const TravelPageInputs &inputs)
{
    if (!inputs.travel)
        return nullptr;
    auto *page = new QWidget;
    page->setObjectName(u"tripHubPage"_s);
    auto *stack = new QStackedWidget;
    auto *hub = new QWidget;
    auto *column = new QVBoxLayout(hub);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);
    auto *title = appBoldText(QString(), TypeRole::titleLarge);
    title->setObjectName(u"tripHubTitle"_s);
    column->addWidget(title);
    auto *line = new AppText(QString(), TypeRole::bodyMedium);
    line->setObjectName(u"tripHubLine"_s);
    line->setMuted(true);
    column->addWidget(line);
    const QPointer<QStackedWidget> guardedStack(stack);
    auto *edit = new SecondaryButton(u"ویرایش سفر"_s, [edit = inputs.editTrip, id = inputs.tripId] {
        if (edit)
            spawnReported(edit(id));
    });
    edit->setObjectName(u"tripHubEdit"_s);
    column->addWidget(edit);
    if (inputs.buildNotesPage) {
        auto *notes =
            new SecondaryButton(u"یادداشت‌های سفر"_s, [guardedStack, build = inputs.buildNotesPage] {
                if (!guardedStack)
                    return;
                QWidget *notesPage = build();
                guardedStack->addWidget(notesPage);
                guardedStack->setCurrentWidget(notesPage);
            });
        notes->setObjectName(u"tripHubNotes"_s);
        column->addWidget(notes);
    }
    column->addStretch(1);
    stack->addWidget(hub);
    AppScaffoldOptions options;
    options.topBar = new CompactPageAppBar(u"سفر"_s, CompactPageAppBarOptions{});
    options.backgroundColor = Qt::transparent;
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new AppScaffold(stack, options));
    auto render = [title, line, travel = inputs.travel] {
        const std::optional<Trip> &trip = travel->state().selectedTrip;
        title->setText(trip ? trip->title : QString());
        line->setText(trip ? trip->destination + u" • "_s + TravelFormatters::dateRange(*trip) : QString());
    };
    QObject::connect(inputs.travel.get(), &StateMachineBase::changed, page, render);
    render();
    return page;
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
    registry.registerPage<TravelPageInputs>(AppRouteKind::travel, listPage);
    registry.registerPage<TravelPageInputs>(AppRouteKind::tripCreate,
                                            [](const TravelPageInputs &inputs) { return editorPage(inputs, false); });
    registry.registerPage<TravelPageInputs>(AppRouteKind::tripEdit,
                                            [](const TravelPageInputs &inputs) { return editorPage(inputs, true); });
    registry.registerPage<TravelPageInputs>(AppRouteKind::tripDetails, detailsPage);
}

} // namespace vevuvi
