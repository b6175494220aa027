#pragma once

#include "core/guides/app_guide_types.h"
#include "core/shared/broadcast.h"

namespace vevuvi {

// Asks the guide hosts of the program to offer or replay tours. Delivery is synchronous,
// inside the sender's call, to the listeners present then; a request nobody hears is lost.
class AppGuideCommandBus {
public:
    AppGuideCommandBus() = delete;

    static void replayMainTour();
    static void replayGuide(const QString &guideId);
    static void offerGuide(const QString &guideId);

    static Broadcast<AppGuideCommand> &stream();
    static Broadcast<AppGuideFeatureRequest> &featureStream();
};

} // namespace vevuvi
