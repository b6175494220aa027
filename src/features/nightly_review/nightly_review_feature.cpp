#include "features/nightly_review/nightly_review_feature.h"

#include "core/di/service_locator.h"

#include <memory>

namespace vevuvi {

namespace {
struct NightlyReviewFeatureRegistered {};
} // namespace

void registerNightlyReviewFeature(ServiceLocator &container)
{
    if (container.isRegistered<NightlyReviewFeatureRegistered>())
        return;
    container.registerSingleton(std::make_shared<NightlyReviewFeatureRegistered>());
}

} // namespace vevuvi
