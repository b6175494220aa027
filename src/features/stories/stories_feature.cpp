#include "features/stories/stories_feature.h"

#include "core/di/service_locator.h"

#include <memory>

namespace vevuvi {

namespace {
struct StoriesFeatureRegistered {};
} // namespace

void registerStoriesFeature(ServiceLocator &container)
{
    if (container.isRegistered<StoriesFeatureRegistered>())
        return;
    container.registerSingleton(std::make_shared<StoriesFeatureRegistered>());
}

} // namespace vevuvi
