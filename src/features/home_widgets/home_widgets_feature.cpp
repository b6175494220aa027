/*
 * Wires the feature into the service container and keeps the table of action performers that other
 * features fill. Registration adds do-nothing defaults only where no coordinator or bridge is
 * registered yet. Offers go into one shared performers object, created by whichever call needs it
 * first, so features can make offers before or after the registration runs.
 */
#include "features/home_widgets/home_widgets_feature.h"

#include "core/di/service_locator.h"
#include "features/home_widgets/domain/home_widget_action_performer.h"
#include "features/home_widgets/domain/home_widget_coordinator.h"
#include "features/home_widgets/domain/home_widget_platform_bridge.h"

#include <memory>

namespace vevuvi {

namespace {
// Holds nothing; its presence in the container records that the registration has run.
struct HomeWidgetsFeatureRegistered {};
} // namespace

void registerHomeWidgetsFeature(ServiceLocator &container)
{
    if (container.isRegistered<HomeWidgetsFeatureRegistered>())
        return;
    // The snapshot's registration puts its own bridge first.
    if (!container.isRegistered<HomeWidgetCoordinator>())
        container.registerLazySingleton<HomeWidgetCoordinator>(
            [] { return std::make_shared<HomeWidgetCoordinator>(); });
    // As with the coordinator, a bridge registered earlier stays in place; the default is built
    // only when first asked for.
    if (!container.isRegistered<HomeWidgetPlatformBridge>())
        container.registerLazySingleton<HomeWidgetPlatformBridge>(
            [] { return std::make_shared<HomeWidgetPlatformBridge>(); });
    container.registerSingleton(std::make_shared<HomeWidgetsFeatureRegistered>());
}

std::shared_ptr<HomeWidgetActionPerformers> homeWidgetActionPerformers(ServiceLocator &container)
{
    // Readers and offering features must share one object, so it is created once and later calls
    // get the same one.
    if (!container.isRegistered<HomeWidgetActionPerformers>())
        container.registerSingleton(std::make_shared<HomeWidgetActionPerformers>());
    return container.get<HomeWidgetActionPerformers>();
}

void offerHomeWidgetActionPerformer(ServiceLocator &container, HomeWidgetActionOffer offer)
{
    // The action type is the key, so a type has one performer at a time.
    homeWidgetActionPerformers(container)->byType.insert(
        offer.type, HomeWidgetActionPerformers::Entry{
                        // Only the build function is moved out of the offer; the type, feature id
                        // and confirmation flag are still read from it here. The deferred
                        // performer holds the function, so offering builds nothing yet.
                        offer.featureId, std::make_shared<DeferredHomeWidgetActionPerformer>(std::move(offer.build)),
                        offer.needsConfirmation});
}

std::optional<QString> homeWidgetActionFeature(const QString &type)
{
    // The actions a widget link can carry, by the feature whose switch they follow.
    static const std::pair<const char16_t *, const char16_t *> known[] = {
        {u"complete_task", u"tasks"},
        {u"toggle_task", u"tasks"},
        {u"complete_habit", u"habits"},
        {u"add_water_250", u"water"},
        {u"pause_focus", u"focus"},
        {u"resume_focus", u"focus"},
        {u"toggle_medication", u"medications"},
        {u"toggle_travel_checklist", u"travel"},
    };
    // The whole type must match, case included: "resume_focus" gives "focus", while "Resume_focus"
    // gives none.
    for (const auto &[action, feature] : known) {
        if (type == QStringView(action))
            return QString::fromUtf16(feature);
    }
    return std::nullopt;
}

} // namespace vevuvi
