#include "features/tasks/ui/pages/program_page.h"

#include "app/router/main_navigation_shell.h"
#include "composition/register_pages.h"
#include "core/design_system/guide/app_context_help.h"
#include "core/design_system/guide/guide_anchor_views.h"
#include "core/design_system/motion/app_motion_policy.h"
#include "core/design_system/motion/app_tactile_surface.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/scaffold/compact_page_app_bar.h"
#include "core/design_system/typography/app_text.h"
#include "core/guides/app_guide_anchor_registry.h"
#include "core/guides/app_guide_controller.h"
#include "core/shell_contracts/router_pages.h"
#include "features/calendar/ui/calendar_page_inputs.h"
#include "features/habit_tracker/ui/habit_tracker_page_inputs.h"
#include "features/tasks/presentation/bloc/task_bloc.h"
#include "features/tasks/task_samples.h"
#include "features/tasks/ui/pages/task_list_page.h"
#include "features/tasks/ui/register_tasks_pages.h"
#include "features/tasks/ui/task_bloc_harness.h"

#include "app/router/router_test_fixture.h"

#include "support/persian_text.h"
#include "support/test_page_stack.h"

#include <QApplication>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi::testing {

// A tab page that records what the hub tells it, with a tall scrolled body.
class RecordingTabPage final : public QWidget {
    Q_OBJECT

public:
    explicit RecordingTabPage(bool showCreateButton) : createButton(showCreateButton)
    {
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        scroll = new QScrollArea;
        auto *tall = new QLabel(u"tall"_s);
        tall->setFixedHeight(3000);
        scroll->setWidget(tall);
        layout->addWidget(scroll);
        input = new QLabel;
        layout->addWidget(input);
    }

    Q_INVOKABLE void setShowCreateButton(bool show)
    {
        createButton = show;
        createButtonCalls.push_back(show);
    }
    Q_INVOKABLE void setActive(bool active) { activeCalls.push_back(active); }

    bool createButton;
    std::vector<bool> createButtonCalls;
    std::vector<bool> activeCalls;
    QScrollArea *scroll;
    QLabel *input;
};

namespace {

// The hub in a right-to-left window of a given width, on recording tab pages.
class ProgramPageTest : public ::testing::Test {
protected:
    ProgramPageTest() { AppMotionPolicy::setPlatformReduceMotion(true); }
    ~ProgramPageTest() override
    {
        window.reset();
        pumpTurns(3);
        AppMotionPolicy::setPlatformReduceMotion(false);
    }

    ProgramPage *show(int width, int tab = 0)
    {
        ProgramPageInputs inputs;
        inputs.tab = tab;
        inputs.onTabSelected = [this](int chosen) { reported.push_back(chosen); };
        inputs.watchTab = [this](std::function<void(int)> listener) { shellTab = std::move(listener); };
        ProgramTabPages pages;
        const auto make = [this](int index) {
            return [this, index](bool showCreateButton) -> QWidget * {
                builtWithCreateButton[std::size_t(index)] = showCreateButton;
                return built[std::size_t(index)] = new RecordingTabPage(showCreateButton);
            };
        };
        pages.schedule = make(0);
        pages.tasks = make(1);
        pages.habits = make(2);
        window = std::make_unique<QWidget>();
        window->setLayoutDirection(Qt::RightToLeft);
        auto *layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        hub = new ProgramPage(std::move(inputs), std::move(pages));
        layout->addWidget(hub);
        window->resize(width, 800);
        window->show();
        pumpTurns();
        return hub;
    }

    void resize(int width)
    {
        window->resize(width, 800);
        pumpTurns();
    }

    RecordingTabPage *tabPage(int tab) const { return built[std::size_t(tab)]; }
    bool shows(int tab) const { return hub->stack()->currentWidget()->isAncestorOf(hub->page(tab)); }

    std::unique_ptr<QWidget> window;
    ProgramPage *hub = nullptr;
    std::array<RecordingTabPage *, 3> built{};
    std::array<bool, 3> builtWithCreateButton{};
    std::vector<int> reported;
    std::function<void(int)> shellTab;
};

TEST_F(ProgramPageTest, InitialTab_IsClampedIntoTheThreeTabs)
{
    const struct {
        int initial;
        int shown;
    } rows[] = {{5, 2}, {-1, 0}, {1, 1}, {2, 2}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.initial);
        show(1300, row.initial);
        EXPECT_EQ(hub->selectedIndex(), row.shown);
        EXPECT_TRUE(shows(row.shown));
        EXPECT_TRUE(reported.empty());
    }
}

TEST_F(ProgramPageTest, EveryChoiceIsReported_TheShownTabChosenAgainChangesNothing)
{
    show(1300, 2);
    QWidget *before = hub->stack()->currentWidget();
    hub->_selectTab(2);
    EXPECT_EQ(hub->stack()->currentWidget(), before);
    hub->_selectTab(7);
    EXPECT_EQ(hub->stack()->currentWidget(), before);
    EXPECT_EQ(reported, (std::vector<int>{2, 2}));

    // A tap on a destination of either navigation.
    ASSERT_EQ(hub->destinations().size(), 3);
    hub->destinations()[0]->activate();
    EXPECT_TRUE(shows(0));
    resize(900);
    ASSERT_EQ(hub->destinations().size(), 3);
    hub->destinations()[1]->activate();
    EXPECT_TRUE(shows(1));
    hub->destinations()[1]->activate();
    EXPECT_EQ(reported, (std::vector<int>{2, 2, 0, 1, 1}));
}

// The shell remembers every reported tab and hands it back; a tab it asks for that differs
// from that one (the calendar shortcut asks for the schedule) is shown.
TEST_F(ProgramPageTest, TheShellsTab_SwitchesWhenItDiffersFromTheLastOneKnown)
{
    show(1300, 0);
    ASSERT_TRUE(shellTab);
    hub->_selectTab(2);
    // The shell hands back the tab it was told: nothing changes.
    shellTab(2);
    EXPECT_TRUE(shows(2));
    // Back to the schedule although it was the first tab given.
    shellTab(0);
    EXPECT_TRUE(shows(0));
    shellTab(1);
    EXPECT_TRUE(shows(1));
    hub->_selectTab(2);
    shellTab(9);
    EXPECT_TRUE(shows(2));
    shellTab(0);
    EXPECT_TRUE(shows(0));
    // Tabs from the shell are not reported back.
    EXPECT_EQ(reported, (std::vector<int>{2, 2}));
}

TEST_F(ProgramPageTest, LayoutFollowsTheHubsOwnWidth)
{
    const struct {
        int width;
        ProgramPageLayout layout;
        bool appBar;
        int sideWidth; // 0: the local bar
        bool createButtons;
    } rows[] = {
        {390, ProgramPageLayout::localWithAppBar, true, 0, true},
        {1023, ProgramPageLayout::localWithAppBar, true, 0, true},
        {1024, ProgramPageLayout::local, false, 0, false},
        {1119, ProgramPageLayout::local, false, 0, false},
        {1120, ProgramPageLayout::side, false, 168, false},
        {1439, ProgramPageLayout::side, false, 168, false},
        {1440, ProgramPageLayout::side, false, 190, false},
    };
    show(800);
    for (const auto &row : rows) {
        SCOPED_TRACE(row.width);
        resize(row.width);
        ASSERT_EQ(hub->width(), row.width);
        EXPECT_EQ(hub->currentLayout(), row.layout);
        EXPECT_EQ(hub->appBar() != nullptr, row.appBar);
        for (int tab : {1, 2})
            EXPECT_EQ(tabPage(tab)->createButton, row.createButtons) << tab;
        if (row.sideWidth) {
            ASSERT_NE(hub->sideNavigation(), nullptr);
            EXPECT_EQ(hub->localNavigation(), nullptr);
            EXPECT_EQ(hub->sideNavigation()->width(), row.sideWidth);
            // At the start edge (the right), the pages beside it.
            const QRect side(hub->sideNavigation()->mapTo(hub, QPoint(0, 0)), hub->sideNavigation()->size());
            EXPECT_EQ(side.right(), hub->width() - 1);
            EXPECT_LE(hub->stack()->mapTo(hub, QPoint(hub->stack()->width(), 0)).x(), side.left() - 1);
            continue;
        }
        ASSERT_NE(hub->localNavigation(), nullptr);
        EXPECT_EQ(hub->sideNavigation(), nullptr);
        const QRect bar(hub->localNavigation()->mapTo(hub, QPoint(0, 0)), hub->localNavigation()->size());
        if (row.appBar) {
            EXPECT_EQ(bar.width(), row.width - 24);
            EXPECT_GE(bar.top(), CompactPageAppBar::preferredHeight);
        } else {
            EXPECT_LE(bar.width(), ProgramPage::largeLocalBarMaxWidth);
            EXPECT_EQ(bar.right(), hub->width() - 1 - 24);
            EXPECT_EQ(bar.top(), 16);
        }
        EXPECT_GE(hub->stack()->mapTo(hub, QPoint(0, 0)).y(), bar.bottom());
    }
    // Only crossings of 1024 were told.
    EXPECT_EQ(tabPage(1)->createButtonCalls, std::vector<bool>{false});
}

TEST_F(ProgramPageTest, PagesAreBuiltForTheWidth_WithTheirCreateButtonOnlyWhenNotLarge)
{
    show(1300);
    // Built before the hub knew its width: told at its first layout.
    EXPECT_TRUE(builtWithCreateButton[1]);
    EXPECT_FALSE(tabPage(1)->createButton);
    EXPECT_FALSE(tabPage(2)->createButton);
}

TEST_F(ProgramPageTest, TheAppBarCarriesTheHelpOfTheShownTab)
{
    const struct {
        int tab;
        QString topic;
    } rows[] = {{0, u"topic.program"_s}, {1, u"topic.tasks"_s}, {2, u"topic.habits"_s}};
    show(390);
    for (const auto &row : rows) {
        SCOPED_TRACE(row.tab);
        hub->_selectTab(row.tab);
        CompactPageAppBar *bar = hub->appBar();
        ASSERT_NE(bar, nullptr);
        EXPECT_PERSIAN_EQ(bar->titleText()->text(), u"برنامه"_s);
        ASSERT_NE(bar->subtitleText(), nullptr);
        EXPECT_PERSIAN_EQ(bar->subtitleText()->text(), u"زمان‌بندی، کارها و عادت‌ها"_s);
        auto *help = qobject_cast<AppContextHelpAction *>(bar->helpAction());
        ASSERT_NE(help, nullptr);
        EXPECT_EQ(help->topicId(), row.topic);
    }
}

TEST_F(ProgramPageTest, Destinations_AreSelectableButtonsNamedAfterTheirView)
{
    show(1300, 1);
    for (int width : {1300, 700}) {
        SCOPED_TRACE(width);
        resize(width);
        const QList<AppTactileSurface *> &destinations = hub->destinations();
        ASSERT_EQ(destinations.size(), 3);
        const QString labels[] = {u"نمای زمان‌بندی"_s, u"نمای کارها"_s, u"نمای عادت‌ها"_s};
        for (int tab = 0; tab < 3; ++tab) {
            EXPECT_PERSIAN_EQ(destinations[tab]->options().semanticLabel, labels[tab]);
            EXPECT_EQ(destinations[tab]->options().selected, tab == 1) << tab;
            EXPECT_TRUE(destinations[tab]->isInteractive());
        }
    }
}

TEST_F(ProgramPageTest, SwitchingKeepsEachPagesScrollAndState_HiddenPagesArePaused)
{
    show(1300, 0);
    tabPage(0)->scroll->verticalScrollBar()->setValue(700);
    tabPage(0)->input->setText(u"چیزی"_s);
    hub->_selectTab(1);
    tabPage(1)->scroll->verticalScrollBar()->setValue(300);
    EXPECT_FALSE(AppMotionPolicy::isVisible(tabPage(0)));
    EXPECT_TRUE(AppMotionPolicy::isVisible(tabPage(1)));
    hub->_selectTab(2);
    resize(600);
    hub->_selectTab(0);
    for (int tab = 0; tab < 3; ++tab)
        EXPECT_EQ(hub->page(tab), tabPage(tab)) << tab;
    EXPECT_EQ(tabPage(0)->scroll->verticalScrollBar()->value(), 700);
    EXPECT_EQ(tabPage(0)->input->text(), u"چیزی"_s);
    EXPECT_EQ(tabPage(1)->scroll->verticalScrollBar()->value(), 300);
    EXPECT_TRUE(AppMotionPolicy::isVisible(tabPage(0)));
    EXPECT_FALSE(AppMotionPolicy::isVisible(tabPage(2)));

    // Only the shown page is active, and none while the shell shows another destination.
    EXPECT_EQ(tabPage(0)->activeCalls.back(), true);
    EXPECT_EQ(tabPage(1)->activeCalls.back(), false);
    hub->setActive(false);
    EXPECT_EQ(tabPage(0)->activeCalls.back(), false);
    hub->setActive(true);
    EXPECT_EQ(tabPage(0)->activeCalls.back(), true);
    EXPECT_EQ(tabPage(2)->activeCalls.back(), false);
}

// The hub as the main shell builds it from the registered task pages.
class ProgramShellTest : public RouterFixture {
protected:
    ProgramShellTest()
    {
        AppMotionPolicy::setPlatformReduceMotion(true);
        AppGuideController().consumeOfferForSession();
        registerTasksPages(container, *registry);
    }
    ~ProgramShellTest() override
    {
        window.reset();
        pumpTurns(5);
        AppGuideController::resetOfferConsumedThisRunForTesting();
        AppMotionPolicy::setPlatformReduceMotion(false);
    }

    MainNavigationShell *show(int width)
    {
        window = std::make_unique<QWidget>();
        window->setLayoutDirection(Qt::RightToLeft);
        auto *layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        stack = new TestPageStack(window.get());
        layout->addWidget(stack->host());
        window->resize(width, 760);
        QWidget *page = router->buildRoot(stateOf(AppStatus::ready, u"u1"_s), scope);
        stack->setRoot(page);
        window->show();
        pumpTurns();
        return findIn<MainNavigationShell>(page);
    }

    ProgramPage *hubOf(MainNavigationShell *shell) const
    {
        return qobject_cast<ProgramPage *>(shell->pages()->pageFor(u"program"_s));
    }

    std::unique_ptr<QWidget> window;
    TestPageStack *stack = nullptr;
};

TEST_F(ProgramShellTest, Program_OpensOnTheSchedulePlaceholder_UntilTheCalendarIsRegistered)
{
    MainNavigationShell *shell = show(1300);
    ASSERT_NE(shell, nullptr);
    shell->_select(u"program"_s);
    pumpTurns();
    ProgramPage *hub = hubOf(shell);
    ASSERT_NE(hub, nullptr);
    EXPECT_TRUE(hub->isVisible());
    EXPECT_EQ(hub->selectedIndex(), 0);
    auto *schedule = qobject_cast<PlaceholderPage *>(hub->page(0));
    ASSERT_NE(schedule, nullptr);
    EXPECT_EQ(schedule->path(), u"/calendar"_s);
    EXPECT_TRUE(schedule->isVisible());
    auto *habits = qobject_cast<PlaceholderPage *>(hub->page(2));
    ASSERT_NE(habits, nullptr);
    EXPECT_EQ(habits->path(), u"/habits"_s);

    // The tours can point at the destinations.
    QWidget *navigation = hub->sideNavigation() ? hub->sideNavigation() : hub->localNavigation();
    ASSERT_NE(navigation, nullptr);
    for (const ProgramTabInfo &tab : ProgramPage::tabs()) {
        const QList<QWidget *> views = liveAnchorViews(shell->guideController()->anchors(), tab.anchorId);
        ASSERT_EQ(views.size(), 1) << tab.anchorId.toStdString();
        EXPECT_TRUE(navigation->isAncestorOf(views.front()));
    }

    // Tabs go both ways between the hub and the shell.
    hub->_selectTab(2);
    EXPECT_EQ(shell->programTab(), 2);
    shell->_openProgramTab(1);
    EXPECT_EQ(hub->selectedIndex(), 1);
    shell->_select(u"dashboard"_s);
    shell->_select(u"program"_s);
    EXPECT_EQ(hub->selectedIndex(), 1);
    EXPECT_EQ(hubOf(shell), hub);
}

TEST(ProgramDestinationTest, TheProgramRegistersTheHubAsTheShellsProgram)
{
    ServiceLocator container;
    registerApplicationPages(container);
    EXPECT_TRUE(PageRegistry::of(container)->hasShellDestination(u"program"_s));
}

TEST_F(ProgramShellTest, TheTasksTab_IsTheTaskListWithoutAppBarOrHeader)
{
    TaskBlocHarness harness;
    TaskFields fields = sampleFields(u"t1"_s, u"نوشتن گزارش"_s);
    fields.scheduledAt = harness.clock()->now();
    harness.store(fields);
    scope->put<TaskBloc>(harness.bloc());
    for (int width : {1600, 800}) {
        SCOPED_TRACE(width);
        MainNavigationShell *shell = show(width);
        ASSERT_NE(shell, nullptr);
        shell->_select(u"program"_s);
        pumpTurns();
        ProgramPage *hub = hubOf(shell);
        ASSERT_NE(hub, nullptr);
        hub->destinations()[1]->activate();
        pumpTurns(10);
        EXPECT_EQ(shell->programTab(), 1);
        auto *list = qobject_cast<TaskListPage *>(hub->page(1));
        ASSERT_NE(list, nullptr);
        EXPECT_TRUE(list->isVisible());
        EXPECT_TRUE(list->appBar() == nullptr || list->appBar()->isHidden());
        EXPECT_TRUE(list->header() == nullptr || list->header()->isHidden());
        // The hub is large only on the wide window: no floating button there.
        if (hub->isLarge()) {
            EXPECT_TRUE(list->floatingButton() == nullptr || list->floatingButton()->isHidden());
        }
        window.reset();
        pumpTurns();
    }
}

TEST_F(ProgramShellTest, TheTabsGetTheHubsInputs)
{
    auto calendar = capture<CalendarPageInputs>(AppRouteKind::calendar);
    auto tasks = capture<TaskListPageInputs>(AppRouteKind::tasks);
    auto habits = capture<HabitListPageInputs>(AppRouteKind::habits);
    for (int width : {1600, 800}) {
        SCOPED_TRACE(width);
        calendar->clear();
        tasks->clear();
        habits->clear();
        navigator.calls.clear();
        MainNavigationShell *shell = show(width);
        ASSERT_NE(shell, nullptr);
        EXPECT_TRUE(tasks->empty()) << "the hub is built when it is first shown";
        shell->_select(u"program"_s);
        pumpTurns();
        ASSERT_EQ(calendar->size(), 1u);
        ASSERT_EQ(tasks->size(), 1u);
        ASSERT_EQ(habits->size(), 1u);
        ProgramPage *hub = hubOf(shell);
        ASSERT_NE(hub, nullptr);
        EXPECT_EQ(hub->page(1)->objectName(), toString(AppRouteKind::tasks));

        const CalendarPageInputs &schedule = calendar->front();
        EXPECT_FALSE(schedule.showAppBar);
        EXPECT_TRUE(schedule.programScheduleMode);
        EXPECT_FALSE(schedule.educationEnabled);
        EXPECT_FALSE(schedule.openEducation);
        EXPECT_EQ(schedule.routineUserKey, u"u1"_s);
        const TaskListPageInputs &list = tasks->front();
        EXPECT_FALSE(list.showAppBar);
        EXPECT_FALSE(list.showHeader);
        EXPECT_EQ(list.initialOwnershipScope, TaskOwnershipScope::personal);
        const HabitListPageInputs &habitList = habits->front();
        EXPECT_FALSE(habitList.showAppBar);
        // The hub's own width decides, not the window's.
        EXPECT_EQ(hub->isLarge(), width > 1024);
        EXPECT_EQ(hub->isLarge(), hub->width() >= 1024);
        EXPECT_EQ(hub->page(1)->property("showCreateButton").toBool(), !hub->isLarge());
        EXPECT_EQ(hub->page(2)->property("showCreateButton").toBool(), !hub->isLarge());

        ASSERT_TRUE(schedule.openCalendarSync && schedule.openRoutines && schedule.openFitnessHistory);
        schedule.openCalendarSync();
        schedule.openRoutines();
        schedule.openFitnessHistory();
        ASSERT_TRUE(schedule.openTask && list.onOpen && habitList.onOpen);
        list.onOpen(u"t1"_s);
        pumpTurns();
        QStringList paths;
        for (const auto &call : navigator.calls)
            paths.append(call.path);
        EXPECT_EQ(paths, (QStringList{u"/calendar/sync"_s, u"/life/fitness/routines"_s, u"/life/fitness/history"_s,
                                      u"/tasks/t1"_s}));
        window.reset();
        pumpTurns();
    }
}

} // namespace
} // namespace vevuvi::testing

#include "program_page_test.moc"
