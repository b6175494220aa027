#include "features/medications/medications_feature.h"

#include "core/di/service_locator.h"
#include "features/medications/data/empty_medication_services.h"
#include "features/medications/presentation/medications_cubit_port.h"

#include <memory>

namespace vevuvi {

namespace {
struct MedicationsFeatureRegistered {};
} // namespace

void registerMedicationsFeature(ServiceLocator &container)
{
    if (container.isRegistered<MedicationsFeatureRegistered>())
        return;
    container.registerSingleton(std::make_shared<MedicationsFeatureRegistered>());
    container.registerLazySingleton<MedicationRepository>([] { return std::make_shared<EmptyMedicationRepository>(); });
    container.registerLazySingleton<MedicationReminderCoordinator>(
        [] { return std::make_shared<IdleMedicationReminderCoordinator>(); });
    // Stand-in machines: they keep their first state and ignore what they are sent.
    container.registerFactory<MedicationsCubitPort>(
        [] { return std::make_shared<SilentCubit<MedicationsCubitPort>>(); });
}

} // namespace vevuvi
