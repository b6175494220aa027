#include "features/product_intro/product_intro_feature.h"

#include "di/service_locator.h"

#include <memory>

namespace vevuvi {

namespace {
struct ProductIntroFeatureRegistered {};
} // namespace

void registerProductIntroFeature(ServiceLocator &container)
{
    if (container.isRegistered<ProductIntroFeatureRegistered>())
        return;
    container.registerSingleton(std::make_shared<ProductIntroFeatureRegistered>());
}

} // namespace vevuvi
