/*
 * Builds the widget gallery page each time the settings widgets route is requested. Its inputs are
 * looked up per request, the feature state in the request's context and the rest in the container.
 * The container is captured by address, so it has to outlive the registered factory.
 */
#include "features/home_widgets/ui/register_home_widgets_pages.h"

#include "core/di/service_locator.h"
#include "core/shell_contracts/page_registry.h"
#include "core/shell_contracts/page_request.h"
#include "core/shell_contracts/route_wiring.h"
#include "features/feature_manager/presentation/feature_manager_bloc.h"
#include "features/home_widgets/data/home_widget_device_settings.h"
#include "features/home_widgets/data/home_widget_gallery_preferences.h"
#include "features/home_widgets/domain/home_widget_coordinator.h"
#include "features/home_widgets/ui/home_widget_gallery_page.h"

namespace vevuvi {

void registerHomeWidgetsPages(ServiceLocator &container, PageRegistry &registry)
{
    ServiceLocator *c = &container;
    registry.registerRoute(AppRouteKind::settingsWidgets, [c](const PageRequest &request) -> QWidget * {
        HomeWidgetGalleryInputs inputs;
        inputs.preferences = registeredOrNull<HomeWidgetGalleryPreferences>(*c);
        inputs.settings = registeredOrNull<HomeWidgetDeviceSettings>(*c);
        inputs.features = scopedMachine<FeatureManagerBloc>(request.context);
        // refreshNow is left unset when no coordinator is registered. Otherwise the lambda holds
        // its own shared_ptr, which keeps the coordinator alive for as long as the callback
        // exists.
        if (std::shared_ptr<HomeWidgetCoordinator> widgets = registeredOrNull<HomeWidgetCoordinator>(*c))
            inputs.refreshNow = [widgets] { widgets->requestRefresh(true); };
        return new HomeWidgetGalleryPage(std::move(inputs));
    });
}

} // namespace vevuvi
