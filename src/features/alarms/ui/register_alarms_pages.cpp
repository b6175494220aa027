/*
 * Wires the alarms feature into the shell: a route for the source of an alarm that rang, builders
 * and routes for the list and the new-alarm editor, and a quick-add entry. The two routes and the
 * quick-add entry make a fresh alarm machine, put it in the page inputs and hand that same machine
 * to closingWithPage with the built page. The page builders only turn inputs into a widget and
 * return null when the machine is absent. The lambdas keep plain pointers to the container and the
 * registry, so both must outlive what is registered here.
 */
#include "features/alarms/ui/register_alarms_pages.h"

#include "core/di/service_locator.h"
#include "core/permissions/permission_service.h"
#include "core/shared/clock_service.h"
#include "core/shared/spawn.h"
#include "core/shared/window_lifecycle.h"
#include "core/shell_contracts/account_hooks.h"
#include "core/shell_contracts/app_routes.h"
#include "core/shell_contracts/page_registry.h"
#include "core/shell_contracts/page_request.h"
#include "core/shell_contracts/quick_add_entries.h"
#include "core/shell_contracts/route_constants.h"
#include "core/shell_contracts/route_wiring.h"
#include "features/alarms/domain/alarm_platform_bridge.h"
#include "features/alarms/ui/alarms_page_inputs.h"
#include "features/alarms/ui/pages/alarm_editor_page.h"
#include "features/alarms/ui/pages/alarms_page.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// A fresh alarm machine over the registered bridge, its load started; none without a bridge.
std::shared_ptr<AlarmCubit> loadingCubit(ServiceLocator &container)
{
    std::shared_ptr<AlarmPlatformBridge> bridge = registeredOrNull<AlarmPlatformBridge>(container);
    if (!bridge)
        return nullptr;
    // A new machine is made per call, so two open pages do not share one. The bridge is known to
    // be set here, while the clock may be null.
    auto cubit = std::make_shared<AlarmCubit>(std::move(bridge), registeredOrNull<ClockService>(container));
    // The load is started without being awaited, so a page can be built on the machine while it is
    // still loading.
    spawnReported(cubit->load());
    return cubit;
}

// A null cubit gives an empty list rather than a list holding a null machine.
std::vector<std::shared_ptr<StateMachineBase>> machinesOf(const std::shared_ptr<AlarmCubit> &cubit)
{
    if (!cubit)
        return {};
    return {cubit};
}

} // namespace

namespace {

// The route of the source of the alarm that rang, taken from the bridge; none for a personal
// alarm or when nothing waits.
QCoro::Task<std::optional<QString>> pendingAlarmSourceRoute(std::shared_ptr<AlarmPlatformBridge> bridge)
{
    if (!bridge)
        co_return std::nullopt;
    // The bridge was taken by value, so the coroutine frame keeps it alive until this wait ends.
    QCoro::Task<std::optional<AlarmSourceDestination>> consumed = bridge->consumePendingSourceOpen();
    const std::optional<AlarmSourceDestination> source = co_await consumed;
    if (!source)
        co_return std::nullopt;
    switch (source->sourceType) {
    case AlarmSourceType::personal:
        break;
    case AlarmSourceType::task:
        co_return AppRoutes::taskDetails(source->sourceId);
    case AlarmSourceType::habit:
        co_return AppRoutes::habitDetails(source->sourceId);
    // Medication alarms share one fixed route and leave the source id unused, unlike tasks and
    // habits, whose id goes into the route.
    case AlarmSourceType::medication:
        co_return u"/life/medications"_s;
    }
    co_return std::nullopt;
}

} // namespace

void registerAlarmsPages(ServiceLocator &container, PageRegistry &registry)
{
    // The page of what a rung alarm belongs to opens once the account's shell is ready.
    ServiceLocator *source = &container;
    // The bridge is looked up when the hook runs, not at registration, so one registered later is
    // still found.
    AccountHooks::of(container)->add({
        .featureId = u"alarms"_s,
        .pendingRoute = [source] { return pendingAlarmSourceRoute(source->tryGet<AlarmPlatformBridge>()); },
    });
    ServiceLocator *c = &container;
    const PageRegistry *r = &registry;
    registry.registerPage<AlarmsPageInputs>(AppRouteKind::alarms, [c](const AlarmsPageInputs &inputs) -> QWidget * {
        // The cubit is required: without a bridge loadingCubit gives null and no page is made. The
        // two services below may be null.
        if (!inputs.alarms)
            return nullptr;
        return new AlarmsPage(inputs.alarms, registeredOrNull<WindowLifecycle>(*c),
                              registeredOrNull<PermissionService>(*c));
    });
    registry.registerPage<AlarmEditorPageInputs>(AppRouteKind::alarmCreate,
                                                 [c](const AlarmEditorPageInputs &inputs) -> QWidget * {
                                                     if (!inputs.alarms)
                                                         return nullptr;
                                                     AlarmEditorPage::Inputs editor;
                                                     editor.cubit = inputs.alarms;
                                                     editor.alarm = inputs.alarm;
                                                     editor.prefill = inputs.prefill;
                                                     editor.permissions = registeredOrNull<PermissionService>(*c);
                                                     return new AlarmEditorPage(std::move(editor));
                                                 });
    registry.registerRoute(AppRouteKind::alarms, [c, r](const PageRequest &request) {
        AlarmsPageInputs inputs{request.context, loadingCubit(*c)};
        // The page and machinesOf must get the same cubit. A second loadingCubit call here would
        // show one machine and close another.
        QWidget *page =
            closingWithPage(r->pageOr(AppRouteKind::alarms, inputs, request.path), machinesOf(inputs.alarms));
        return r->wrapInGuide(page, FeatureGuideRequest{u"alarms"_s, request.context.userKey, true});
    });
    registry.registerRoute(AppRouteKind::alarmCreate, [c, r](const PageRequest &request) {
        AlarmEditorPageInputs inputs{request.context, std::nullopt, loadingCubit(*c), std::nullopt};
        // The pointer is null when the arguments carry no prefill, and the field then stays empty.
        if (const auto *prefill = routeArgument<AlarmEditorPrefill>(request.arguments))
            inputs.prefill = *prefill;
        return closingWithPage(r->pageOr(AppRouteKind::alarmCreate, inputs, request.path), machinesOf(inputs.alarms));
    });
    // Quick add's "آلارم جدید", shown while alarms are shown in quick add: on wide windows the
    // editor with its own machine in the editor surface (at most 780 wide).
    QuickAddEntries::of(container)->add({
        .group = QuickAddGroup::more,
        .id = u"alarm"_s,
        .label = u"آلارم جدید"_s,
        .subtitle = u"یک بیدارباش یا یادآور مهم بساز"_s,
        .icon = u"alarm_rounded"_s,
        .featureId = u"alarms"_s,
        .run =
            [c, r](const QuickAddContext &context) {
                // Copied because the builder below captures it and may run after this callback's
                // context reference has ended.
                const PageContext page = context.page;
                context.openEditor(
                    {780, RouteConstants::alarmCreate.toString(), [c, r, page]() -> QWidget * {
                         // Made inside the builder, so the machine and its load start only when
                         // the editor is built.
                         AlarmEditorPageInputs inputs{page, std::nullopt, loadingCubit(*c), std::nullopt};
                         QWidget *editor = r->build(AppRouteKind::alarmCreate, std::any(inputs));
                         // The editor builder returns null when there is no cubit, so a null
                         // result is passed on before closingWithPage is reached.
                         if (!editor)
                             return nullptr;
                         return closingWithPage(editor, machinesOf(inputs.alarms));
                     }});
            },
        .order = 30,
    });
}

} // namespace vevuvi
