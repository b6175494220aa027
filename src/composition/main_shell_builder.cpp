/*
 * Gathers what the main shell needs from the container and the page context into one inputs
 * object, then constructs the shell from it. Live values are passed as closures that read the
 * settings and feature machines when called, so the shell sees current state and not a copy from
 * build time. Quick add is built later, by a factory closure that receives the shell, since it
 * needs the shell as its parent.
 */
#include "composition/main_shell_builder.h"

#include "app/router/main_navigation_shell.h"
#include "app/router/shell_quick_add.h"
#include "core/database/app_database.h"
#include "core/di/service_locator.h"
#include "core/shared/clock_service.h"
#include "core/shared/spawn.h"
#include "core/shared/timer_source.h"
#include "core/shell_contracts/navigation_service.h"
#include "core/shell_contracts/page_registry.h"
#include "core/shell_contracts/route_constants.h"
#include "core/shell_contracts/route_wiring.h"
#include "core/shell_contracts/session_display_name.h"
#include "core/shell_contracts/shell_destinations.h"
#include "features/feature_manager/presentation/feature_manager_bloc.h"
#include "features/settings/presentation/settings_bloc.h"

#include <QPointer>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// The registry's switches as the shell's pages read them.
ShellFeatureSwitches switchesOf(const FeatureManagerState &state)
{
    ShellFeatureSwitches switches;
    for (const AppFeature &feature : state.features)
        switches.features.append({feature.id, feature.enabled, feature.showInToday, feature.showInQuickAdd,
                                  feature.showInLife, feature.pinnedInLife});
    return switches;
}

} // namespace

QWidget *buildMainNavigationShell(ServiceLocator &containerRef, const PageContext &context)
{
    // A pointer, so that the quick-add closure below can capture it by value. It does not own the
    // container, which must outlive the shell.
    ServiceLocator *container = &containerRef;
    MainNavigationShellInputs inputs;
    inputs.context = context;
    inputs.registry = PageRegistry::of(*container);
    inputs.timers = registeredOrNull<TimerSource>(*container);
    // The shell and quick add share this source, so a fallback is made here once when the
    // container has none.
    if (!inputs.timers)
        inputs.timers = std::make_shared<QtTimerSource>();
    // The guide store belongs to the database and is passed by address; without a database the
    // input keeps its default.
    if (container->isRegistered<AppDatabase>())
        inputs.guideStore = &container->get<AppDatabase>()->vorrel();
    const FeatureSheetPresenters presenters = FeatureSheetPresenters::of(*container);
    inputs.helpCenter = presenters.helpCenter;
    inputs.destinations = ShellDestinations::of(*container);
    std::shared_ptr<SettingsBloc> settingsBloc = scopedMachine<SettingsBloc>(context);
    std::shared_ptr<FeatureManagerBloc> features = scopedMachine<FeatureManagerBloc>(context);
    // The capture shares ownership of the machine, so it stays alive as long as the closure. With
    // no machine the switch list is empty.
    inputs.features = [features] { return features ? switchesOf(features->state()) : ShellFeatureSwitches{}; };
    // The sidebar and Today show the one display name, the settings record's first, and every
    // page follows the feature switches.
    inputs.watched = {settingsBloc, features};
    inputs.displayName = [settingsBloc, identity = context.session.identity] {
        return sessionDisplayName(settingsBloc ? settingsBloc->state().settings.displayName : QString(),
                                  identity ? identity() : SessionIdentity{});
    };
    // A separate copy, because inputs is moved into the shell at the end while this closure still
    // needs the source.
    std::shared_ptr<TimerSource> timers = inputs.timers;
    inputs.quickAdd = [container, presenters, timers, features](MainNavigationShell *shell) {
        ShellQuickAdd::Options options;
        options.shell = shell;
        options.context = shell->context();
        options.timers = timers;
        options.presenters = presenters;
        // A child of the shell: it goes with it.
        QPointer<ShellQuickAdd> quickAdd = new ShellQuickAdd(*container, std::move(options));
        ShellQuickAddActions actions;
        actions.openQuickAdd = [quickAdd, features] {
            if (quickAdd) {
                // The predicate works on a copy of the state, so the entries offered by one
                // opening follow the switches as they stood at that moment.
                const FeatureManagerState state = features ? features->state() : FeatureManagerState{};
                spawnReported(quickAdd->open([state](const QString &id) { return state.showInQuickAdd(id); }));
            }
        };
        // Without the feature's entry, the editor's route.
        const std::shared_ptr<NavigationService> navigation = shell->context().navigation;
        const auto create = [quickAdd, navigation](QString entryId, QString path) {
            return [quickAdd, navigation, entryId, path] {
                // The entry is tried first: if run("task") returns false, the taskCreate route is
                // pushed instead. Once the shell has gone, the QPointer is null and neither
                // happens.
                if (quickAdd && !quickAdd->run(entryId) && navigation)
                    spawnBestEffort(navigation->pushNamed(path));
            };
        };
        actions.openTaskCreate = create(u"task"_s, RouteConstants::taskCreate.toString());
        actions.openHabitCreate = create(u"habit"_s, RouteConstants::habitCreate.toString());
        return actions;
    };
    return new MainNavigationShell(std::move(inputs));
}

} // namespace vevuvi
