/*
 * Connects the partner routes to their pages. For the partner space this takes two steps: the
 * route gathers services from the container into PartnerPageInputs, and the registered page
 * builder turns those inputs into a PartnerPage. The shared life route has no such step and builds
 * its page directly. The route lambdas and the view factories they hand out keep plain pointers to
 * the container and the registry, so both must outlive the routes and the pages built from them.
 */
#include "features/partner/ui/register_partner_pages.h"

#include "core/shared/clock_service.h"
#include "core/shared/timer_source.h"
#include "core/shell_contracts/page_registry.h"
#include "core/shell_contracts/page_request.h"
#include "core/shell_contracts/route_constants.h"
#include "core/shell_contracts/route_wiring.h"
#include "core/shell_contracts/today_sections.h"
#include "features/calendar/ui/register_calendar_pages.h"
#include "features/partner/domain/partner_avatar_source.h"
#include "features/partner/domain/partner_invalidation_source.h"
#include "features/partner/domain/partner_invite_store.h"
#include "features/partner/domain/partner_repository.h"
#include "features/partner/shared/domain/partner_shared_life_repository.h"
#include "features/partner/shared/ui/shared_life_pages.h"
#include "features/partner/sharing/domain/partner_sharing_repository.h"
#include "features/partner/ui/pages/partner_page.h"
#include "features/partner/ui/pages/partner_sharing_pages.h"
#include "features/partner/ui/partner_page_inputs.h"
#include "features/partner/ui/today_shared_life_section.h"
#include "features/tasks/ui/register_tasks_pages.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

void registerPartnerPages(ServiceLocator &container, PageRegistry &registry)
{
    // The builder reads nothing but `inputs`, so a page can also be built from inputs filled by
    // hand. A service left null there reaches the page as null.
    registry.registerPage<PartnerPageInputs>(AppRouteKind::partner, [](const PartnerPageInputs &inputs) {
        PartnerPage::Inputs page;
        page.userId = inputs.context.userKey;
        page.repository = inputs.repository;
        page.invites = inputs.invites;
        page.sharedLife = inputs.sharedLife;
        page.sharing = inputs.sharing;
        page.avatars = inputs.avatars;
        page.invalidations = inputs.invalidations;
        page.timers = inputs.timers;
        page.clock = inputs.clock;
        page.clipboard = inputs.clipboard;
        page.calendarView = inputs.calendarView;
        page.sharedTasksView = inputs.sharedTasksView;
        // The shared growth page over a fresh machine of its own.
        page.sharedGrowthView = inputs.sharedGrowthPage;
        // Calling an empty std::function throws, so the page gets a factory for a placeholder
        // instead.
        if (!page.sharedGrowthView)
            page.sharedGrowthView = [] { return PageRegistry::placeholder(u"/life/partner/growth"_s); };
        page.sharingPage = inputs.sharingPage;
        return new PartnerPage(std::move(page));
    });
    // Runs at registration, so the Today section is added without a partner route having been
    // requested.
    addSharedLifeTodaySection(*TodaySections::of(container));
    // The lambdas below copy these pointers and so refer to the container and registry themselves,
    // not to locals that end with this call.
    ServiceLocator *c = &container;
    const PageRegistry *r = &registry;
    registry.registerRoute(AppRouteKind::partner, [c, r](const PageRequest &request) {
        // The request is read-only, so the local user's key is filled in on a copy. The calendar
        // and task factories capture that same copy and therefore open for the same user as the
        // page.
        PageContext local = request.context;
        local.userKey = orLocalUser(request.context.userKey);
        PartnerPageInputs inputs;
        inputs.context = local;
        // The page may call these factories long after the request is gone, which is why they hold
        // the context by value.
        inputs.calendarView = [c, r, local] {
            return buildCalendarPage(*c, *r, local, RouteConstants::calendar.toString());
        };
        inputs.sharedTasksView = [c, r, local] {
            return buildTaskListRoute(*c, *r, local, std::nullopt, TaskOwnershipScope::shared,
                                      RouteConstants::tasks.toString());
        };
        inputs.sharedGrowthCubit = [c] { return makeRefreshingSharedLifeCubit(*c); };
        inputs.sharedGrowthPage = [c] { return buildPartnerSharedGrowthPage(*c); };
        inputs.repository = registeredOrNull<PartnerRepository>(*c);
        if (!inputs.repository)
            inputs.repository = std::make_shared<NoPartnerRepository>();
        inputs.invites = registeredOrNull<PartnerInviteStore>(*c);
        inputs.sharedLife = registeredOrNull<PartnerSharedLifeRepository>(*c);
        if (!inputs.sharedLife)
            inputs.sharedLife = std::make_shared<NoPartnerSharedLifeRepository>();
        inputs.sharing = registeredOrNull<PartnerSharingRepository>(*c);
        if (!inputs.sharing)
            inputs.sharing = std::make_shared<NoPartnerSharingRepository>();
        inputs.avatars = registeredOrNull<PartnerAvatarSource>(*c);
        inputs.invalidations = registeredOrNull<PartnerInvalidationSource>(*c);
        inputs.timers = registeredOrNull<TimerSource>(*c);
        inputs.clock = registeredOrNull<ClockService>(*c);
        inputs.sharingPage = [sharing = inputs.sharing, invalidations = inputs.invalidations,
                              timers = inputs.timers]() -> QWidget * {
            return new PartnerSharingPage(sharing, invalidations, timers);
        };
        return r->pageOr(AppRouteKind::partner, inputs, request.path);
    });
    registry.registerRoute(AppRouteKind::partnerShared, [c](const PageRequest &request) {
        PartnerSharedLifePageInputs inputs{request.context, PartnerSharedLifeInitialAction::none};
        // Without an action of this type among the arguments the pointer is null and `none` stays.
        if (const auto *action = routeArgument<PartnerSharedLifeInitialAction>(request.arguments))
            inputs.initialAction = *action;
        return buildPartnerSharedLifePage(*c, inputs.initialAction);
    });
}

} // namespace vevuvi
