// Today tells a tick the habit machine could not save once for each of its message numbers.
#include "features/dashboard/ui/dashboard_page.h"

#include "core/shell_contracts/page_context.h"
#include "features/habit_tracker/flaky_habit_repository.h"
#include "features/habit_tracker/ui/habit_page_fixture.h"
#include "support/persian_text.h"

#include <gtest/gtest.h>

#include <typeindex>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Hands out the one habit machine.
class HabitScope final : public PageScope {
public:
    std::shared_ptr<HabitBloc> habits;

protected:
    // Other types get null, so the page under test has the habit machine and nothing else from
    // this scope.
    std::shared_ptr<void> machine(std::type_index type) override
    {
        return type == std::type_index(typeid(HabitBloc)) ? habits : nullptr;
    }
};

class TodaySaveFailureTest : public testing::HabitPageFixture {
protected:
    void TearDown() override
    {
        // The page is destroyed first, while the machine and services it was built on are still
        // up.
        page.reset();
        HabitPageFixture::TearDown();
    }

    std::shared_ptr<HabitScope> scope = std::make_shared<HabitScope>();
    std::unique_ptr<DashboardPage> page;
};

TEST_F(TodaySaveFailureTest, EachFailedTickIsToldByItsNumber_TheSameStateAgainTellsNothing)
{
    habit(u"a"_s, u"آب"_s, 3);
    // The wrapper sits over the fixture's repository, so the habit added above can still be read.
    // The dependencies that use the repository are pointed at the wrapper, and the old machine is
    // closed before the new one replaces it.
    auto flaky = std::make_shared<testing::FlakyHabitRepository>(repository);
    HabitBloc::Dependencies d = bloc->dependencies();
    d.getHabits = std::make_shared<GetHabits>(flaky);
    d.repository = flaky;
    d.completeHabit = std::make_shared<CompleteHabit>(flaky, uuid, clock);
    bloc->close();
    bloc = std::make_shared<HabitBloc>(std::move(d));
    // Set before the page is built, so that the page finds the new machine and not the closed one.
    scope->habits = bloc;

    DashboardPageInputs inputs;
    inputs.context.scope = scope;
    inputs.userId = u"u1"_s;
    DashboardPage::Services services;
    services.clock = clock;
    page = std::make_unique<DashboardPage>(std::move(inputs), services);
    page->resize(390, 900);
    page->show();
    bloc->add(HabitStarted{clock->now()});
    settle();
    ASSERT_EQ(bloc->state().status, HabitViewStatus::ready);

    // Switched on only after the list has loaded, so the failures come from the ticks and not from
    // the start.
    flaky->failWrites = true;
    const QString failed = u"ثبت انجام نشد."_s;
    // The second failure comes while the first is still up with the same text.
    for (int tick = 1; tick <= 2; ++tick) {
        bloc->add(HabitToggleRequested{.habitId = u"a"_s, .date = std::nullopt, .step = 1});
        settle();
        ASSERT_EQ(bloc->state().status, HabitViewStatus::failure);
        // After the first tick the text has been told once, after the second twice, so telling
        // messages apart by text alone would fail here.
        EXPECT_EQ(shownMessages.count(failed), tick) << shownMessages.join(u'|').toStdString();
    }
    // Sends the signal without a new event, so the state still holds the message that was already
    // told.
    Q_EMIT bloc->changed();
    settle();
    EXPECT_EQ(shownMessages.count(failed), 2) << "a state delivered again tells nothing";
}

} // namespace
} // namespace vevuvi
