/*
 * Wraps a feature page in a guide host, directly or through a callback installed in the page
 * registry.
 */
#include "app/router/feature_guide_hosts.h"

#include "core/design_system/guide/app_guide_host.h"
#include "core/guides/app_guide_controller.h"

namespace vevuvi {

AppGuideHost *guidedFeatureRoute(QWidget *child, const FeatureGuideRequest &request,
                                 std::shared_ptr<TimerSource> timers, boxstore::VorrelInterface *store)
{
    AppGuideHostOptions options;
    options.offerMainTour = false;
    // Without the flag no first-visit guide is set, yet the guide stays among the handled ones.
    if (request.offerOnFirstVisit)
        options.firstVisitGuideId = request.guideId;
    options.handledGuideIds = {request.guideId};
    options.ownsController = true;
    options.timers = std::move(timers);
    auto *controller = new AppGuideController(request.userKey, store);
    return new AppGuideHost(controller, child, std::move(options));
}

// The callback holds a share of the timers but only a raw store pointer, so a given store must
// outlive it.
void installFeatureGuideHosts(PageRegistry &registry, std::shared_ptr<TimerSource> timers,
                              boxstore::VorrelInterface *store)
{
    registry.setGuideHost([timers, store](QWidget *child, const FeatureGuideRequest &request) -> QWidget * {
        return guidedFeatureRoute(child, request, timers, store);
    });
}

} // namespace vevuvi
