// The fitness routes seen through the page registry: the machines each starts, reloads and closes.
#include "features/fitness/ui/register_fitness_pages.h"

#include "core/shell_contracts/router_pages.h"
#include "features/fitness/ui/fitness_page_inputs.h"

#include "support/page_registry_fixture.h"

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::signedIn;

class FitnessPagesTest : public testing::PageRegistryFixture {
protected:
    FitnessPagesTest() { registerFitnessPages(container, *registry); }

    std::shared_ptr<testing::SyncPassFeed> feed = feedSyncs();
};

TEST_F(FitnessPagesTest, Fitness_StartsItsTwoMachinesForTheUser_ReloadsThemAfterASync_AndClosesThemWithThePage)
{
    auto activity = record<FitnessActivityBlocPort>();
    auto steps = record<FitnessStepsBlocPort>();
    auto pagesSeen = capture<FitnessPageInputs>(AppRouteKind::fitness);
    const auto opened = open(u"/life/fitness"_s, {}, signedIn(u"u1"_s));
    ASSERT_EQ(activity->size(), 1u);
    ASSERT_EQ(steps->size(), 1u);
    ASSERT_EQ(pagesSeen->size(), 1u);
    EXPECT_EQ(pagesSeen->front().activity, activity->front());
    ASSERT_EQ(activity->front()->events.size(), 1u);
    EXPECT_EQ(std::get<FitnessActivityStarted>(activity->front()->events[0]).userKey, u"u1"_s);
    EXPECT_EQ(std::get<FitnessStepsStarted>(steps->front()->events[0]).userKey, u"u1"_s);

    feed->report(true, 1);
    EXPECT_EQ(activity->front()->events.size(), 1u); // after the current frame
    testing::pumpTurns(5);
    ASSERT_EQ(activity->front()->events.size(), 2u);
    EXPECT_EQ(std::get<FitnessActivityStarted>(activity->front()->events[1]).userKey, u"u1"_s);
    ASSERT_EQ(steps->front()->events.size(), 2u);
    EXPECT_TRUE(std::holds_alternative<FitnessStepsRefreshRequested>(steps->front()->events[1]));

    pages.clear();
    EXPECT_TRUE(activity->front()->isClosed());
    EXPECT_TRUE(steps->front()->isClosed());
}

TEST_F(FitnessPagesTest, History_ReplacesItselfWithAnotherFitnessPath_AndEveryKindShowsItsPage)
{
    auto history = capture<FitnessPageInputs>(AppRouteKind::fitnessHistory);
    open(u"/life/fitness/history"_s, {}, signedIn(u"u1"_s));
    ASSERT_EQ(history->size(), 1u);
    history->front().replaceWith(u"/life/fitness"_s);
    ASSERT_EQ(navigator.calls.size(), 1u);
    EXPECT_EQ(navigator.calls[0].operation, u"replace"_s);
    EXPECT_EQ(navigator.calls[0].path, u"/life/fitness"_s);

    // Without a page of its own a kind still has its route: the placeholder of its path.
    const auto settings = open(u"/life/fitness/settings"_s, {}, signedIn(u"u1"_s));
    auto *placeholder = testing::findIn<PlaceholderPage>(settings.page);
    ASSERT_NE(placeholder, nullptr);
    EXPECT_EQ(placeholder->path(), u"/life/fitness/settings"_s);
}

} // namespace
} // namespace vevuvi
