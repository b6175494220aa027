#include "features/feature_manager/ui/register_feature_manager_pages.h"

#include "core/di/service_locator.h"
#include "core/shell_contracts/page_inputs.h"
#include "core/shell_contracts/page_registry.h"
#include "features/feature_manager/presentation/feature_manager_bloc.h"
#include "features/feature_manager/ui/pages/feature_management_page.h"
#include "features/feature_manager/ui/sheets/feature_quick_add_sheet.h"

namespace vevuvi {

void registerFeatureManagerPages(ServiceLocator &container, PageRegistry &registry)
{
    if (!container.isRegistered<FeatureQuickAddPresenter>())
        container.registerSingleton<FeatureQuickAddPresenter>(std::make_shared<FeatureQuickAddSheetPresenter>());
    // The page renders the account shell's machine.
    registry.registerPage<SimplePageInputs>(AppRouteKind::settingsFeatures, [](const SimplePageInputs &inputs) {
        std::shared_ptr<FeatureManagerBloc> bloc =
            inputs.context.scope ? inputs.context.scope->get<FeatureManagerBloc>() : nullptr;
        return static_cast<QWidget *>(new FeatureManagementPage(std::move(bloc)));
    });
}

} // namespace vevuvi
