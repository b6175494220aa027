#include "features/home_widgets/ui/register_home_widgets_pages.h"

#include "core/di/service_locator.h"
#include "core/shell_contracts/page_registry.h"
#include "core/shell_contracts/route_wiring.h"
#include "features/feature_manager/domain/repositories/feature_repository.h"
#include "features/home_widgets/data/home_widget_device_settings.h"
#include "features/home_widgets/data/home_widget_gallery_preferences.h"
#include "features/home_widgets/domain/home_widget_coordinator.h"
#include "features/home_widgets/ui/home_widget_gallery_page.h"

namespace vevuvi {

void registerHomeWidgetsPages(ServiceLocator &container, PageRegistry &registry)
{
    ServiceLocator *c = &container;
    registry.registerRoute(AppRouteKind::settingsWidgets, [c](const PageRequest &) -> QWidget * {
        HomeWidgetGalleryInputs inputs;
        inputs.preferences = registeredOrNull<HomeWidgetGalleryPreferences>(*c);
        inputs.settings = registeredOrNull<HomeWidgetDeviceSettings>(*c);
        if (std::shared_ptr<FeatureRepository> features = registeredOrNull<FeatureRepository>(*c)) {
            inputs.enabledFeatures = [features]() -> QCoro::Task<QStringList> {
                QStringList ids;
                auto reading = features->getFeatures();
                const QList<AppFeature> all = co_await std::move(reading);
                for (const AppFeature &feature : all) {
                    if (feature.enabled)
                        ids << feature.id;
                }
                co_return ids;
            };
        }
        if (std::shared_ptr<HomeWidgetCoordinator> widgets = registeredOrNull<HomeWidgetCoordinator>(*c))
            inputs.refreshNow = [widgets] { widgets->requestRefresh(true); };
        return new HomeWidgetGalleryPage(std::move(inputs));
    });
}

} // namespace vevuvi
