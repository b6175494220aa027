/*
 * Connects the cycle feature to the shell: the quick add entry, the Today card, the link opener,
 * the partner pages and the cycle route with its page. Opening the route runs two closures in
 * turn. The route handler prepares the inputs, among them `ownerHome`, which wraps a home in its
 * machine, privacy gate and sync reload; the page builder then makes the entry page, whose
 * `ownerBuilder` calls back into that wrapper. The list of open visits is shared by the route and
 * the account-switch hook. The closures keep raw pointers to the container and the registry, so
 * both must outlive them.
 */
#include "features/cycle_tracker/ui/register_cycle_tracker_pages.h"

#include "core/database/account_data_isolation_manager.h"
#include "core/design_system/guide/app_guide_host.h"
#include "core/guides/app_guide_controller.h"
#include "core/guides/app_guide_scope.h"
#include "core/security/biometric_lock_service.h"
#include "core/shared/clock_service.h"
#include "core/shared/spawn.h"
#include "core/shared/window_lifecycle.h"
#include "core/shell_contracts/page_registry.h"
#include "core/shell_contracts/page_request.h"
#include "core/shell_contracts/quick_add_entries.h"
#include "core/shell_contracts/route_constants.h"
#include "core/shell_contracts/route_wiring.h"
#include "core/shell_contracts/today_sections.h"
#include "features/auth/data/google/google_oauth_support.h"
#include "features/cycle_tracker/ui/cycle_link_opener.h"
#include "features/cycle_tracker/ui/cycle_owner_home_page.h"
#include "features/cycle_tracker/ui/cycle_privacy_gate.h"
#include "features/cycle_tracker/ui/cycle_tracker_page_inputs.h"
#include "features/cycle_tracker/ui/period_entry_page.h"
#include "features/cycle_tracker/ui/period_partner/period_partner_page.h"
#include "features/cycle_tracker/ui/period_partner/period_partner_sharing_page.h"
#include "features/cycle_tracker/ui/period_partner/period_partner_support_center_page.h"
#include "features/cycle_tracker/ui/today_cycle_section.h"
#include "features/partner/cycle_link/period_partner_services.h"
#include "features/partner/domain/partner_repository.h"
#include "features/partner/period_pages/least_period_partner_page.h"
#include "features/partner/shared/domain/partner_shared_life_repository.h"

#include <QPointer>

#include <vector>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// The tracking machines of the open visits. They are closed before the store switches to
// another account (a sign-out included), so no late write lands in the next account's boxes.
class OpenCycleVisits {
public:
    // Entries whose machine is already gone are dropped first, so the list does not grow with each
    // visit to the route.
    void add(const std::shared_ptr<CycleTrackingBloc> &machine)
    {
        std::erase_if(_machines, [](const auto &weak) { return weak.expired(); });
        _machines.push_back(machine);
    }
    void closeAll()
    {
        // The list is taken out before anything is closed, so a close that leads back to `add`
        // cannot disturb the loop. The `clear` gives the moved-from vector a definite empty state,
        // and a second `closeAll` finds nothing left to do.
        const auto machines = std::move(_machines);
        _machines.clear();
        // A machine whose page has already let go of it cannot be locked and is skipped.
        for (const auto &weak : machines) {
            if (const auto machine = weak.lock())
                machine->close();
        }
    }

private:
    // Held weakly: the page and its closures own a machine, and this list must not keep one alive
    // after its visit.
    std::vector<std::weak_ptr<CycleTrackingBloc>> _machines;
};

} // namespace

// Most services are looked up later, when a page or factory runs. Two lookups happen during this
// call, the browser launcher and the account isolation manager, so those must be registered
// beforehand to be noticed.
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
    // Source links go to the registered browser launcher, else to the desktop's URL handler.
    const std::shared_ptr<BrowserLauncher> browser = registeredOrNull<BrowserLauncher>(container);
    // The factory holds the launcher found above. With none, the desktop opener is used for as
    // long as this registration stands.
    container.registerIfAbsent<CycleLinkOpener>([browser]() -> std::shared_ptr<CycleLinkOpener> {
        if (!browser)
            return desktopCycleLinkOpener();
        return std::make_shared<FunctionCycleLinkOpener>([browser](const QUrl &url) { return browser->openUrl(url); });
    });
    // The viewing partner's page over the cycle-sharing services; a container without the partner
    // space (a page test) keeps the least page.
    ServiceLocator *services = &container;
    container.registerIfAbsent<PeriodPartnerPages>([services]() -> std::shared_ptr<PeriodPartnerPages> {
        PeriodPartnerPageServices inputs{.repository = registeredOrNull<PeriodPartnerRepository>(*services),
                                         .partners = registeredOrNull<PartnerRepository>(*services),
                                         .invites = registeredOrNull<PeriodPartnerInviteStore>(*services),
                                         .clock = registeredOrNull<ClockService>(*services),
                                         .sharedLife = registeredOrNull<PartnerSharedLifeRepository>(*services)};
        // Four services are required, while `sharedLife` may be null. A container with everything
        // but the clock, for example, still gets the least page.
        if (!inputs.repository || !inputs.partners || !inputs.invites || !inputs.clock)
            return std::make_shared<LeastPeriodPartnerPages>();
        return std::make_shared<CyclePeriodPartnerPages>(std::move(inputs));
    });

    // Shared by the switch hook and the route handler, so it lives as long as either of them.
    auto visits = std::make_shared<OpenCycleVisits>();
    if (container.isRegistered<AccountDataIsolationManager>()) {
        container.get<AccountDataIsolationManager>()->registerBeforeSwitch(
            std::make_shared<const AccountDataIsolationManager::BeforeSwitch>([visits]() -> QCoro::Task<void> {
                // Closing is done before the hook's task ends. The `co_return` is what makes this
                // lambda a coroutine and so gives it the task it has to return.
                visits->closeAll();
                co_return;
            }));
    }

    ServiceLocator *c = &container;
    const PageRegistry *r = &registry;
    registry.registerRoute(AppRouteKind::cycle, [c, r, visits](const PageRequest &request) {
        // A copy, so that the user key and the guide scope can be replaced for this route alone
        // while the request stays as it came.
        PageContext local = request.context;
        local.userKey = orLocalUser(request.context.userKey);
        // The overview's anchors and its offer belong to the tour host around this route (the
        // shell's guides when there is none): a scope of the route's own, handed its controller
        // once the host is there.
        auto *guides = new AppGuideScope(AppGuideScope::maybeOf(request.context.guideScope));
        local.guideScope = guides;
        CyclePageInputs inputs;
        inputs.context = local;
        inputs.gender = request.context.gender;
        inputs.onOpenPartner = RouteMoves{local.navigation}.opens(RouteConstants::partner.toString());
        const PageRequest::SyncBridge bridge = request.syncBridge;
        // Called by the entry page's `ownerBuilder` with a function that makes the home for a
        // given machine. The order is: start the machine, list it as an open visit, put the gate
        // in front, tie the machine's closing to the page, then hook up the sync reload.
        // Everything is captured by value, as this runs after the handler's own variables may be
        // gone.
        inputs.ownerHome = [c, local, bridge, visits](CycleOwnerHomeBuilder home) {
            const QString user = local.userKey;
            // `tracking` can be null, and the steps below allow for it: nothing is listed as a
            // visit and nothing is sent after a sync. No selected date is given here, unlike in
            // the reload below.
            auto tracking = startedMachine(registeredOrNull<CycleTrackingBloc>(*c),
                                           CycleTrackingStarted{.userId = user, .selectedDate = std::nullopt});
            if (tracking)
                visits->add(tracking);
            // The gate builds the home only once it may be seen, and afresh after each relock.
            auto *gate = new CyclePrivacyGate(tracking, registeredOrNull<BiometricLockService>(*c),
                                              registeredOrNull<WindowLifecycle>(*c),
                                              [home, tracking]() -> QWidget * { return home(tracking); });
            // This covers a visit that ends by leaving the page; the list of visits covers an
            // account switch while the page is still open.
            QWidget *page = closingWithPage(gate, {tracking});
            if (!bridge)
                return page;
            // After a sync the same machine is started again, this time with the day it is
            // showing. An owner looking at a day three days back therefore stays on it, where an
            // empty date would drop her choice.
            return bridge(user, page, [tracking, user] {
                if (tracking)
                    sendToMachine(tracking,
                                  CycleTrackingStarted{.userId = user, .selectedDate = tracking->state().selectedDate});
            });
        };
        // The route's host offers the guide only when the overview asks (its first show).
        QWidget *routed = r->wrapInGuide(r->pageOr(AppRouteKind::cycle, inputs, request.path),
                                         FeatureGuideRequest{u"cycle"_s, request.context.userKey, false});
        // The scope gets its parent only below, so without a routed widget it has to be deleted
        // here or it would leak.
        if (!routed) {
            delete guides;
            return routed;
        }
        // From here on the scope is deleted together with the routed widget.
        guides->setParent(routed);
        const AppGuideScope *follows = request.context.guideScope;
        // The page was built before its host existed, so the controller can only be handed over
        // now. The host's scope is followed if the page was wrapped in one, else the scope that
        // came with the request.
        if (auto *host = qobject_cast<AppGuideHost *>(routed))
            follows = host->scope();
        if (follows) {
            // The present controller is copied first, because the signal tells only of later
            // changes. With `guides` as the receiver, the connection ends when the scope is
            // deleted.
            guides->setController(follows->controller());
            QObject::connect(follows, &AppGuideScope::controllerChanged, guides, &AppGuideScope::setController);
        }
        return routed;
    });

    // Builds the page from the inputs the route handler prepared. The services are looked up at
    // each build, not at registration.
    registry.registerPage<CyclePageInputs>(AppRouteKind::cycle, [c](const CyclePageInputs &inputs) -> QWidget * {
        PeriodEntryPageInputs entry;
        entry.userId = orLocalUser(inputs.context.userKey);
        entry.gender = inputs.gender;
        entry.preferences = registeredOrNull<PeriodExperiencePreferenceStore>(*c);
        entry.partnerPages = registeredOrNull<PeriodPartnerPages>(*c);
        entry.onOpenPartnerSpace = inputs.onOpenPartner;
        const auto ownerHome = inputs.ownerHome;
        const OpenAction openPartner = inputs.onOpenPartner;
        // The owner's home may be built long after this page, for instance after a relock. The
        // guarded pointer then reads as null if the scope is gone, instead of dangling.
        const QPointer<AppGuideScope> guides = inputs.context.guideScope;
        const std::shared_ptr<CycleLinkOpener> links = registeredOrNull<CycleLinkOpener>(*c);
        // The settings page's sharing entry, while the cycle-sharing services are registered.
        std::function<void(QWidget *)> openSharing;
        PeriodPartnerPageServices sharing{.repository = registeredOrNull<PeriodPartnerRepository>(*c),
                                          .partners = registeredOrNull<PartnerRepository>(*c),
                                          .invites = registeredOrNull<PeriodPartnerInviteStore>(*c),
                                          .clock = registeredOrNull<ClockService>(*c)};
        // If one of the four is lacking, `openSharing` stays an empty function and is passed on
        // like that.
        if (sharing.repository && sharing.partners && sharing.invites && sharing.clock) {
            // The user id is copied into the closure here, before `entry` is moved into the page
            // at the end.
            openSharing = [sharing, user = entry.userId, openPartner](QWidget *from) {
                spawnReported(pushPeriodPartnerSharingPage(from, user, sharing, openPartner));
            };
        }
        // The overview's support entry, while the preference store and the partner services are.
        std::function<void(QWidget *)> openSupport;
        PeriodPartnerSupportServices support{.preferences = registeredOrNull<PeriodPartnerSupportPreferenceStore>(*c),
                                             .partners = sharing.partners,
                                             .sharedLife = registeredOrNull<PartnerSharedLifeRepository>(*c),
                                             .clock = sharing.clock};
        // The preferences and the two partner services decide whether there is a support entry;
        // the clock is passed on as found.
        if (support.preferences && support.partners && support.sharedLife) {
            openSupport = [support, user = entry.userId](QWidget *from) {
                spawnReported(pushPeriodPartnerSupportCenterPage(from, user, support));
            };
        }
        // Joins the two halves: the entry page supplies `changeExperience`, this closure adds the
        // links and actions, and the route's `ownerHome` supplies the machine and the gate. Inputs
        // without an `ownerHome` yield no widget.
        entry.ownerBuilder = [ownerHome, openPartner, guides, links, openSharing,
                              openSupport](std::function<void()> changeExperience) -> QWidget * {
            if (!ownerHome)
                return nullptr;
            // The gate may run this inner builder several times, once after each unlock, so it
            // copies its captures and gives none of them away. Each run makes a new home on the
            // same machine, which is why the tracking state outlasts a relock.
            return ownerHome([openPartner, changeExperience, guides, links, openSharing,
                              openSupport](std::shared_ptr<CycleTrackingBloc> tracking) -> QWidget * {
                return new CycleOwnerHomePage({.machine = tracking,
                                               .onOpenPartnerSpace = openPartner,
                                               .onChangeExperience = changeExperience,
                                               .buildSection = {},
                                               .guideScope = guides.data(),
                                               .links = links,
                                               .onOpenSharing = openSharing,
                                               .onOpenSupport = openSupport});
            });
        };
        return new PeriodEntryPage(std::move(entry));
    });
}

} // namespace vevuvi
