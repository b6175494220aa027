/*
 * Connects the three support routes to their screens in two steps. A route request first goes
 * through one shared function, which collects navigation callbacks, services and the screen's
 * machine into a single inputs object. The page registry then hands that object to the builder
 * registered for the route, and the builder creates the widget. Machines are looked up leniently,
 * and a builder whose machine is null returns no widget.
 */
#include "features/support/ui/register_support_pages.h"

#include "core/di/service_locator.h"
#include "core/shared/timer_source.h"
#include "core/shared/window_lifecycle.h"
#include "core/shell_contracts/app_routes.h"
#include "core/shell_contracts/page_registry.h"
#include "core/shell_contracts/page_request.h"
#include "core/shell_contracts/route_constants.h"
#include "core/shell_contracts/route_wiring.h"
#include "core/shell_contracts/settings_row_trailing.h"
#include "features/support/ui/create_support_ticket_page.h"
#include "features/support/ui/support_conversation_page.h"
#include "features/support/ui/support_page_inputs.h"
#include "features/support/ui/support_tickets_page.h"
#include "features/support/ui/support_unread_badge.h"

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Fills the common inputs for any of the three routes, then only the machine that the requested
// kind needs. The others stay null.
QWidget *supportPage(ServiceLocator &container, const PageRegistry &registry, const PageRequest &request)
{
    const AppRouteKind kind = request.match.kind;
    const RouteMoves moves{request.context.navigation};
    // Copied so that the callback below can own it: the callback runs long after this request has
    // been handled.
    auto nav = request.context.navigation;
    SupportPageInputs inputs;
    inputs.context = request.context;
    inputs.ticketId = request.parameter(u"ticketId");
    inputs.onNewTicket = moves.opens(RouteConstants::supportTicketCreate.toString());
    inputs.onOpenTicket = moves.byPath(&AppRoutes::supportTicket);
    // Replaces the form's route instead of opening another above it, so going back from the new
    // conversation does not return to the submitted form.
    inputs.onTicketCreated = [nav](const QString &id) {
        spawnReported(nav->replaceNamed(AppRoutes::supportTicket(id)));
    };
    inputs.local = registeredOrNull<SupportLocalDataSource>(container);
    // The start event is sent before the widget exists, so the list may already have moved on from
    // its initial state when the page is built.
    if (kind == AppRouteKind::supportTickets) {
        inputs.tickets = registeredOrNull<SupportTicketListBloc>(container);
        inputs.tracker = registeredOrNull<SupportUnreadTracker>(container);
        if (inputs.tickets)
            inputs.tickets->add(SupportTicketListStarted{});
    } else if (kind == AppRouteKind::supportTicketCreate) {
        inputs.create = registeredOrNull<CreateSupportTicketCubit>(container);
    } else {
        // Only the ticket detail kind reaches this branch, since registerSupportPages routes just
        // three kinds here. The id from the route tells the machine which conversation to load.
        inputs.conversation = registeredOrNull<SupportConversationBloc>(container);
        if (inputs.conversation)
            inputs.conversation->add(SupportConversationStarted{inputs.ticketId});
    }
    // All three machines are passed along with the page, although at most one of them is set for a
    // given request.
    return closingWithPage(registry.pageOr(kind, inputs, request.path),
                           {inputs.tickets, inputs.create, inputs.conversation});
}

} // namespace

void registerSupportPages(ServiceLocator &container, PageRegistry &registry)
{
    // The callbacks registered below store these raw pointers, so both the container and the
    // registry must outlive any page request.
    ServiceLocator *c = &container;
    const PageRegistry *r = &registry;
    // The settings' support rows end in the unread count.
    SettingsRowTrailing::of(container)->add(u"support"_s, [c] { return new SupportUnreadBadge(*c); });
    // One handler serves all three kinds and does not capture the loop's value: supportPage reads
    // the kind from the request's match.
    for (const AppRouteKind kind :
         {AppRouteKind::supportTickets, AppRouteKind::supportTicketCreate, AppRouteKind::supportTicketDetail})
        registry.registerRoute(kind, [c, r](const PageRequest &request) { return supportPage(*c, *r, request); });
    registry.registerPage<SupportPageInputs>(
        AppRouteKind::supportTicketCreate, [c](const SupportPageInputs &inputs) -> QWidget * {
            if (!inputs.create)
                return nullptr;
            // The form starts no draft timer without a timer source, so a Qt one is created when
            // none is registered.
            std::shared_ptr<TimerSource> timers = c->isRegistered<TimerSource>()
                                                      ? c->get<TimerSource>()
                                                      : std::shared_ptr<TimerSource>(std::make_shared<QtTimerSource>());
            // The inputs are filled by position and must follow the struct's order: cubit, local
            // source, timers, then the callback for a created ticket.
            return new CreateSupportTicketPage(
                CreateSupportTicketPage::Inputs{inputs.create, inputs.local, timers, inputs.onTicketCreated});
        });
    registry.registerPage<SupportPageInputs>(
        AppRouteKind::supportTicketDetail, [c](const SupportPageInputs &inputs) -> QWidget * {
            if (!inputs.conversation)
                return nullptr;
            std::shared_ptr<TimerSource> timers = c->isRegistered<TimerSource>()
                                                      ? c->get<TimerSource>()
                                                      : std::shared_ptr<TimerSource>(std::make_shared<QtTimerSource>());
            // The window lifecycle is optional and arrives as null when it is not registered.
            return new SupportConversationPage(SupportConversationPage::Inputs{
                inputs.conversation, inputs.local, timers, registeredOrNull<WindowLifecycle>(*c), inputs.ticketId});
        });
    registry.registerPage<SupportPageInputs>(
        AppRouteKind::supportTickets, [c](const SupportPageInputs &inputs) -> QWidget * {
            if (!inputs.tickets)
                return nullptr;
            // Also filled by position, so the empty braces hold the place of an input left at its
            // default. Lifecycle and timer source may both be null here.
            return new SupportTicketsPage(SupportTicketsPage::Inputs{inputs.tickets,
                                                                     inputs.tracker,
                                                                     inputs.onNewTicket,
                                                                     inputs.onOpenTicket,
                                                                     {},
                                                                     registeredOrNull<WindowLifecycle>(*c),
                                                                     registeredOrNull<TimerSource>(*c)});
        });
}

} // namespace vevuvi
