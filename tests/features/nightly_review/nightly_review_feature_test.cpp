// The nightly review's registration: its services over a real store, one machine per shell.
#include "features/nightly_review/nightly_review_feature.h"

#include "core/di/service_locator.h"
#include "core/shell_contracts/scoped_machines.h"
#include "features/nightly_review/nightly_review_fixture.h"
#include "features/nightly_review/presentation/nightly_review_bloc.h"
#include "features/tasks/domain/repositories/task_repository.h"

#include "support/event_pump.h"
#include "support/fake_uuid_service.h"

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Hands the container the services the feature needs from outside, each under its base type, so
// that the feature builds its own review services on the fixture's store.
class NightlyReviewFeatureTest : public testing::NightlyReviewStoreFixture {
protected:
    void SetUp() override
    {
        // Has to run first, because it creates the task repository that is registered below.
        NightlyReviewStoreFixture::SetUp();
        container.registerSingleton<AppDatabase>(database);
        container.registerSingleton<ClockService>(clock);
        container.registerSingleton<UuidService>(std::make_shared<testing::FakeUuidService>());
        container.registerSingleton<EventDispatcher>(dispatcher);
        container.registerSingleton<TaskRepository>(tasks);
    }
    void TearDown() override { container.reset(); }

    ServiceLocator container;
};

// Registering twice must have the effect of registering once. The repository is shared by all who
// ask, while each request for the machine gives a new one, so that two shells never edit the same
// state.
TEST_F(NightlyReviewFeatureTest, RegistersOnceAndEachShellGetsItsOwnMachine)
{
    registerNightlyReviewFeature(container);
    registerNightlyReviewFeature(container);
    const auto first = container.get<NightlyReviewBloc>();
    const auto second = container.get<NightlyReviewBloc>();
    EXPECT_NE(first, second);
    EXPECT_EQ(container.get<NightlyReviewRepository>(), container.get<NightlyReviewRepository>());
    // The list of scoped machines would hold two entries for this type if the second registration
    // had added its own.
    EXPECT_EQ(std::count_if(ScopedMachines::of(container)->entries().begin(),
                            ScopedMachines::of(container)->entries().end(),
                            [](const auto &entry) { return entry.type == typeid(NightlyReviewBloc); }),
              1);

    store(testing::reviewTaskFields(u"a"_s));
    // No date is given, so the machine takes the day from the registered clock. That is the day
    // the stored task is planned for.
    first->add(NightlyReviewStarted{u"u1"_s, std::nullopt});
    // Added without waiting for the start to finish. Events are handled in the order they were
    // added, so the submission finds the day already loaded.
    first->add(NightlyReviewSubmitRequested{});
    ASSERT_TRUE(testing::pumpUntil([&] { return first->state().status == NightlyReviewStatus::success; }));
    EXPECT_EQ(first->state().saved->unfinishedTaskIds, (QStringList{u"a"_s}));
    first->close();
    second->close();
}

} // namespace
} // namespace vevuvi
