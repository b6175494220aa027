// The today page in the running program: the configured container, a store in a temporary
// folder, the account's shell scope of a signed-in user and the program's page registry.
#include "program_fixture.h"

#include "app/router/main_navigation_shell.h"
#include "composition/main_shell_builder.h"
#include "core/design_system/typography/app_text.h"
#include "core/shell_contracts/router_pages.h"
#include "features/dashboard/presentation/dashboard_bloc.h"
#include "features/dashboard/ui/dashboard_page.h"
#include "features/dashboard/ui/today_action_section.h"
#include "features/dashboard/ui/today_capabilities.h"
#include "features/dashboard/ui/today_schedule_section.h"
#include "features/feature_manager/presentation/feature_manager_bloc.h"
#include "features/fitness/domain/fitness_repository.h"
#include "features/fitness/domain/step_counter_port.h"
#include "features/tasks/domain/repositories/task_repository.h"
#include "features/tasks/presentation/bloc/task_bloc.h"

#include "support/persian_text.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::findIn;
using testing::runLoop;

// Shows the today page both by its route and inside the main shell, over one scope whose blocs the
// tests feed with tasks and feature changes. The page fills only after the dashboard bloc has
// loaded, which takes the fixture's timers as well as the event loop, so the tests advance both
// together before they look at sections. Results are then read from the page's inputs, rows,
// timeline items and cards, and for a completed task from the repository.
class TodayInTheProgramTest : public testing::ProgramFixture {
protected:
    // Each call copies the fixture's state into a new `AppState`, so a shell built from it doesn't
    // share the fixture's object. The navigation is not set, as no test here follows a push.
    PageContext context() const
    {
        PageContext c;
        c.scope = scope;
        c.state = std::make_shared<AppState>(state);
        c.userKey = u"u1"_s;
        return c;
    }
    bool dashboardReady() const
    {
        // A scope without the bloc counts as not ready, so the wait below runs to its limit
        // instead of reaching through null.
        auto bloc = scope->get<DashboardBloc>();
        return bloc && bloc->state().dashboard.has_value();
    }
    void pumpUntilReady()
    {
        // At most 200 turns of 20 ms, 4 s of the fixture's timer time. It ends without a failure
        // when the limit is reached, so a caller that needs the dashboard has to check
        // `dashboardReady()` itself.
        for (int i = 0; i < 200 && !dashboardReady(); ++i) {
            timers->advance(std::chrono::milliseconds(20));
            runLoop(5);
        }
    }
};

TEST_F(TodayInTheProgramTest, TheTodayDestinationAndTheRouteShowTheRealPage_BuiltOnce)
{
    EXPECT_TRUE(container.get<PageRegistry>()->hasPage(AppRouteKind::dashboard));

    QWidget *routed = open(u"/dashboard"_s);
    auto *page = findIn<DashboardPage>(routed);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(findIn<PlaceholderPage>(routed), nullptr);
    pumpUntilReady();
    ASSERT_TRUE(dashboardReady());
    EXPECT_EQ(page->inputs().userId, u"u1"_s);

    // A feature shown in today gives the same page new inputs.
    auto features = scope->get<FeatureManagerBloc>();
    ASSERT_TRUE(features);
    features->add(FeatureVisibilityChanged{.featureId = u"water"_s, .showInToday = true});
    runLoop(40);
    // Compared by pointer: a page built anew would be another object even if it looked the same.
    EXPECT_EQ(findIn<DashboardPage>(routed), page);

    std::unique_ptr<QWidget> shell(buildMainNavigationShell(container, context()));
    auto *main = qobject_cast<MainNavigationShell *>(shell.get());
    ASSERT_NE(main, nullptr);
    shell->resize(1300, 900);
    shell->show();
    runLoop(20);
    EXPECT_EQ(main->selectedId(), u"dashboard"_s);
    auto *today = findIn<DashboardPage>(main->pages()->pageFor(u"dashboard"_s));
    ASSERT_NE(today, nullptr);
    // Another feature than before, because water is already shown and asking for it again would be
    // no change to react to.
    features->add(FeatureVisibilityChanged{.featureId = u"weight"_s, .showInToday = true});
    runLoop(40);
    EXPECT_EQ(findIn<DashboardPage>(main->pages()->pageFor(u"dashboard"_s)), today);
}

TEST_F(TodayInTheProgramTest, ATaskSavedForTodayShowsInTheActionsAndOnTheTimeline_ItsTickCompletesIt)
{
    const std::shared_ptr<TaskBloc> tasks = scope->get<TaskBloc>();
    ASSERT_NE(tasks, nullptr);
    runLoop(20);
    CreateTaskInput input;
    input.title = u"نوشتن گزارش"_s;
    input.scheduledAt = clock->now().add(std::chrono::hours(2));
    tasks->add(TaskCreateRequested{input, std::nullopt, std::nullopt});
    runLoop(40);
    ASSERT_EQ(tasks->state().tasks.size(), 1);
    const QString id = tasks->state().tasks.first().id();
    // A search on the tasks tab does not hide it from today.
    tasks->add(TaskSearchChanged{u"something else"_s});
    runLoop(40);

    // Opened only after the task and the search are in the bloc, so the page has to find the task
    // with the search already in force.
    QWidget *routed = open(u"/dashboard"_s);
    routed->resize(1300, 900);
    routed->show();
    pumpUntilReady();
    runLoop(40);
    auto *page = findIn<DashboardPage>(routed);
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->actionSection(), nullptr);
    ASSERT_NE(page->scheduleSection(), nullptr);
    // Stays null when no row carries the task's id, which the assertion after the loop reports.
    QAbstractButton *tick = nullptr;
    for (TodayTaskRow *row : page->actionSection()->taskRows()) {
        if (row->task().id() == id)
            tick = row->tickButton();
    }
    ASSERT_NE(tick, nullptr);
    bool onTimeline = false;
    // A timeline item carries no task, only the id of what it came from, and that is compared with
    // the task's id.
    for (const CalendarDayItem &item : page->scheduleSection()->items())
        onTimeline = onTimeline || item.sourceId == id;
    EXPECT_TRUE(onTimeline);

    tick->click();
    // A fixed 100 turns of 20 ms, 2 s of timer time, with no early end: what the tick sets off has
    // that long to reach the store.
    for (int i = 0; i < 100; ++i) {
        timers->advance(std::chrono::milliseconds(20));
        runLoop(5);
    }
    // Asked of the repository and not of the row or the bloc, so a tick that only changed the
    // screen would fail here.
    const std::optional<Task> stored = QCoro::waitFor(container.get<TaskRepository>()->getTaskById(id));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->status(), TaskStatus::completed);
}

TEST_F(TodayInTheProgramTest, WithEveryFeatureShownTheUnbuiltOnesShowNoPlaceholder)
{
    auto features = scope->get<FeatureManagerBloc>();
    ASSERT_TRUE(features);
    runLoop(20);
    for (const char16_t *id :
         {u"nutrition", u"water", u"weight", u"cycle", u"sports", u"travel", u"budget", u"books", u"education"}) {
        // Two events for each feature: one switches it on, the other puts it in today.
        features->add(FeatureToggleRequested{QString::fromUtf16(id), true});
        features->add(FeatureVisibilityChanged{.featureId = QString::fromUtf16(id), .showInToday = true});
    }
    runLoop(60);
    QWidget *routed = open(u"/dashboard"_s);
    routed->resize(1500, 1000);
    routed->show();
    pumpUntilReady();
    runLoop(40);
    auto *page = findIn<DashboardPage>(routed);
    ASSERT_NE(page, nullptr);
    // Shows that the events reached the page and that it has content. Without this the checks for
    // absent placeholders would also pass on a page still empty.
    EXPECT_TRUE(page->inputs().shownInToday.contains(u"water"_s));
    EXPECT_EQ(page->view(), DashboardPage::View::content);
    EXPECT_TRUE(routed->findChildren<PlaceholderPage *>().isEmpty());
    for (AppText *text : routed->findChildren<AppText *>())
        EXPECT_FALSE(text->text().contains(u"هنوز آماده نیست"_s)) << text->text().toStdString();
    ASSERT_TRUE(page->capabilities());
    // The lists are compared with their order, so a card that is missing, extra or moved fails.
    // Sports and education are switched on above but have no key in the expected list.
    QStringList keys;
    for (const TodayCapabilitiesSection::Entry &entry : page->capabilities()->entries())
        keys << entry.key;
    // Each shows its empty state.
    QStringList expected{u"today:water"_s, u"today:weight"_s};
    // The fitness card needs both the fitness store and a step counter.
    if (container.isRegistered<FitnessRepository>() && container.isRegistered<StepCounterPort>())
        expected << u"today:fitness"_s;
    // The order is the section's own, not that of the events: travel was switched on before budget
    // and books, yet comes last. With fitness there are eight keys, without it seven.
    expected << u"today:nutrition"_s << u"today:cycle"_s << u"today:budget"_s << u"today:books"_s << u"today:travel"_s;
    EXPECT_EQ(keys, expected) << keys.join(u' ').toStdString();
}

} // namespace
} // namespace vevuvi
