#include "features/education/education_feature.h"

#include "di/service_locator.h"
#include "features/education/presentation/education_bloc_port.h"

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
    // Until the screens exist: machines that ignore what they are sent.
    container.registerFactory<EducationBlocPort>([] { return std::make_shared<SilentMachine<EducationBlocPort>>(); });
}

} // namespace vevuvi
