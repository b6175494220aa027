#include "features/cycle_tracker/ui/register_cycle_tracker_pages.h"

#include "core/security/biometric_lock_service.h"
#include "core/shell_contracts/page_registry.h"
#include "core/shell_contracts/page_request.h"
#include "core/shell_contracts/quick_add_entries.h"
#include "core/shell_contracts/route_constants.h"
#include "core/shell_contracts/route_wiring.h"
#include "core/shell_contracts/today_sections.h"
#include "features/cycle_tracker/ui/cycle_privacy_gate.h"
#include "features/cycle_tracker/ui/cycle_tracker_page_inputs.h"
#include "features/cycle_tracker/ui/today_cycle_section.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

void registerCycleTrackerPages(ServiceLocator &container, PageRegistry &registry)
{
    // Quick add's "پریود", shown while the cycle is shown in quick add: the cycle's home.
    QuickAddEntries::of(container)->add({
        .group = QuickAddGroup::quickLog,
        .id = u"cycle"_s,
        .label = u"پریود"_s,
        .subtitle = u"ثبت و مشاهده"_s,
        .icon = u"autorenew_rounded"_s,
        .featureId = u"cycle"_s,
        .run = [](const QuickAddContext &context) { context.push(RouteConstants::cycle.toString()); },
        .order = 40,
    });
    addCycleTodaySection(*TodaySections::of(container));
    ServiceLocator *c = &container;
    const PageRegistry *r = &registry;
    registry.registerRoute(AppRouteKind::cycle, [c, r](const PageRequest &request) {
        PageContext local = request.context;
        local.userKey = orLocalUser(request.context.userKey);
        CyclePageInputs inputs;
        inputs.context = local;
        inputs.gender = request.context.gender;
        inputs.onOpenPartner = RouteMoves{local.navigation}.opens(RouteConstants::partner.toString());
        const PageRequest::SyncBridge bridge = request.syncBridge;
        inputs.ownerHome = [c, local, bridge](CycleOwnerHomeBuilder home) {
            const QString user = local.userKey;
            auto tracking = startedMachine(registeredOrNull<CycleTrackingBloc>(*c),
                                           CycleTrackingStarted{.userId = user, .selectedDate = std::nullopt});
            QWidget *shown = home(tracking);
            QWidget *page =
                closingWithPage(new CyclePrivacyGate(registeredOrNull<BiometricLockService>(*c), shown), {tracking});
            if (!bridge)
                return page;
            return bridge(user, page, [tracking, user] {
                if (tracking)
                    sendToMachine(tracking,
                                  CycleTrackingStarted{.userId = user, .selectedDate = tracking->state().selectedDate});
            });
        };
        // The guide runs on a replay only.
        return r->wrapInGuide(r->pageOr(AppRouteKind::cycle, inputs, request.path),
                              FeatureGuideRequest{u"cycle"_s, request.context.userKey, false});
    });
}

} // namespace vevuvi
