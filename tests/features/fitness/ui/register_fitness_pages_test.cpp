// The fitness routes seen through the page registry: the machines each starts, reloads and closes.
#include "features/fitness/ui/register_fitness_pages.h"

#include "core/shell_contracts/router_pages.h"
#include "features/fitness/ui/fitness_page_inputs.h"

#include "features/fitness/domain/steps/step_tracking_coordinator.h"
#include "features/fitness/domain/usecases/delete_activity.h"
#include "features/fitness/domain/usecases/ensure_fitness_settings.h"
#include "features/fitness/domain/usecases/get_activities.h"
#include "features/fitness/domain/usecases/save_activity.h"
#include "features/fitness/domain/usecases/save_fitness_settings.h"

#include "support/event_pump.h"
#include "support/fake_clock.h"
#include "support/fake_uuid_service.h"
#include "support/fitness_repository_stub.h"
#include "support/page_registry_fixture.h"

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::signedIn;

// Counts the activity and step reads of the machines behind the pages.
class CountingActivityReads final : public testing::FitnessRepositoryStub {
public:
    QCoro::Task<QList<FitnessActivity>> getActivities(QString, std::optional<DateTime>,
                                                      std::optional<DateTime>) override
    {
        // QCoro tasks run eagerly, so the count goes up during the call itself, whether or not the
        // caller has awaited the result yet.
        ++activityReads;
        co_return QList<FitnessActivity>{};
    }
    QCoro::Task<QList<StepDailyRecord>> getStepRecords(QString, std::optional<DateTime>,
                                                       std::optional<DateTime>) override
    {
        ++stepReads;
        co_return QList<StepDailyRecord>{};
    }
    int activityReads = 0;
    int stepReads = 0;
};

// Registers the fitness pages in the constructor, before a test has supplied any machine. Each
// test must therefore call keep() for the machines its page needs before it opens the route.
class FitnessPagesTest : public testing::PageRegistryFixture {
protected:
    FitnessPagesTest() { registerFitnessPages(container, *registry); }

    // Registers the machine's factory and keeps each machine it makes.
    template <typename Machine>
    std::shared_ptr<std::vector<std::shared_ptr<Machine>>> keep(std::function<std::shared_ptr<Machine>()> make)
    {
        // The list is shared between the caller and the factory: a machine made later, when a page
        // opens, shows up in the pointer the test already holds.
        auto made = std::make_shared<std::vector<std::shared_ptr<Machine>>>();
        container.registerFactory<Machine>([made, make] {
            auto machine = make();
            // This extra reference keeps a machine alive after its page is gone, so a test can
            // still ask it whether it was closed.
            made->push_back(machine);
            return machine;
        });
        return made;
    }

    // As a member initializer this runs after the base fixture is built and before the constructor
    // body, so the feed exists by the time the pages are registered.
    std::shared_ptr<testing::SyncPassFeed> feed = feedSyncs();
};

TEST_F(FitnessPagesTest, Fitness_StartsItsTwoMachinesForTheUser_ReloadsThemAfterASync_AndClosesThemWithThePage)
{
    // One store sits behind both machines, so its two counters cover what the whole page reads.
    auto store = std::make_shared<CountingActivityReads>();
    auto activity = keep<FitnessActivityBloc>([store] {
        return std::make_shared<FitnessActivityBloc>(FitnessActivityBloc::Dependencies{
            std::make_shared<GetActivities>(store), std::make_shared<SaveActivity>(store),
            std::make_shared<DeleteActivity>(store), std::make_shared<testing::FakeUuidService>(),
            std::make_shared<testing::FakeClockService>()});
    });
    // The coordinator, the settings use case and the machine share one clock, so they agree on the
    // current time.
    auto steps = keep<FitnessStepsBloc>([store] {
        auto clock = std::make_shared<testing::FakeClockService>();
        // The port comes from the platform factory rather than from a stub. The wait below expects
        // the steps machine to end as unavailable with it.
        auto coordinator = std::make_shared<StepTrackingCoordinator>(StepTrackingCoordinator::Dependencies{
            .port = StepCounterPlatformFactory::create(), .repository = store, .clock = clock});
        return std::make_shared<FitnessStepsBloc>(FitnessStepsBloc::Dependencies{
            coordinator, std::make_shared<EnsureFitnessSettings>(store, clock),
            std::make_shared<SaveFitnessSettings>(store), std::make_shared<StepTrendCalculator>(), clock});
    });
    // Capturing starts before the route opens, so that the inputs of the page built by open() are
    // recorded.
    auto pagesSeen = capture<FitnessPageInputs>(AppRouteKind::fitness);
    const auto opened = open(u"/life/fitness"_s, {}, signedIn(u"u1"_s));
    // These sizes are asserted, not just expected, because front() on an empty vector is
    // undefined. One of each also shows that opening the route makes no spare machine.
    ASSERT_EQ(activity->size(), 1u);
    ASSERT_EQ(steps->size(), 1u);
    ASSERT_EQ(pagesSeen->size(), 1u);
    // Comparing shared pointers compares identity: the page must receive the very machines the
    // factories made, not equal ones.
    EXPECT_EQ(pagesSeen->front().activity, activity->front());
    EXPECT_EQ(pagesSeen->front().steps, steps->front());
    // Loading is asynchronous, so the states and counters are checked only once both machines have
    // reached their final status.
    testing::pumpUntil([&] {
        return activity->front()->state().status == FitnessActivityStatus::ready
               && steps->front()->state().status == FitnessStepsStatus::unavailable;
    });
    EXPECT_EQ(activity->front()->state().userId, u"u1"_s);
    EXPECT_EQ(steps->front()->state().userId, u"u1"_s);
    EXPECT_EQ(store->activityReads, 1);
    // The first load's number of step reads is not pinned down, unlike the single activity read.
    // It is kept as a baseline, and the reload only has to exceed it.
    const int stepReads = store->stepReads;

    feed->report(true, 1);
    EXPECT_EQ(store->activityReads, 1); // after the current frame
    // Both conditions are awaited together because the two machines reload independently. The
    // exact check that follows would also catch a third activity read made by then.
    testing::pumpUntil([&] { return store->activityReads == 2 && store->stepReads > stepReads; });
    EXPECT_EQ(store->activityReads, 2);
    EXPECT_GT(store->stepReads, stepReads);

    // Dropping the pages must close the machines explicitly. The lists from keep() still hold
    // them, so their destruction cannot be what closes them.
    pages.clear();
    EXPECT_TRUE(activity->front()->isClosed());
    EXPECT_TRUE(steps->front()->isClosed());
}

// Uses only what the page inputs and the navigator record, so no machine factory is needed here.
TEST_F(FitnessPagesTest, History_ReplacesItselfWithAnotherFitnessPath_AndEveryKindShowsItsPage)
{
    auto history = capture<FitnessPageInputs>(AppRouteKind::fitnessHistory);
    open(u"/life/fitness/history"_s, {}, signedIn(u"u1"_s));
    ASSERT_EQ(history->size(), 1u);
    history->front().replaceWith(u"/life/fitness"_s);
    // The size is asserted before indexing. One call in total also means that opening the route
    // recorded no navigation of its own.
    ASSERT_EQ(navigator.calls.size(), 1u);
    EXPECT_EQ(navigator.calls[0].operation, u"replace"_s);
    EXPECT_EQ(navigator.calls[0].path, u"/life/fitness"_s);

    // Without a page of its own a kind still has its route: the placeholder of its path.
    const auto settings = open(u"/life/fitness/settings"_s, {}, signedIn(u"u1"_s));
    // The lookup gives null when the page holds no placeholder, hence the assertion before path()
    // is called on it.
    auto *placeholder = testing::findIn<PlaceholderPage>(settings.page);
    ASSERT_NE(placeholder, nullptr);
    EXPECT_EQ(placeholder->path(), u"/life/fitness/settings"_s);
}

} // namespace
} // namespace vevuvi
