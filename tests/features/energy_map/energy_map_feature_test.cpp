// The energy map's registration over a real store.
#include "features/energy_map/energy_map_feature.h"

#include "core/database/app_database.h"
#include "core/di/service_locator.h"
#include "core/events/event_bus.h"
#include "core/events/event_dispatcher.h"
#include "features/energy_map/domain/repositories/energy_repository.h"
#include "features/energy_map/domain/save_energy_profile.h"
#include "features/energy_map/presentation/energy_bloc.h"

#include "support/event_pump.h"
#include "support/fake_uuid_service.h"
#include "support/store_scope_fixture.h"

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Fills the container with the services that the feature is registered on top of: store, clock,
// ids and event dispatcher. They have to be there before a test resolves anything of the feature.
class EnergyMapFeatureTest : public testing::StoreScopeFixture {
protected:
    void SetUp() override
    {
        initialize();
        container.registerSingleton<AppDatabase>(database);
        container.registerSingleton<ClockService>(clock);
        container.registerSingleton<UuidService>(std::make_shared<testing::FakeUuidService>());
        container.registerSingleton<EventDispatcher>(std::make_shared<EventDispatcher>(std::make_shared<EventBus>()));
    }
    // Lets go of the registered objects while the base fixture's own members are still alive.
    void TearDown() override { container.reset(); }

    ServiceLocator container;
};

TEST_F(EnergyMapFeatureTest, RegistersOnceAndTheProfileSaveStoresForReal)
{
    registerEnergyMapFeature(container);
    // The second call must leave the first registration in place and not fail on the types already
    // known.
    registerEnergyMapFeature(container);
    EXPECT_TRUE(container.isRegistered<EnergyBloc>());
    // Two lookups give the same pointer, so the use case is shared and not built anew for each
    // caller.
    EXPECT_EQ(container.get<SaveEnergyProfile>(), container.get<SaveEnergyProfile>());
    testing::waitFor(container.get<SaveEnergyProfile>()->call(7, {}, Chronotype::nightOwl, u"u1"_s));
    // Reads back through the repository and not from the result of the save, which proves that the
    // profile reached the store. Dereferencing the optional relies on the save above having
    // worked.
    EXPECT_EQ(container.get<EnergyRepository>()->getProfile(u"u1"_s)->baselineEnergy(), 7);
}

} // namespace
} // namespace vevuvi
