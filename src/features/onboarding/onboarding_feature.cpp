#include "features/onboarding/onboarding_feature.h"

#include "di/service_locator.h"
#include "features/onboarding/data/empty_onboarding_repository.h"
#include "features/onboarding/presentation/onboarding_bloc_port.h"

namespace vevuvi {

void registerOnboardingFeature(ServiceLocator &container)
{
    if (container.isRegistered<OnboardingRepository>())
        return;
    container.registerLazySingleton<OnboardingRepository>([] { return std::make_shared<EmptyOnboardingRepository>(); });
    // Until the onboarding screens exist: a machine that ignores what it is sent.
    container.registerFactory<OnboardingBlocPort>([] { return std::make_shared<SilentMachine<OnboardingBlocPort>>(); });
}

} // namespace vevuvi
