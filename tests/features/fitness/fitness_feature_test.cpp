// The feature's registration: each entry once, one brought early kept beside the rest, the
// machines fresh on each request and the use cases over the one repository.
#include "features/fitness/fitness_feature.h"

#include "core/di/service_locator.h"
#include "features/fitness/domain/fitness_export_port.h"
#include "features/fitness/domain/fitness_routine.h"
#include "features/fitness/domain/services/fitness_data_integrity_service.h"
#include "features/fitness/domain/step_counter_port.h"
#include "features/fitness/domain/usecases/ensure_default_exercises.h"
#include "features/fitness/domain/usecases/export_fitness_data.h"
#include "features/fitness/domain/usecases/get_activities.h"
#include "features/fitness/domain/usecases/save_routine.h"
#include "features/fitness/presentation/fitness_activity_bloc.h"
#include "features/fitness/presentation/fitness_history_bloc.h"
#include "features/fitness/presentation/fitness_machine_ports.h"
#include "features/fitness/presentation/fitness_routine_bloc.h"
#include "features/fitness/presentation/fitness_settings_bloc.h"
#include "features/fitness/presentation/fitness_steps_bloc.h"
#include "features/fitness/presentation/fitness_workout_bloc.h"
#include "support/fake_clock.h"
#include "support/fake_uuid_service.h"
#include "support/fitness_repository_stub.h"

#include <gtest/gtest.h>

namespace vevuvi {
namespace {

// Fills a service locator through registerFitnessFeature and checks what comes out of it. Each
// test starts from a new container that already holds a fake clock and a fake id service, adds a
// repository stub itself and then registers the feature. Entries are looked up by type, and
// comparing the returned pointers tells a kept or shared object from one made per request.
class FitnessFeatureTest : public ::testing::Test {
protected:
    FitnessFeatureTest()
    {
        container.registerSingleton<ClockService>(std::make_shared<testing::FakeClockService>());
        container.registerSingleton<UuidService>(std::make_shared<testing::FakeUuidService>());
    }

    ServiceLocator container;
};

TEST_F(FitnessFeatureTest, ARepositoryBroughtEarlyIsKept_AndEveryOtherEntryStillRegistered)
{
    const auto early = std::make_shared<testing::FitnessRepositoryStub>();
    // Goes in before the feature, so the pointer comparison below can tell whether this same
    // object survived.
    container.registerSingleton<FitnessRepository>(early);
    registerFitnessFeature(container);
    // A repeated registration has to be harmless: it must not fail on entries that exist, nor
    // replace the early repository.
    registerFitnessFeature(container);
    EXPECT_EQ(container.get<FitnessRepository>(), early);
    // isRegistered only asks for the entry. The use cases further down are fetched, so whatever
    // they are built from has to resolve too.
    EXPECT_TRUE(container.isRegistered<FitnessDataIntegrityService>());
    EXPECT_TRUE(container.isRegistered<FitnessExportPort>());
    EXPECT_TRUE(container.isRegistered<RoutineScheduleResolver>());
    EXPECT_TRUE(container.isRegistered<StepCounterPort>());
    EXPECT_NE(container.get<GetActivities>(), nullptr);
    EXPECT_NE(container.get<SaveRoutine>(), nullptr);
    EXPECT_NE(container.get<EnsureDefaultExercises>(), nullptr);
    EXPECT_NE(container.get<ExportFitnessData>(), nullptr);
}

TEST_F(FitnessFeatureTest, MachinesAreFreshOnEachRequest_ServicesShared)
{
    container.registerSingleton<FitnessRepository>(std::make_shared<testing::FitnessRepositoryStub>());
    registerFitnessFeature(container);
    // Both results live until the comparison ends, so a second machine cannot reuse the address of
    // a freed first one and pass for shared.
    EXPECT_NE(container.get<FitnessActivityBloc>(), container.get<FitnessActivityBloc>());
    EXPECT_NE(container.get<FitnessHistoryBloc>(), container.get<FitnessHistoryBloc>());
    EXPECT_NE(container.get<FitnessStepsBloc>(), container.get<FitnessStepsBloc>());
    EXPECT_NE(container.get<FitnessWorkoutBloc>(), container.get<FitnessWorkoutBloc>());
    EXPECT_NE(container.get<FitnessRoutineBloc>(), container.get<FitnessRoutineBloc>());
    EXPECT_NE(container.get<FitnessSettingsBloc>(), container.get<FitnessSettingsBloc>());
    // The opposite case: two requests must give the same pointer, here for the catalog and for one
    // use case.
    EXPECT_EQ(container.get<DefaultExerciseCatalog>(), container.get<DefaultExerciseCatalog>());
    EXPECT_EQ(container.get<GetActivities>(), container.get<GetActivities>());
}

} // namespace
} // namespace vevuvi
