#include "features/education/education_feature.h"

#include "core/di/service_locator.h"
#include "features/education/data/education_setup_from_repository.h"
#include "features/education/data/empty_education_services.h"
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
    container.registerLazySingleton<EducationRepository>([] { return std::make_shared<EmptyEducationRepository>(); });
    container.registerLazySingleton<EducationReminderCoordinator>(
        [] { return std::make_shared<IdleEducationReminderCoordinator>(); });
    ServiceLocator *c = &container;
    container.registerLazySingleton<GetEducationSetup>(
        [c] { return std::make_shared<EducationSetupFromRepository>(c->get<EducationRepository>()); });
    // Stand-in machines: they keep their first state and ignore what they are sent.
    container.registerFactory<EducationBlocPort>([] { return std::make_shared<SilentMachine<EducationBlocPort>>(); });
}

} // namespace vevuvi
