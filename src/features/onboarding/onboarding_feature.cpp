#include "features/onboarding/onboarding_feature.h"

#include "di/service_locator.h"
#include "features/onboarding/data/empty_onboarding_repository.h"

namespace vevuvi {

void registerOnboardingFeature(ServiceLocator &container)
{
    if (container.isRegistered<OnboardingRepository>())
        return;
    container.registerLazySingleton<OnboardingRepository>(
        [] { return std::make_shared<EmptyOnboardingRepository>(); });
}

} // namespace vevuvi
