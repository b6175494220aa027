/*
 * Carries tour requests over two process-wide channels: one for the main tour, one for guides
 * named by id, where the kind tells an offer from a replay.
 */
#include "core/guides/app_guide_command_bus.h"

namespace vevuvi {

Broadcast<AppGuideCommand> &AppGuideCommandBus::stream()
{
    // A function-local static is built on first use, so senders and listeners share one channel
    // whatever the start-up order.
    static Broadcast<AppGuideCommand> commands(BroadcastDelivery::sync);
    return commands;
}

Broadcast<AppGuideFeatureRequest> &AppGuideCommandBus::featureStream()
{
    static Broadcast<AppGuideFeatureRequest> requests(BroadcastDelivery::sync);
    return requests;
}

void AppGuideCommandBus::replayMainTour()
{
    stream().add(AppGuideCommand::replayMainTour);
}

void AppGuideCommandBus::replayGuide(const QString &guideId)
{
    featureStream().add(AppGuideFeatureRequest{AppGuideFeatureRequestKind::replay, guideId});
}

void AppGuideCommandBus::offerGuide(const QString &guideId)
{
    featureStream().add(AppGuideFeatureRequest{AppGuideFeatureRequestKind::offer, guideId});
}

} // namespace vevuvi
