/*
 * Two registration functions put the feature's entries into lists found through the container.
 * Both get their SampleService from serviceOf, so hooks, quick-add, Today and focus callbacks all
 * write into one list of calls, in the order they ran. The steps of the account scope go to
 * SampleMachine's state instead. The page built for the route is given that machine through
 * scopedMachine, which is why the machine's factory and scope entry belong to
 * registerSampleFeature.
 */
#include "support/sample_feature/sample_feature.h"

#include "core/di/service_locator.h"
#include "core/shell_contracts/account_hooks.h"
#include "core/shell_contracts/page_registry.h"
#include "core/shell_contracts/page_request.h"
#include "core/shell_contracts/quick_add_entries.h"
#include "core/shell_contracts/route_constants.h"
#include "core/shell_contracts/route_wiring.h"
#include "core/shell_contracts/scoped_machines.h"
#include "core/shell_contracts/today_sections.h"
#include "features/focus_timer/presentation/focus_follow_ups.h"

using namespace Qt::StringLiterals;

namespace vevuvi::testing {

namespace {

// Whichever registration runs first makes the service and the other finds it. A service registered
// earlier, by a test for instance, is kept.
std::shared_ptr<SampleService> serviceOf(ServiceLocator &container)
{
    if (!container.isRegistered<SampleService>())
        container.registerSingleton(std::make_shared<SampleService>());
    return container.get<SampleService>();
}

// The body never suspends and a QCoro task starts at once, so the note is written by the time the
// call returns. The service is taken by value, so the coroutine holds its own share of it.
QCoro::Task<void> noted(std::shared_ptr<SampleService> service, QString call)
{
    service->note(call);
    co_return;
}

} // namespace

QString samplePath()
{
    return RouteConstants::nightlyReviewHistory.toString();
}

SamplePage::SamplePage(SimplePageInputs inputs, std::shared_ptr<SampleMachine> machine, QWidget *parent)
    : QWidget(parent), _inputs(std::move(inputs)), _machine(std::move(machine))
{
    setObjectName(u"sample-page"_s);
}

void registerSampleFeature(ServiceLocator &container)
{
    const std::shared_ptr<SampleService> service = serviceOf(container);
    if (!container.isRegistered<SampleMachine>())
        container.registerFactory<SampleMachine>([] { return std::make_shared<SampleMachine>(); });
    // Each callback adds one text to the machine's state: a start without an active account gives
    // "start:none", a sync of u1 gives "synced:u1".
    ScopedMachines::of(container)->add<SampleMachine>({
        .start =
            [](SampleMachine &machine, const AccountScope &scope) {
                machine.note(scope.hasActiveAccount() ? u"start:active"_s : u"start:none"_s);
            },
        .synced = [](SampleMachine &machine, const QString &userId) { machine.note(u"synced:"_s + userId); },
        .resumed = [](SampleMachine &machine) { machine.note(u"resumed"_s); },
        .switchedBy = sampleFeatureId.toString(),
        .switched = [](SampleMachine &machine,
                       bool enabled) { machine.note(enabled ? u"switched:on"_s : u"switched:off"_s); },
    });
    // The hooks share the service by pointer, so they work after this function returns. A shell
    // start without a user is noted as "shell-started:guest".
    AccountHooks::of(container)->add({
        .featureId = sampleFeatureId.toString(),
        .activate = [service](QString userId) { return noted(service, u"activate:"_s + userId); },
        .activateSynced = [service](QString userId) { return noted(service, u"activate-synced:"_s + userId); },
        .deactivate = [service] { return noted(service, u"deactivate"_s); },
        .shellStarted =
            [service](std::optional<QString> userId) {
                return noted(service, u"shell-started:"_s + userId.value_or(u"guest"_s));
            },
        .resumed = [service](QString userId) { return noted(service, u"resumed:"_s + userId); },
    });
}

void registerSamplePages(ServiceLocator &container, PageRegistry &registry)
{
    const std::shared_ptr<SampleService> service = serviceOf(container);
    const PageRegistry *r = &registry;
    // The handler keeps a plain pointer to the registry, which must be alive when a request comes.
    // The page is looked up at that moment, so it can be registered after the route.
    registry.registerRoute(sampleRouteKind, [r](const PageRequest &request) {
        return r->pageOr(sampleRouteKind, SimplePageInputs{request.context, request.path, {}}, request.path);
    });
    registry.registerPage<SimplePageInputs>(sampleRouteKind, [](const SimplePageInputs &inputs) -> QWidget * {
        // The page has no parent here; whoever asked for it has to give it one or delete it.
        return new SamplePage(inputs, scopedMachine<SampleMachine>(inputs.context));
    });

    // Notes the call, then opens the feature's page.
    QuickAddEntries::of(container)->add({
        .group = QuickAddGroup::more,
        .id = sampleFeatureId.toString(),
        .label = u"نمونه"_s,
        .subtitle = u"یک نمونه بساز"_s,
        .icon = u"add_rounded"_s,
        .featureId = sampleFeatureId.toString(),
        .run =
            [service](const QuickAddContext &context) {
                // Noted before the check on `push`, so a context that cannot open pages still
                // leaves a trace.
                service->note(u"quick-add:"_s + context.page.userKey);
                if (context.push)
                    context.push(samplePath());
            },
        .order = 90,
    });

    // A card beside the day's actions.
    TodaySections::of(container)->add({
        .featureId = sampleFeatureId.toString(),
        .order = 90,
        .slot = TodaySlot::beside,
        .id = sampleTodayCardId.toString(),
        .start = [service](const TodayContext &today) -> std::shared_ptr<void> {
            // The note is all a start does; null says there is nothing to keep alive.
            service->note(u"today-start:"_s + today.userId);
            return nullptr;
        },
        .build = [](const TodayContext &) -> QWidget * { return new QWidget; },
    });

    // Entered under the focus source type; a session with id s1 is noted as "follow-up:s1".
    FocusFollowUps::of(container)->add(sampleFocusSourceType.toString(), [service](QWidget *, FocusSession session) {
        return noted(service, u"follow-up:"_s + session.id);
    });
}

} // namespace vevuvi::testing
