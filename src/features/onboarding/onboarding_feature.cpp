#include "features/onboarding/onboarding_feature.h"

#include "core/database/app_database.h"
#include "core/shared/clock_service.h"
#include "di/service_locator.h"
#include "features/onboarding/data/datasources/onboarding_local_data_source.h"
#include "features/onboarding/data/repositories/onboarding_repository_impl.h"
#include "features/onboarding/presentation/onboarding_bloc_port.h"

namespace vevuvi {

void registerOnboardingFeature(ServiceLocator &container)
{
    if (container.isRegistered<OnboardingBlocPort>())
        return;
    ServiceLocator *c = &container;
    c->registerLazySingleton<OnboardingLocalDataSource>(
        [c] { return std::make_shared<VorrelOnboardingLocalDataSource>(c->get<AppDatabase>()); });
    c->registerLazySingleton<OnboardingRemoteDataSource>(
        [] { return std::make_shared<DisabledOnboardingRemoteDataSource>(); });
    c->registerLazySingleton<OnboardingRepository>([c] {
        return std::make_shared<OnboardingRepositoryImpl>(c->get<OnboardingLocalDataSource>(), c->get<ClockService>());
    });
    // A stand-in machine: it keeps its first state and ignores what it is sent.
    c->registerFactory<OnboardingBlocPort>([] { return std::make_shared<SilentMachine<OnboardingBlocPort>>(); });
}

} // namespace vevuvi
