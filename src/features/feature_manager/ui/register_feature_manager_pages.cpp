/*
 * Wires the feature management screens into the app: a quick-add presenter, the features settings
 * page, and the Life hub as a shell destination. Registration creates the presenter at most; the
 * stored lambdas build or refresh pages later, from the inputs handed to them. The hub's builder
 * and updater share one helper, so a new page and a refreshed one get their inputs the same way.
 */
#include "features/feature_manager/ui/register_feature_manager_pages.h"

#include "core/di/service_locator.h"
#include "core/shell_contracts/page_inputs.h"
#include "core/shell_contracts/page_registry.h"
#include "core/shell_contracts/route_wiring.h"
#include "core/shell_contracts/shell_destinations.h"
#include "features/feature_manager/presentation/feature_manager_bloc.h"
#include "features/feature_manager/ui/feature_manager_page_inputs.h"
#include "features/feature_manager/ui/pages/feature_management_page.h"
#include "features/feature_manager/ui/sheets/feature_quick_add_sheet.h"

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

QString flag(bool on)
{
    return on ? u"1"_s : u"0"_s;
}

// The hub's inputs: the scope's feature list and the shell's openers.
LifeHubPageInputs lifeHubInputs(const ShellDestinationInputs &shell)
{
    LifeHubPageInputs inputs;
    inputs.context = shell.context;
    // Without a machine in the scope the feature list keeps its default, and the hub still gets
    // its other inputs.
    if (std::shared_ptr<FeatureManagerBloc> features = scopedMachine<FeatureManagerBloc>(shell.context))
        inputs.features = features->state().features;
    if (shell.context.navigation)
        inputs.open = RouteMoves{shell.context.navigation}.openPath();
    inputs.openAccountSettings = shell.openAccountSettings;
    return inputs;
}

} // namespace

void registerFeatureManagerPages(ServiceLocator &container, PageRegistry &registry)
{
    // A presenter registered earlier is kept.
    if (!container.isRegistered<FeatureQuickAddPresenter>())
        container.registerSingleton<FeatureQuickAddPresenter>(std::make_shared<FeatureQuickAddSheetPresenter>());
    // The page renders the account shell's machine.
    registry.registerPage<SimplePageInputs>(AppRouteKind::settingsFeatures, [](const SimplePageInputs &inputs) {
        // A null scope gives a null machine, and the page is still built with it.
        std::shared_ptr<FeatureManagerBloc> bloc =
            inputs.context.scope ? inputs.context.scope->get<FeatureManagerBloc>() : nullptr;
        return static_cast<QWidget *>(new FeatureManagementPage(std::move(bloc)));
    });
    registerLifeDestination(container, registry);
}

void registerLifeDestination(ServiceLocator &container, PageRegistry &registry)
{
    // The builder runs long after this function returns, so the registry must outlive the stored
    // destination.
    const PageRegistry *r = &registry;
    // The Life hub on the scope's feature list, built again when a switch or placement changes.
    ShellDestinations::of(container)->add(
        ShellDestination{u"life"_s,
                         [r](const ShellDestinationInputs &shell) -> QWidget * {
                             QWidget *page = r->buildShellDestination(u"life"_s, std::any(lifeHubInputs(shell)));
                             // A null page from the registry is replaced by a placeholder for the
                             // route.
                             return page ? page : PageRegistry::placeholder(u"/life"_s);
                         },
                         [](const ShellDestinationInputs &shell) {
                             QString signature;
                             for (const ShellFeatureSwitch &feature : shell.features.features) {
                                 // The flags keep a fixed order, so one changed switch changes the
                                 // text. A feature "x" that is enabled and shown in Today and
                                 // Life, but neither in quick add nor pinned, adds "x:11010;".
                                 // Reordering the features changes the text too.
                                 signature += feature.id + u':' + flag(feature.enabled) + flag(feature.showInToday)
                                              + flag(feature.showInQuickAdd) + flag(feature.showInLife)
                                              + flag(feature.pinnedInLife) + u';';
                             }
                             return signature;
                         },
                         // The hub keeps its widgets (an expanded panel, the scroll position) and takes the new list.
                         [](QWidget *page, const ShellDestinationInputs &shell) {
                             // A page that does not implement the target interface is left
                             // untouched, and false reports that.
                             auto *hub = dynamic_cast<LifeHubInputsTarget *>(page);
                             if (!hub)
                                 return false;
                             hub->setInputs(lifeHubInputs(shell));
                             return true;
                         },
                         u"life"_s});
}

} // namespace vevuvi
