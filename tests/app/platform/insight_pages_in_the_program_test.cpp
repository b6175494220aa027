// The insight pages in the running program: the «روند» tab and the "/analytics" route over the
// account's one insights machine, a task and a habit of this week on the overview, the month and
// back, a preview card's detail and the full report of the same range.
#include "program_fixture.h"

#include "app/router/main_navigation_shell.h"
#include "composition/main_shell_builder.h"
#include "core/database/account_data_isolation_manager.h"
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/inputs/app_selection_chip.h"
#include "core/shell_contracts/navigation_service.h"
#include "core/shell_contracts/navigator_key.h"
#include "core/shell_contracts/recording_navigator.h"
#include "core/shell_contracts/router_pages.h"
#include "features/analytics/presentation/analytics_bloc.h"
#include "features/analytics/ui/pages/analytics_overview_page.h"
#include "features/analytics/ui/pages/analytics_report_period.h"
#include "features/analytics/ui/pages/life_trend_metric_detail_page.h"
#include "features/analytics/ui/pages/productivity_report_page.h"
#include "features/analytics/ui/widgets/life_overview_panels.h"
#include "features/analytics/ui/widgets/life_sparkline_strip.h"
#include "features/analytics/ui/widgets/life_trend_preview_charts.h"
#include "features/habit_tracker/presentation/bloc/habit_bloc.h"
#include "features/tasks/presentation/bloc/task_bloc.h"
#include "support/event_pump.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::findIn;

// Builds the real main shell over the activated account and replaces only the navigator with a
// recording one, so a test can see which pages and paths were asked for. The tab and a routed page
// share one AnalyticsBloc, which is why waiting goes through readyFor and not through the status
// alone.
class InsightPagesInTheProgramTest : public testing::ProgramFixture {
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        // The account is made active before the shell is built, so that its pages start on this
        // account's data.
        testing::waitFor(container.get<AccountDataIsolationManager>()->activateAccount(u"u1"_s));
        navigation = container.get<NavigationService>();
        // From here on, navigation asked of the service reaches the recorder. TearDown detaches it
        // again, because the recorder belongs to the fixture.
        navigation->navigatorKey()->attach(&navigator);
        PageContext context = pageContext();
        // The pages get the same service the recorder is attached to; with another one their
        // navigation would not show up in the recorder.
        context.navigation = navigation;
        shell.reset(buildMainNavigationShell(container, context));
        // A second view of the widget that shell owns. If the cast fails, the fatal assertion ends
        // SetUp and the test body is not run, so the tests can use main without a check.
        main = qobject_cast<MainNavigationShell *>(shell.get());
        ASSERT_NE(main, nullptr);
        shell->resize(1300, 900);
        shell->show();
        // Selects the analytics tab before a test asks for its page.
        main->_select(u"analytics"_s);
    }

    void TearDown() override
    {
        // The widgets go first, while the navigator is still attached and the container still
        // exists; main must not be used after this.
        shell.reset();
        navigation->navigatorKey()->detach(&navigator);
        ProgramFixture::TearDown();
    }

    // Can return null when the tab holds no overview page, so the callers assert on it first.
    AnalyticsOverviewPage *tab() const { return findIn<AnalyticsOverviewPage>(main->pages()->pageFor(u"analytics"_s)); }

    // Waits until the shared machine is ready with exactly the range this page shows. Ready alone
    // would not do: after the year is asked for on the routed page, the machine may still be ready
    // with the tab's week. Gives false when the wait runs out.
    bool readyFor(const AnalyticsOverviewPage *page)
    {
        const std::shared_ptr<AnalyticsBloc> bloc = scope->get<AnalyticsBloc>();
        return pumpUntil([&] {
            const AnalyticsState &s = bloc->state();
            // Both optional ends are tested before they are dereferenced, and the comparison is
            // made by day, so a time of day in the machine's range does not matter.
            return s.status == AnalyticsViewStatus::ready && s.from && s.to
                   && analytics_period::dayOf(*s.from) == page->from() && analytics_period::dayOf(*s.to) == page->to();
        });
    }

    std::shared_ptr<NavigationService> navigation;
    // Declared ahead of shell, so it is destroyed after the widgets that may still reach it.
    testing::RecordingNavigator navigator;
    std::unique_ptr<QWidget> shell;
    MainNavigationShell *main = nullptr;
};

TEST_F(InsightPagesInTheProgramTest, TheTabAndTheRouteShowTheRealOverviewOverOneMachine)
{
    AnalyticsOverviewPage *overview = tab();
    ASSERT_NE(overview, nullptr);
    EXPECT_EQ(findIn<PlaceholderPage>(main->pages()->pageFor(u"analytics"_s)), nullptr);
    // findChildren does not include the widget it is called on, so the page itself is added when
    // it is the overview. Either way there must be exactly one.
    EXPECT_EQ(main->pages()->pageFor(u"analytics"_s)->findChildren<AnalyticsOverviewPage *>().size()
                  + (qobject_cast<AnalyticsOverviewPage *>(main->pages()->pageFor(u"analytics"_s)) ? 1 : 0),
              1);
    const std::shared_ptr<AnalyticsBloc> bloc = scope->get<AnalyticsBloc>();
    ASSERT_NE(bloc, nullptr);
    ASSERT_TRUE(readyFor(overview));
    EXPECT_EQ(overview->body(), AnalyticsOverviewPage::Body::overview);

    // The route's page reads the same machine; its year is sent to it.
    auto *routed = findIn<AnalyticsOverviewPage>(open(u"/analytics"_s));
    ASSERT_NE(routed, nullptr);
    // Two separate widgets, although both read one machine.
    EXPECT_NE(routed, overview);
    routed->selector()->chips()[3]->report(true);
    // The shared machine now holds the year, so the tab's week is no longer the loaded range.
    ASSERT_TRUE(readyFor(routed));
    EXPECT_EQ(scope->get<AnalyticsBloc>(), bloc);

    // Back on the tab, its own week comes back.
    overview->setActive(true);
    // Passes only if becoming active made the tab ask for its own range again; otherwise the
    // machine would stay on the year and the wait would run out.
    ASSERT_TRUE(readyFor(overview));
    EXPECT_EQ(overview->period(), TrendReportPeriod::weekly);
}

TEST_F(InsightPagesInTheProgramTest, ThisWeeksTaskAndHabitShow_TheMonthAndBack_ADetailAndTheReportOfTheRange)
{
    const std::shared_ptr<TaskBloc> tasks = scope->get<TaskBloc>();
    ASSERT_NE(tasks, nullptr);
    CreateTaskInput input;
    input.title = u"نوشتن گزارش"_s;
    tasks->add(TaskCreateRequested{input, std::nullopt, std::nullopt});
    // The task's id is known only once the machine has listed it, so completion has to wait for
    // this. The exact count of one relies on the account starting empty.
    ASSERT_TRUE(pumpUntil([&] { return tasks->state().tasks.size() == 1; }));
    tasks->add(TaskCompleteRequested{tasks->state().tasks.first().id()});
    ASSERT_TRUE(pumpUntil([&] { return tasks->state().completedTasks.size() == 1; }));
    const std::shared_ptr<HabitBloc> habits = scope->get<HabitBloc>();
    ASSERT_NE(habits, nullptr);
    // The habit machine is started and given a few turns before the first request is sent to it.
    habits->add(HabitStarted{});
    pump(5);
    CreateHabitInput habit;
    habit.title = u"مطالعه"_s;
    habit.unit = u"بار"_s;
    habits->add(HabitCreateRequested{habit, {}, std::nullopt});
    ASSERT_TRUE(pumpUntil([&] { return habits->state().habits.size() == 1; }));
    habits->add(HabitCompleteRequested{habits->state().habits.first().id()});
    ASSERT_TRUE(pumpUntil([&] { return !habits->state().completions.isEmpty(); }));

    AnalyticsOverviewPage *overview = tab();
    ASSERT_NE(overview, nullptr);
    const std::shared_ptr<AnalyticsBloc> bloc = scope->get<AnalyticsBloc>();
    // The overview may already be ready from a load made before the records existed, so the wait
    // also asks for task and habit data on the last day, which is today. The optional is checked
    // before its days are read.
    ASSERT_TRUE(pumpUntil([&] {
        return bloc->state().status == AnalyticsViewStatus::ready && bloc->state().lifeOverview
               && bloc->state().lifeOverview->days.back().hasTaskData
               && bloc->state().lifeOverview->days.back().hasHabitData;
    }));
    EXPECT_FALSE(overview->previewCharts()->noDataBoxShown());

    // The month, and back to this week.
    const DateTime weekFrom = overview->from();
    // The second chip is the month. A click takes the path a user takes, while the routed page's
    // chip in the test above was told its value directly.
    overview->selector()->chips()[1]->click();
    ASSERT_TRUE(readyFor(overview));
    EXPECT_EQ(overview->period(), TrendReportPeriod::monthly);
    // The month shown contains today, so there is no later month to step to.
    EXPECT_FALSE(overview->selector()->nextButton()->isEnabled());
    overview->selector()->chips()[0]->click();
    ASSERT_TRUE(readyFor(overview));
    // Going to the month and back must give the same first day, not a week counted from the start
    // of the month.
    EXPECT_EQ(overview->from(), weekFrom);

    // A preview card opens the detail of its metric over the held overview.
    LifeSparklineStrip *strip = overview->previewCharts()->strip();
    ASSERT_FALSE(strip->cards().isEmpty());
    strip->cards().first()->tap();
    // The page is waited for, since the tap need not lead to a push within the same call.
    ASSERT_TRUE(pumpUntil([&] { return navigator.topPage() != nullptr; }));
    auto *detail = qobject_cast<LifeTrendMetricDetailPage *>(navigator.topPage());
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->detail().metric, LifeTrendMetric::tasks);
    // Only today has data, so one day is enough; the exact count is left open.
    EXPECT_GE(detail->detail().daysWithData, 1);
    // Takes the detail off the recorder before the report is opened.
    navigator.pop({});

    // "گزارش کامل" opens the report of the same range.
    const std::size_t before = navigator.calls.size();
    overview->detailsCard()->reportButton()->click();
    // The recorder already holds earlier calls, so the wait is for the count to grow and not
    // merely for a call to exist.
    ASSERT_TRUE(pumpUntil([&] { return navigator.calls.size() > before; }));
    ASSERT_EQ(navigator.calls.back().path, u"/analytics/report"_s);
    // Only the path is checked from the recorded call; the page is then opened from that path,
    // which also shows that the route leads to the report.
    auto *report = findIn<ProductivityReportPage>(open(navigator.calls.back().path));
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->body(), ProductivityReportPage::Body::report);
    ASSERT_TRUE(bloc->state().report);
    // The report's range is compared by day with the overview's, which is back on the week by now.
    EXPECT_EQ(analytics_period::dayOf(bloc->state().report->from), overview->from());
    EXPECT_EQ(analytics_period::dayOf(bloc->state().report->to), overview->to());
    // A task and a habit on the same day make one active day, not two.
    EXPECT_EQ(report->badgeText(), u"۱ روز فعال"_s);
}

} // namespace
} // namespace vevuvi
