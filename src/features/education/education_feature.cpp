#include "features/education/education_feature.h"

#include "di/service_locator.h"

#include <memory>

namespace vevuvi {

namespace {
struct EducationFeatureRegistered {};
} // namespace

void registerEducationFeature(ServiceLocator &container)
{
    if (container.isRegistered<EducationFeatureRegistered>())
        return;
    container.registerSingleton(std::make_shared<EducationFeatureRegistered>());
}

} // namespace vevuvi
