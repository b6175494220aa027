// The steps page in the running program: the activity page's step card leads to the real steps
// page of "/life/fitness/steps", which shows the step summaries a pull left in the store, and a
// goal typed into its sheet stands after a restart.
#include "program_fixture.h"

#include "core/database/account_data_isolation_manager.h"
#include "core/database/app_database.h"
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/shell_contracts/navigation_service.h"
#include "core/shell_contracts/navigator_key.h"
#include "core/shell_contracts/recording_navigator.h"
#include "core/shell_contracts/router_pages.h"
#include "features/feature_manager/presentation/feature_manager_bloc.h"
#include "features/fitness/data/models/step_daily_record_model.h"
#include "features/fitness/ui/pages/fitness_activity_page.h"
#include "features/fitness/ui/steps/fitness_steps_page.h"

#include "support/event_pump.h"
#include "support/persian_text.h"
#include "support/test_page_stack.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::findIn;
using testing::runLoop;

// The test works on two levels: taps on the activity page end up as entries in `navigator.calls`,
// and the test then opens the recorded route itself. Nothing waits on real timers; `stepsSettle`
// moves the fixture's timers forward and runs the event loop until a condition holds.
class FitnessStepsInTheProgramTest : public testing::ProgramFixture {
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        testing::waitFor(container.get<AccountDataIsolationManager>()->activateAccount(u"u1"_s));
        runLoop(20);
        navigation = container.get<NavigationService>();
        // From here on navigation is recorded in `navigator.calls` instead of changing a screen.
        navigation->navigatorKey()->attach(&navigator);
        auto features = scope->get<FeatureManagerBloc>();
        ASSERT_TRUE(features);
        features->add(FeatureToggleRequested{u"sports"_s, true});
        features->add(FeatureVisibilityChanged{.featureId = u"sports"_s, .showInToday = true});
        // The condition never holds, so all 40 rounds run: 800 ms of timer time in which the two
        // feature events can take effect before a page is opened.
        stepsSettle([] { return false; }, 40);
    }
    void TearDown() override
    {
        // The navigator is a member of this class, so the key lets go of it before the base class
        // takes the program down.
        navigation->navigatorKey()->detach(&navigator);
        ProgramFixture::TearDown();
    }
    template <typename Predicate>
    bool stepsSettle(Predicate done, int rounds = 500)
    {
        // The condition is checked before each round and once more on return, so it must bear
        // repeated calls. The default of 500 rounds of 20 ms gives up after 10 seconds of timer
        // time.
        for (int i = 0; i < rounds && !done(); ++i) {
            timers->advance(std::chrono::milliseconds(20));
            runLoop(5);
        }
        return done();
    }
    // A summary as the sync pull stores it: the day's local midnight and its steps.
    void putSummary(const QString &id, const DateTime &day, qint64 steps)
    {
        // Written straight into the store, with no sync pass. The user id has to be the account
        // activated in `SetUp`.
        const FitnessStepSummaryModel summary{
            .id = id, .userId = u"u1"_s, .date = day, .steps = steps, .updatedAt = day.add(std::chrono::hours(20))};
        container.get<AppDatabase>()->put(u"vevuvi_fitness_step_summaries"_s, Value(id), Value(summary.toMap()), true);
    }
    DateTime localDay(int daysBack) const
    {
        const DateTime now = clock->now().toLocal();
        return DateTime::local(now.year(), now.month(), now.day() - daysBack);
    }
    void restartStepsProgram()
    {
        TearDown();
        // A new engine between `TearDown` and `SetUp` keeps the old one's memory out of the second
        // run, so what the pages show then has to come from what was stored. Page pointers taken
        // before this call must not be used after it.
        engine = std::make_shared<boxstore::VorrelImpl>();
        notifications = std::make_shared<testing::FakeNotificationFacility>();
        navigator.calls.clear();
        SetUp();
    }

    testing::RecordingNavigator navigator;
    std::shared_ptr<NavigationService> navigation;
};

TEST_F(FitnessStepsInTheProgramTest, TheStepCardOpensTheStepsPageWithSyncedSummaries_AGoalStandsAfterARestart)
{
    // Two different counts, so that a chart shifted by one day would fail the checks below.
    putSummary(u"sum-today"_s, localDay(0), 6400);
    putSummary(u"sum-yesterday"_s, localDay(1), 9100);

    // The activity page's step card opens "/life/fitness/steps".
    auto *activity = findIn<FitnessActivityPage>(open(u"/life/fitness"_s));
    ASSERT_NE(activity, nullptr);
    ASSERT_NE(activity->stepCard(), nullptr);
    activity->stepCard()->open();
    ASSERT_TRUE(stepsSettle([&] { return !navigator.calls.empty(); }));
    EXPECT_EQ(navigator.calls.back().path, u"/life/fitness/steps"_s);

    // The route shows the real page, once, with the store's summaries.
    auto window = std::make_unique<QWidget>();
    window->setLayoutDirection(Qt::RightToLeft);
    window->resize(1300, 900);
    window->setAttribute(Qt::WA_DontShowOnScreen);
    auto *stack = new testing::TestPageStack(window.get());
    stack->host()->resize(1300, 900);
    QWidget *routed = open(u"/life/fitness/steps"_s);
    EXPECT_EQ(findIn<PlaceholderPage>(routed), nullptr);
    // `findChildren` leaves out the object it is called on, so the routed widget is counted
    // separately in case it is the page itself.
    EXPECT_EQ(routed->findChildren<FitnessStepsPage *>().size() + (qobject_cast<FitnessStepsPage *>(routed) ? 1 : 0),
              1);
    FitnessStepsPage *page = findIn<FitnessStepsPage>(routed);
    ASSERT_NE(page, nullptr);
    // `open` left the page in `pages`; ownership is given up there before the stack takes the
    // widget, or it would be deleted twice.
    pages.back().release();
    stack->setRoot(routed);
    window->show();
    ASSERT_TRUE(stepsSettle([&] { return !page->isLoadingShown(); }));
    EXPECT_EQ(page->ring()->accessibleDescription(), u"۶۴۰۰"_s);
    const QList<StepChartPoint> week = page->periodChart()->points();
    const int today = page->periodChart()->selectedIndex();
    // Index 0 would leave no earlier point to read as yesterday.
    ASSERT_GE(today, 1);
    EXPECT_EQ(week[today].steps, 6400);
    EXPECT_EQ(week[today - 1].steps, 9100);
    EXPECT_PERSIAN_EQ(page->goalButtonLabel(), u"تعیین هدف شخصی"_s);

    // A goal typed with Persian digits and a separator.
    page->editGoal();
    StepGoalForm *form = nullptr;
    // The condition also assigns `form`, which therefore points at the sheet's form once the wait
    // succeeds. The sheet is looked for under the overlay host, not under the page.
    ASSERT_TRUE(stepsSettle([&] { return (form = stack->host()->findChild<StepGoalForm *>()) != nullptr; }));
    form->field()->setText(u"۱۲٬۵۰۰"_s);
    form->saveButton()->click();
    ASSERT_TRUE(stepsSettle([&] { return page->goalButtonLabel() == u"ویرایش هدف"_s; }));
    // 6400 of 12500 steps is 51.2%, shown as 51. The typed separator must not cut the number
    // short.
    EXPECT_PERSIAN_EQ(page->goalLine(), u"۵۱٪ از هدف ۱۲۵۰۰ قدم"_s);
    // The window owns the page by now, so the fixture will not delete it; it has to go before the
    // program under it is torn down.
    window.reset();

    restartStepsProgram();
    FitnessStepsPage *again = findIn<FitnessStepsPage>(open(u"/life/fitness/steps"_s));
    ASSERT_NE(again, nullptr);
    // The summaries are not put again, so both the goal and the 6400 steps have to survive in the
    // store.
    ASSERT_TRUE(stepsSettle([&] { return !again->isLoadingShown(); }));
    EXPECT_PERSIAN_EQ(again->goalLine(), u"۵۱٪ از هدف ۱۲۵۰۰ قدم"_s);
    EXPECT_EQ(again->ring()->accessibleDescription(), u"۶۴۰۰"_s);
}

} // namespace
} // namespace vevuvi
