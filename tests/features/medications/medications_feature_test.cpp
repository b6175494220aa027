// The medications registration: once, each service only when missing, one pill port.
#include "features/medications/medications_feature.h"

#include "core/di/service_locator.h"
#include "core/events/event_bus.h"
#include "core/events/event_dispatcher.h"
#include "features/medications/data/medication_cycle_sync_adapter.h"
#include "features/medications/domain/medication_factories.h"
#include "features/medications/domain/medication_schedule_resolver.h"
#include "medication_fakes.h"
#include "support/fake_clock.h"
#include "support/fake_uuid_service.h"

#include <gtest/gtest.h>

namespace vevuvi {
namespace {

// Registers the medications feature twice in a container already seeded with a clock, an id
// service and a repository, then judges the result by the registration count and by the pointers
// the container hands back.
TEST(MedicationsFeatureTest, RegistersOnce_KeepsWhatIsThere_OnePillPort)
{
    ServiceLocator container;
    container.registerSingleton<ClockService>(std::make_shared<testing::FakeClockService>());
    container.registerSingleton<UuidService>(std::make_shared<testing::FakeUuidService>());
    const auto own = std::make_shared<testing::MemoryMedications>();
    container.registerSingleton<MedicationRepository>(own);

    registerMedicationsFeature(container);
    const int registered = container.registrationCount();
    registerMedicationsFeature(container);
    EXPECT_EQ(container.registrationCount(), registered) << "the second call registers nothing";

    // Shared pointers compare by address, so this holds only if the container still returns the
    // very object seeded above, not another repository.
    EXPECT_EQ(container.get<MedicationRepository>(), own);
    const auto port = container.get<CycleMedicationSyncPort>();
    // The cast gives null for any other implementation, so this pins the concrete class behind the
    // port.
    EXPECT_NE(std::dynamic_pointer_cast<MedicationCycleSyncAdapter>(port), nullptr);
    EXPECT_EQ(container.get<CycleMedicationSyncPort>(), port);
    // Two lookups giving one address show a shared instance rather than a new factory per call.
    EXPECT_EQ(container.get<MedicationPlanFactory>(), container.get<MedicationPlanFactory>());
    EXPECT_NE(container.get<MedicationDoseLogFactory>(), nullptr);
    EXPECT_NE(container.get<MedicationScheduleResolver>(), nullptr);
    EXPECT_NE(container.get<MedicationReminderCoordinator>(), nullptr);
}

} // namespace
} // namespace vevuvi
