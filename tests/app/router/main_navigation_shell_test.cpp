/*
 * Drives the main navigation shell as a live widget tree and checks what it selects, pushes,
 * offers and rebuilds. The fixture's constructor registers the fake clock and the destinations. A
 * test then adds its own pages or services and calls show(), in that order, because the shell
 * takes them from the container, registry and scope while it is built and used. After an action
 * the tests pump the event loop for queued work and advance the fake clock for delays. Results are
 * read from the shell itself, from the navigator's recorded calls and from the list of offered
 * guides.
 */
#include "app/router/main_navigation_shell.h"
#include "app/router/shell_quick_add.h"

#include "core/design_system/guide/app_context_help.h"
#include "core/design_system/guide/app_guide_host.h"
#include "core/design_system/guide/guide_overlay.h"
#include "core/design_system/motion/app_motion_policy.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/shell/adaptive_app_shell.h"
#include "core/extensions/text_helpers.h"
#include "core/guides/app_guide_command_bus.h"
#include "core/guides/app_guide_registry.h"
#include "core/shell_contracts/router_pages.h"
#include "core/shell_contracts/shell_destinations.h"
#include "core/shell_contracts/today_sections.h"
#include "features/analytics/ui/analytics_page_inputs.h"
#include "features/analytics/ui/register_analytics_pages.h"
#include "features/books/domain/book_repository.h"
#include "features/books/ui/book_focus_follow_up.h"
#include "features/dashboard/ui/dashboard_page_inputs.h"
#include "features/dashboard/ui/register_dashboard_pages.h"
#include "features/feature_manager/ui/feature_manager_page_inputs.h"
#include "features/feature_manager/ui/register_feature_manager_pages.h"
#include "features/focus_timer/ui/focus_timer_page_inputs.h"
#include "features/settings/ui/register_settings_pages.h"
#include "features/settings/ui/settings_page_inputs.h"
#include "features/tasks/ui/register_tasks_pages.h"
#include "features/tasks/ui/tasks_page_inputs.h"
#include "router_test_fixture.h"
#include "support/book_repository_stub.h"

#include "core/design_system/guide/guide_anchor_views.h"
#include "support/fake_timer_source.h"
#include "support/persian_text.h"
#include "support/test_page_stack.h"
#include "support/widget_events.h"

#include <QApplication>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi::testing {
namespace {

// Finishes at once without opening anything. The length of the list tells how often help was asked
// for, and the stored pointer tells with which controller. The pointers are not owned, so they are
// only good for comparing while the shell lives.
class CountingHelpCenter final : public HelpCenterPresenter {
public:
    QCoro::Task<void> show(QWidget *, AppGuideController *guides) override
    {
        shownWith.push_back(guides);
        co_return;
    }
    std::vector<AppGuideController *> shownWith;
};

// Knows the single id "b1". Any other id gives nullopt, which lets a test take the path of a
// missing book without a failing repository.
class FakeBooks final : public testing::BookRepositoryStub {
public:
    QCoro::Task<std::optional<Book>> getBookById(QString id) override
    {
        if (id == u"b1"_s)
            co_return Book{u"b1"_s, u"بوف کور"_s};
        co_return std::nullopt;
    }
};

// The main shell as the router builds it for a ready session, in a window of a given width
// over a page stack, with the offers' delays on a fake clock.
class MainShellTest : public RouterFixture {
protected:
    MainShellTest()
    {
        // The same clock object is kept in the fixture and in the container, so a delay inside the
        // shell ends only when a test calls advance(). No test waits in real time for an offer.
        timers = std::make_shared<FakeTimerSource>();
        container.registerSingleton<TimerSource>(timers);
        // The destinations as their features offer them, each a placeholder until a test
        // registers its page; the program hub is the tests' own to add (it is a page of its own).
        registerDashboardDestination(container, *registry);
        registerAnalyticsDestination(container, *registry);
        registerLifeDestination(container, *registry);
        registerSettingsDestination(container, *registry);
        // This is a static setting, shared by the whole test process rather than held by the
        // fixture, so the destructor has to switch it back.
        AppMotionPolicy::setPlatformReduceMotion(true);
        // No offer dialog opens over these tests: the run's one automatic offer is spent.
        AppGuideController().consumeOfferForSession();
        // The stream is static too, so it carries the requests of whichever shell is alive. Only
        // requests of kind offer are kept, in the order they arrive, which is what the timing
        // tests compare.
        offers = AppGuideCommandBus::featureStream().listen([this](const AppGuideFeatureRequest &request) {
            if (request.kind == AppGuideFeatureRequestKind::offer)
                offered.push_back(request.guideId);
        });
    }

    ~MainShellTest() override
    {
        // The widgets go first, while the container, the clock and the subscription they may still
        // use exist. The turns after it let work that was already queued finish before the static
        // state is reset.
        window.reset();
        pumpTurns(5);
        // The constructor spent the offer through a temporary controller, so the mark outlives any
        // one controller. Left set, it would carry over into the next test of the same process.
        AppGuideController::resetOfferConsumedThisRunForTesting();
        AppMotionPolicy::setPlatformReduceMotion(false);
    }

    // Builds a new window and returns its shell, or null when the page holds none. An empty root
    // means the router's own root for a ready session of user "u1". A second call replaces the
    // window, so pointers into the earlier shell, its pages or its anchors must not be used
    // afterwards.
    MainNavigationShell *show(int width, std::function<QWidget *()> root = {})
    {
        window = std::make_unique<QWidget>();
        window->setLayoutDirection(Qt::RightToLeft);
        auto *layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        stack = new TestPageStack(window.get());
        layout->addWidget(stack->host());
        window->resize(width, 760);
        QWidget *page = root ? root() : router->buildRoot(stateOf(AppStatus::ready, u"u1"_s), scope);
        stack->setRoot(page);
        window->show();
        // Qt matches a window's shortcuts only while that window is active, and a test window does
        // not reliably become active by being shown.
        QApplication::setActiveWindow(window.get());
        pumpTurns();
        shell = findIn<MainNavigationShell>(page);
        return shell;
    }

    // Keeps the order of the calls and leaves out operations other than push. Calls pile up over a
    // test, so a test that checks in steps clears navigator.calls between them.
    QStringList pushes() const
    {
        QStringList paths;
        for (const auto &call : navigator.calls) {
            if (call.operation == u"push"_s)
                paths.append(call.path);
        }
        return paths;
    }

    // The help topic open over the window, empty when none is.
    QString openTopic() const
    {
        // Searches the whole window, so help content that was dismissed but not yet deleted would
        // still be found. closeSurfaces() deletes it before the next topic is opened.
        const QList<ContextHelpContent *> open = window->findChildren<ContextHelpContent *>();
        return open.isEmpty() ? QString() : open.last()->property("topicId").toString();
    }

    void closeSurfaces()
    {
        // The top surface is read again after each dismissal, because surfaces can be stacked. The
        // loop ends only once every dismissed surface has left the host, which may take the pumped
        // turns.
        while (OverlaySurface *surface = stack->host()->topSurface()) {
            surface->dismiss();
            pumpTurns();
        }
        // Qt holds back deleteLater() when events are processed by hand outside the loop that
        // posted it. Sending the DeferredDelete events explicitly destroys the closed surfaces
        // now.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        pumpTurns();
    }

    std::shared_ptr<FakeTimerSource> timers;
    Subscription offers;
    QStringList offered;
    std::unique_ptr<QWidget> window;
    // The stack and the shell below are plain pointers that belong to the latest show(). After
    // window.reset() they must not be followed until show() has set them again.
    TestPageStack *stack = nullptr;
    MainNavigationShell *shell = nullptr;
    // Counted by the replacement quick add action of the one test that builds its shell by hand.
    // The router's own shell never touches it.
    int quickAddsSeen = 0;
};

// The order of the checks matters: isBuilt() is read for all entries first, because the later
// pageFor() calls build the pages that are still waiting.
TEST_F(MainShellTest, ReadyRoot_IsTheShell_WithFiveDestinationsAndTheCompactList)
{
    ASSERT_NE(show(1300), nullptr);
    struct Row {
        const char16_t *id;
        const char16_t *label;
        const char16_t *icon;
        // Empty for settings, the one destination without a guide anchor.
        std::optional<QString> anchor;
        const char16_t *placeholder;
    };
    const Row rows[] = {
        {u"dashboard", u"امروز", u"today", u"main.today"_s, u"/dashboard"},
        {u"program", u"برنامه", u"view_agenda", u"main.program"_s, u"/program"},
        {u"analytics", u"روند", u"insights", u"main.analytics"_s, u"/analytics"},
        {u"life", u"زندگی", u"interests", u"main.life"_s, u"/life"},
        {u"settings", u"تنظیمات", u"settings", std::nullopt, u"/settings"},
    };
    // An assertion rather than an expectation, since the loop below uses the same index for both
    // lists.
    ASSERT_EQ(shell->entries().size(), std::size(rows));
    // Only the shown destination's page is built; the others wait until they are shown or asked for.
    for (const MainNavigationEntry &entry : shell->entries())
        EXPECT_EQ(shell->pages()->slotFor(entry.id)->isBuilt(), entry.id == u"dashboard"_s) << entry.id.toStdString();
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const MainNavigationEntry &entry = shell->entries()[i];
        SCOPED_TRACE(entry.id.toStdString());
        EXPECT_EQ(entry.id, QString::fromUtf16(rows[i].id));
        EXPECT_PERSIAN_EQ(entry.item.label, QString::fromUtf16(rows[i].label));
        EXPECT_EQ(entry.item.icon, QString::fromUtf16(rows[i].icon) + u"_outlined"_s);
        EXPECT_EQ(entry.item.selectedIcon, QString::fromUtf16(rows[i].icon) + u"_rounded"_s);
        EXPECT_EQ(entry.item.guideAnchorId, rows[i].anchor);
        // Nothing is registered yet: every body is a placeholder.
        auto *placeholder = qobject_cast<PlaceholderPage *>(shell->pages()->pageFor(entry.id));
        ASSERT_NE(placeholder, nullptr);
        EXPECT_EQ(placeholder->path(), QString::fromUtf16(rows[i].placeholder));
        EXPECT_TRUE(shell->pages()->slotFor(entry.id)->isBuilt());
    }
    const AdaptiveAppShellConfig &config = shell->appShell()->config();
    // Index 4 is settings, the last of the five entries.
    EXPECT_EQ(config.utilityIndex, 4);
    EXPECT_EQ(config.selectedIndex, 0);

    // The compact list is not the entry list: its slot 2 is the add action and settings is
    // missing. Destinations after the slot therefore shift by one, so analytics is entry 2 but
    // compact item 3, and life is entry 3 but compact item 4.
    const QList<AppNavigationItem> compact = MainNavigationShell::compactItems();
    ASSERT_EQ(compact.size(), 5);
    const char16_t *compactLabels[] = {u"امروز", u"برنامه", u"افزودن", u"روند", u"زندگی"};
    const char16_t *compactAnchors[] = {u"main.today", u"main.program", u"main.quick_add", u"main.analytics",
                                        u"main.life"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_PERSIAN_EQ(compact[i].label, QString::fromUtf16(compactLabels[i]));
        EXPECT_EQ(compact[i].guideAnchorId, QString::fromUtf16(compactAnchors[i]));
        EXPECT_EQ(compact[i].isCenterAction, i == 2);
    }
    EXPECT_EQ(compact[2].icon, u"add_rounded"_s);
    EXPECT_EQ(compact[2].selectedIcon, u"add_rounded"_s);
    EXPECT_PERSIAN_EQ(compact[2].semanticsLabel.value_or(QString()), u"افزودن سریع"_s);

    // The compact highlight of each destination: settings (and anything else) shows today.
    const std::pair<QString, int> highlights[] = {{u"dashboard"_s, 0}, {u"program"_s, 1},  {u"analytics"_s, 3},
                                                  {u"life"_s, 4},      {u"settings"_s, 0}, {u"other"_s, 0}};
    for (const auto &[id, index] : highlights)
        EXPECT_EQ(MainNavigationShell::compactIndexFor(id), index) << id.toStdString();
}

// The config carries two indexes for one selection. Settings is index 4 in the wide layouts, but
// the compact bar has no item for it and falls back to 0. Only the highlight falls back; the page
// that is shown and active stays settings.
TEST_F(MainShellTest, SettingsSelectedOnAWideWindow_ShrunkToCompact_HighlightsToday_SettingsStaysShown)
{
    show(1300);
    shell->_select(u"settings"_s);
    EXPECT_EQ(shell->appShell()->config().selectedIndex, 4);
    window->resize(390, 760);
    pumpTurns();
    EXPECT_EQ(shell->appShell()->layoutKind(), AdaptiveAppShell::Layout::compact);
    EXPECT_EQ(shell->appShell()->config().compactSelectedIndex, 0);
    EXPECT_EQ(shell->pages()->currentId(), u"settings"_s);
    EXPECT_TRUE(shell->pages()->slotFor(u"settings"_s)->isActive());
}

TEST_F(MainShellTest, CentreItem_OpensQuickAdd_SelectionAndHighlightUnchanged)
{
    // The shell is built by hand here because the router's root leaves no place to swap the quick
    // add action. Context, registry and clock are then passed in explicitly, as the router is not
    // there to do it.
    show(390, [this]() -> QWidget * {
        MainNavigationShellInputs inputs;
        inputs.context = router->contextFor(stateOf(AppStatus::ready, u"u1"_s), scope);
        inputs.registry = registry;
        inputs.timers = timers;
        // Only openQuickAdd is replaced; the other actions keep the values a new
        // ShellQuickAddActions has.
        inputs.quickAdd = [this](MainNavigationShell *) {
            ShellQuickAddActions actions;
            actions.openQuickAdd = [this] { ++quickAddsSeen; };
            return actions;
        };
        return new MainNavigationShell(std::move(inputs));
    });
    ASSERT_NE(shell, nullptr);
    shell->_select(u"analytics"_s);
    QWidget *centre = shell->appShell()->findChild<QWidget *>(u"shellCenterAction"_s);
    ASSERT_NE(centre, nullptr);
    clickWidget(centre);
    pumpTurns();
    EXPECT_EQ(quickAddsSeen, 1);
    EXPECT_EQ(shell->selectedId(), u"analytics"_s);
    EXPECT_EQ(shell->appShell()->config().compactSelectedIndex, 3);
    // The one entry comes from selecting analytics, which recorded the dashboard being left. The
    // press on the centre item must add nothing to it.
    EXPECT_EQ(shell->destinationHistory(), QList<QString>{u"dashboard"_s});
}

TEST_F(MainShellTest, CentreItemAndQuickAddButton_OpenTheQuickAddSheet)
{
    // The same sheet is reached from two different buttons: the centre item at 390 and the sidebar
    // button at 1300.
    for (const auto &[width, button] :
         {std::pair{390, u"shellCenterAction"_s}, std::pair{1300, u"shellSidebarQuickAdd"_s}}) {
        SCOPED_TRACE(width);
        show(width);
        QWidget *add = nullptr;
        // More than one widget can carry the name, and a hidden one would not stand for what the
        // user can press, so a visible one is picked.
        for (QWidget *candidate : shell->appShell()->findChildren<QWidget *>(button)) {
            if (candidate->isVisible())
                add = candidate;
        }
        ASSERT_NE(add, nullptr);
        clickWidget(add);
        pumpTurns();
        EXPECT_NE(stack->host()->topSurface(), nullptr);
        EXPECT_EQ(shell->selectedId(), u"dashboard"_s);
        EXPECT_EQ(shell->appShell()->config().compactSelectedIndex, 0);
        // The sheet is closed before the next round, where show() replaces the window and the
        // stack it lies on.
        closeSurfaces();
    }
}

TEST_F(MainShellTest, OpenProgramTab_ClampsAndSelectsTheProgram)
{
    show(1300);
    // Pairs of the tab asked for and the tab opened. The valid range is 0 to 2, so 5 becomes 2 and
    // -1 becomes 0, while 1 and 2 pass unchanged.
    const std::pair<int, int> tabs[] = {{5, 2}, {-1, 0}, {1, 1}, {2, 2}};
    for (const auto &[asked, opened] : tabs) {
        // Going back to the dashboard each time makes the check on the selection mean something:
        // the call has to switch the destination as well as the tab.
        shell->_select(u"dashboard"_s);
        shell->_openProgramTab(asked);
        EXPECT_EQ(shell->selectedId(), u"program"_s) << asked;
        EXPECT_EQ(shell->programTab(), opened) << asked;
    }
    // The calendar shortcut is the schedule tab.
    shell->appShell()->config().onOpenCalendar();
    // The last row left tab 2 open, so 0 can only come from the shortcut.
    EXPECT_EQ(shell->programTab(), 0);
}

TEST_F(MainShellTest, Reselecting_RecordsNoHistory_ButSchedulesTheOffer)
{
    show(1300);
    // Two seconds take the clock past the 1650 ms of the first tour. Its offer is then cleared
    // away and cannot be mistaken for the one that reselecting causes.
    timers->advance(2s);
    offered.clear();
    shell->_select(u"dashboard"_s);
    EXPECT_TRUE(shell->destinationHistory().isEmpty());
    timers->advance(420ms);
    EXPECT_EQ(offered, QStringList{u"today_daily"_s});

    shell->_select(u"analytics"_s);
    shell->_select(u"life"_s);
    shell->_select(u"life"_s);
    shell->_select(u"analytics"_s);
    // The history holds the destinations that were left. Analytics records dashboard, life records
    // analytics, the second life records nothing, and the last analytics records life, which makes
    // three entries from four calls.
    EXPECT_EQ(shell->destinationHistory(), (QList<QString>{u"dashboard"_s, u"analytics"_s, u"life"_s}));
    // Settings asks for no tour.
    offered.clear();
    // The selection of analytics just before still has its 420 ms offer pending. An empty list
    // after one second shows that settings asks for nothing and also that leaving analytics
    // dropped its offer.
    shell->_select(u"settings"_s);
    timers->advance(1s);
    EXPECT_TRUE(offered.isEmpty());
}

TEST_F(MainShellTest, OffersAreDropped_WhenTheUserMovesOnBeforeTheDelay)
{
    registerProgramPage(container, *registry);
    show(1300);
    timers->advance(2s);
    offered.clear();
    // Leaving within 420 ms.
    shell->_select(u"analytics"_s);
    // One millisecond short of the delay. Life then starts its own 420 ms, so if the old offer had
    // survived it would show up as a second entry in the list.
    timers->advance(419ms);
    shell->_select(u"life"_s);
    timers->advance(420ms);
    EXPECT_EQ(offered, QStringList{u"life"_s});

    // Changing tab within 980 ms.
    offered.clear();
    // Two delays start here: 420 ms for the tour of the program itself and 980 ms for the tour of
    // the tab. The first has passed when the tab changes at 500 ms.
    shell->_openProgramTab(1);
    timers->advance(500ms);
    shell->_onProgramTabSelected(2);
    // This brings the clock to 1479 ms after tab 1 was opened, well past its 980 ms, yet no tour
    // of that tab appears. Tab 2 counts from its own selection and is one millisecond short.
    timers->advance(979ms);
    EXPECT_EQ(offered, QStringList{u"program_workspace"_s});
    timers->advance(1ms);
    EXPECT_EQ(offered, (QStringList{u"program_workspace"_s, u"habits"_s}));

    // Tab 0 asks for nothing; a tour of a tab that is left is dropped.
    offered.clear();
    shell->_openProgramTab(0);
    shell->_onProgramTabSelected(1);
    timers->advance(100ms);
    // Only 100 ms have gone by, so whatever the program had pending is still waiting. The two
    // seconds that follow would cover both 420 ms and 980 ms, and today's tour is still the only
    // offer.
    shell->_select(u"dashboard"_s);
    timers->advance(2s);
    EXPECT_EQ(offered, QStringList{u"today_daily"_s});
}

TEST_F(MainShellTest, TodaysTour_IsOfferedAt1650ms_OnlyWhileTodayIsShown)
{
    show(1300);
    // The delay counts from the moment the shell is shown. Stopping at 1649 ms and then adding one
    // pins the limit from both sides.
    timers->advance(1649ms);
    EXPECT_FALSE(offered.contains(u"today_daily"_s));
    timers->advance(1ms);
    EXPECT_EQ(offered, QStringList{u"today_daily"_s});

    // The first shell is destroyed before the list is cleared, so it can no longer add to it when
    // the clock moves on.
    window.reset();
    offered.clear();
    show(1300);
    timers->advance(100ms);
    // Leaving at 100 ms drops today's tour. Analytics becomes due at 520 ms, and the clock then
    // runs on past 1650 ms, so a tour that was merely delayed would show up here.
    shell->_select(u"analytics"_s);
    timers->advance(2s);
    EXPECT_EQ(offered, QStringList{u"analytics"_s});

    // A shell that is gone offers nothing.
    window.reset();
    offered.clear();
    show(1300);
    // The clock outlives the shell, so advancing it afterwards would run any timer the shell had
    // left behind.
    window.reset();
    timers->advance(2s);
    EXPECT_TRUE(offered.isEmpty());
}

TEST_F(MainShellTest, HelpTopic_FollowsTheDestinationAndTheProgramTab)
{
    struct Row {
        const char16_t *destination;
        int tab;
        const char16_t *topic;
    };
    // The tab counts only for the program: 1 is tasks, 2 is habits and 0 the program as a whole.
    // Life with tab 2 and dashboard with tab 1 show that it is ignored elsewhere, and an unknown
    // destination falls back to today.
    const Row rows[] = {
        {u"program", 1, u"topic.tasks"},       {u"program", 2, u"topic.habits"}, {u"program", 0, u"topic.program"},
        {u"analytics", 0, u"topic.analytics"}, {u"life", 2, u"topic.life"},      {u"settings", 0, u"topic.settings"},
        {u"dashboard", 1, u"topic.today"},     {u"other", 0, u"topic.today"},
    };
    for (const Row &row : rows) {
        EXPECT_EQ(MainNavigationShell::_helpTopicFor(QString::fromUtf16(row.destination), row.tab),
                  QString::fromUtf16(row.topic))
            << QString::fromUtf16(row.destination).toStdString() << row.tab;
        // Guards against a topic id that the mapping returns but the registry does not hold.
        EXPECT_NE(AppGuideRegistry::topicById(QString::fromUtf16(row.topic)), nullptr);
    }
}

TEST_F(MainShellTest, F1_OpensTheHelpOfWhatIsShown)
{
    show(1300);
    struct Row {
        std::function<void(MainNavigationShell *)> go;
        const char16_t *topic;
    };
    const Row rows[] = {
        {[](MainNavigationShell *s) { s->_openProgramTab(2); }, u"topic.habits"},
        {[](MainNavigationShell *s) { s->_select(u"settings"_s); }, u"topic.settings"},
        {[](MainNavigationShell *s) { s->_select(u"dashboard"_s); }, u"topic.today"},
    };
    for (const Row &row : rows) {
        row.go(shell);
        pumpTurns();
        // From the second round on this also shows that closing the previous help left the
        // shortcuts enabled.
        EXPECT_TRUE(shell->appShell()->shortcutsEnabled());
        QTest::keyClick(window.get(), Qt::Key_F1);
        pumpTurns();

        EXPECT_EQ(openTopic(), QString::fromUtf16(row.topic));
        closeSurfaces();
        EXPECT_EQ(stack->host()->topSurface(), nullptr);
    }
}

TEST_F(MainShellTest, SettingsDestinations_PushTheirPaths_UnknownKeysDoNothing)
{
    auto helpCenter = std::make_shared<CountingHelpCenter>();
    // Registered before show(), so that the shell opens this presenter instead of the placeholder
    // surface.
    container.registerSingleton<HelpCenterPresenter>(helpCenter);
    auto settings = capture<SettingsPageInputs>(AppRouteKind::settings);
    // Settings is not the shown destination, so nothing has been captured yet at this point. The
    // pageFor() call that follows builds the page and hands over its inputs.
    show(1300);
    // The sections of the shell's settings page.
    shell->pages()->pageFor(u"settings"_s);
    ASSERT_EQ(settings->size(), 1u);
    const auto open = (*settings)[0].onSection;
    const std::pair<QString, QString> rows[] = {
        {u"analytics"_s, u"/analytics"_s},        {u"profile"_s, u"/settings/profile"_s},
        {u"theme"_s, u"/settings/theme"_s},       {u"notifications"_s, u"/settings/notifications"_s},
        {u"calendar"_s, u"/settings/calendar"_s}, {u"energy"_s, u"/energy/setup"_s},
        {u"backup"_s, u"/settings/backup"_s},     {u"privacy"_s, u"/settings/privacy"_s},
        {u"api"_s, u"/settings/api"_s},           {u"features"_s, u"/settings/features"_s},
        {u"widgets"_s, u"/settings/widgets"_s},   {u"support"_s, u"/support"_s},
    };
    for (const auto &[key, path] : rows) {
        // Cleared for each key, so one check covers both the right path and the absence of a
        // second push.
        navigator.calls.clear();
        open(key);
        pumpTurns();
        EXPECT_EQ(pushes(), QStringList{path}) << key.toStdString();
    }
    navigator.calls.clear();
    // Keys are matched exactly: "Help" with a capital does nothing, while "help" further down
    // opens the help centre.
    for (const QString &key : {u"unknown"_s, u""_s, u"Help"_s})
        open(key);
    pumpTurns();
    EXPECT_TRUE(navigator.calls.empty());
    EXPECT_TRUE(helpCenter->shownWith.empty());

    // "help" opens the help centre with the shell's own controller, which stays alive.
    open(u"help"_s);
    pumpTurns();
    EXPECT_TRUE(navigator.calls.empty());
    ASSERT_EQ(helpCenter->shownWith.size(), 1u);
    EXPECT_EQ(helpCenter->shownWith[0], shell->guideController());
    // Needed beside the comparison above, which two null pointers would also pass.
    EXPECT_NE(shell->guideController(), nullptr);
}

// No HelpCenterPresenter is registered by this test, and the help key must still open a surface
// that can be closed again.
TEST_F(MainShellTest, HelpCentre_WithoutItsFeature_IsAPlaceholderSurface)
{
    show(1300);
    shell->_openSettingsDestination(u"help"_s);
    pumpTurns();
    EXPECT_NE(stack->host()->topSurface(), nullptr);
    closeSurfaces();
    EXPECT_EQ(stack->host()->topSurface(), nullptr);
}

// The compact bar has no settings item, so there the page is pushed over the shell and the
// selection stays. The wider layouts have the item and select it.
TEST_F(MainShellTest, AccountSettings_PushesOnCompact_SelectsOtherwise)
{
    show(390);
    shell->_openAccountSettings();
    pumpTurns();
    EXPECT_EQ(pushes(), QStringList{u"/settings"_s});
    EXPECT_EQ(shell->selectedId(), u"dashboard"_s);

    navigator.calls.clear();
    // The same shell is resized rather than built anew, which shows that the choice between
    // pushing and selecting is made at the time of the call.
    window->resize(800, 760);
    pumpTurns();
    shell->_openAccountSettings();
    pumpTurns();
    EXPECT_TRUE(pushes().isEmpty());
    EXPECT_EQ(shell->selectedId(), u"settings"_s);
    EXPECT_EQ(shell->pages()->currentId(), u"settings"_s);
}

// A tour may move the user to where its steps are, but that move must not count as navigation.
// Only "habits" expects another tab than the one set before it, and "notes" leaves analytics
// selected.
TEST_F(MainShellTest, PrepareShellGuide_SwitchesDestinationAndTab_WithoutHistory)
{
    show(1300);
    struct Row {
        const char16_t *guide;
        const char16_t *destination;
        int tab;
    };
    // Before each row: analytics selected, the program at its tasks tab.
    const Row rows[] = {
        {u"main_shell", u"dashboard", 1}, {u"today_daily", u"dashboard", 1},
        {u"quick_add", u"dashboard", 1},  {u"program_workspace", u"program", 1},
        {u"tasks", u"program", 1},        {u"habits", u"program", 2},
        {u"analytics", u"analytics", 1},  {u"life", u"life", 1},
        {u"notes", u"analytics", 1},
    };
    for (const Row &row : rows) {
        const QString id = QString::fromUtf16(row.guide);
        SCOPED_TRACE(id.toStdString());
        shell->_openProgramTab(1);
        shell->_select(u"analytics"_s);
        // A copy, taken after the two setup calls because those do add to the history. What is
        // compared is the effect of the preparation alone.
        const QList<QString> history = shell->destinationHistory();
        const AppGuideDefinition *guide = AppGuideRegistry::guideById(id);
        ASSERT_NE(guide, nullptr);
        // The task has to stay in scope until it is finished, as it owns the coroutine. If the
        // pumping ends early, the isReady() expectation after it reports that.
        QCoro::Task<void> prepared = shell->_prepareShellGuide(*guide);
        pumpUntil([&] { return prepared.isReady(); });
        EXPECT_TRUE(prepared.isReady());
        EXPECT_EQ(shell->selectedId(), QString::fromUtf16(row.destination));
        EXPECT_EQ(shell->programTab(), row.tab);
        EXPECT_EQ(shell->destinationHistory(), history);
        EXPECT_EQ(shell->pages()->currentId(), QString::fromUtf16(row.destination));
    }
}

TEST_F(MainShellTest, Anchors_AreLiveOnTheLayoutOfTheWindow)
{
    struct Row {
        int width;
        const char16_t *quickAdd;
    };
    // Three frames over four widths: compact at 390, the rail at 800, and the sidebar at both 1100
    // and 1300. One anchor id stands for a different button in each frame.
    const Row rows[] = {{390, u"shellCenterAction"},
                        {800, u"shellRailQuickAdd"},
                        {1100, u"shellSidebarQuickAdd"},
                        {1300, u"shellSidebarQuickAdd"}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.width);
        show(row.width);
        // The reference points into the controller of the current shell, so it is fetched again in
        // each round after show().
        const AppGuideAnchorRegistry &anchors = shell->guideController()->anchors();
        const QList<QWidget *> quickAdd = liveAnchorViews(anchors, u"main.quick_add"_s);
        ASSERT_FALSE(quickAdd.isEmpty());
        EXPECT_EQ(quickAdd.first()->objectName(), QString::fromUtf16(row.quickAdd));
        EXPECT_TRUE(anchorRectInWindow(anchors, u"main.quick_add"_s).has_value());
        for (const QString &id : {u"main.today"_s, u"main.program"_s, u"main.analytics"_s, u"main.life"_s})
            EXPECT_TRUE(isAnchorShown(anchors, id)) << id.toStdString();
    }
    // After a change of layout class the new frame's anchors are live.
    window->resize(800, 760);
    pumpTurns();
    // The shell is still the one of the last row, moved from sidebar to rail by the resize. The id
    // must now lead to the rail's button first, not to the one of the frame that was replaced.
    const QList<QWidget *> rail = liveAnchorViews(shell->guideController()->anchors(), u"main.quick_add"_s);
    ASSERT_FALSE(rail.isEmpty());
    EXPECT_EQ(rail.first()->objectName(), u"shellRailQuickAdd"_s);
}

TEST_F(MainShellTest, MainTourStepThree_SpotlightsTheQuickAddOfTheLayout)
{
    const std::pair<int, QString> rows[] = {
        {390, u"shellCenterAction"_s}, {800, u"shellRailQuickAdd"_s}, {1300, u"shellSidebarQuickAdd"_s}};
    for (const auto &[width, name] : rows) {
        SCOPED_TRACE(width);
        show(width);
        AppGuideController *guides = shell->guideController();
        // The tour starts at step 0, so two calls of next() lead to index 2, the third step.
        guides->startMainTour();
        guides->next();
        guides->next();
        pumpTurns();
        // Pumping before the advance lets queued work start its timers, and pumping after it lets
        // their effects reach the overlay before the checks.
        timers->advance(500ms);
        pumpTurns();
        ASSERT_NE(guides->activeStep(), nullptr);
        EXPECT_EQ(guides->activeStep()->anchorId, u"main.quick_add"_s);
        EXPECT_EQ(guides->activeStepIndex(), 2);
        auto *overlay = shell->guideHost()->overlay();
        ASSERT_NE(overlay, nullptr);
        QWidget *button = liveAnchorViews(guides->anchors(), u"main.quick_add"_s).value(0);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->objectName(), name);
        // The button's corner is taken to window coordinates and from there into the overlay's
        // own, as the two are not parent and child. With the overlay at (0, 40) and the button at
        // (20, 700) in the window, the result is (20, 660). The match is exact, with no padding
        // around the button.
        const QRectF expected(overlay->mapFrom(window.get(), button->mapTo(window.get(), QPoint())), button->size());
        ASSERT_TRUE(overlay->targetEnd().has_value());
        EXPECT_EQ(*overlay->targetEnd(), expected);
        // Ends the tour while its shell still exists; the next round replaces the window.
        guides->skip();
        pumpTurns();
    }
}

// Selecting only changes which page is active. The same pointer after life and back shows that the
// dashboard page was hidden and not rebuilt.
TEST_F(MainShellTest, Pages_StayAlive_OnlyTheShownOneIsActive)
{
    show(1300);
    QWidget *today = shell->pages()->pageFor(u"dashboard"_s);
    shell->_select(u"life"_s);
    shell->_select(u"dashboard"_s);
    EXPECT_EQ(shell->pages()->pageFor(u"dashboard"_s), today);
    for (const MainNavigationEntry &entry : shell->entries())
        EXPECT_EQ(shell->pages()->slotFor(entry.id)->isActive(), entry.id == u"dashboard"_s) << entry.id.toStdString();
    // The active state is also set on the page widget as a dynamic property, so a page can read it
    // without knowing the slot it sits in.
    EXPECT_TRUE(today->property("shellDestinationActive").toBool());
    EXPECT_FALSE(shell->pages()->pageFor(u"life"_s)->property("shellDestinationActive").toBool());
}

TEST_F(MainShellTest, RegisteredPages_GetTheShellsInputs_AndTheProgramTab)
{
    registerProgramPage(container, *registry);
    // Shared, because the registered builder keeps its own copy of the pointer and may run at any
    // time. The stored inputs include the shell's callbacks, which the test calls later as a page
    // would.
    auto today = std::make_shared<std::vector<DashboardPageInputs>>();
    registry->registerPage<DashboardPageInputs>(AppRouteKind::dashboard, [today](const DashboardPageInputs &inputs) {
        today->push_back(inputs);
        return new QWidget;
    });
    auto settings = capture<SettingsPageInputs>(AppRouteKind::settings);
    auto tabs = std::make_shared<std::vector<int>>();
    auto program = std::make_shared<std::vector<ProgramPageInputs>>();
    registry->registerShellDestination<ProgramPageInputs>(u"program"_s, [program, tabs](const ProgramPageInputs &in) {
        program->push_back(in);
        // A page learns of tab changes through this watcher, so it need not be rebuilt when the
        // shell switches the tab.
        in.watchTab([tabs](int tab) { tabs->push_back(tab); });
        return new QWidget;
    });
    auto analytics = capture<AnalyticsPageInputs>(AppRouteKind::analytics);
    auto life = std::make_shared<std::vector<LifeHubPageInputs>>();
    registry->registerShellDestination<LifeHubPageInputs>(u"life"_s, [life](const LifeHubPageInputs &in) {
        life->push_back(in);
        return new QWidget;
    });
    container.registerSingleton<BookRepository>(std::make_shared<FakeBooks>());
    registerBookFocusSource(container);
    show(1300);
    EXPECT_TRUE(analytics->empty()) << "built before it was shown";
    // Builds the pages still waiting. The sizes checked afterwards are exactly one, so asking for
    // the dashboard, which was already built, must not build it twice.
    for (const MainNavigationEntry &entry : shell->entries())
        shell->pages()->pageFor(entry.id);
    ASSERT_EQ(analytics->size(), 1u);
    ASSERT_EQ(life->size(), 1u);
    (*analytics)[0].onReport();
    (*analytics)[0].onRecommendation(LifeRecommendation{.target = LifeRecommendationTarget::none});
    (*analytics)[0].onRecommendation(LifeRecommendation{.target = LifeRecommendationTarget::water});
    (*life)[0].open(u"/goals"_s);
    pumpTurns();
    // Four callbacks, three pushes: a recommendation whose target is none leads nowhere.
    EXPECT_EQ(pushes(), (QStringList{u"/analytics/report"_s, u"/life/water"_s, u"/goals"_s}));
    navigator.calls.clear();
    ASSERT_EQ(today->size(), 1u);
    ASSERT_EQ(settings->size(), 1u);
    ASSERT_EQ(program->size(), 1u);
    EXPECT_TRUE((*settings)[0].isShellDestination);
    EXPECT_EQ((*today)[0].context.guideScope, shell->guideHost()->scope());

    (*today)[0].openProgramTab(2);
    EXPECT_EQ(shell->selectedId(), u"program"_s);
    ASSERT_FALSE(tabs->empty());
    EXPECT_EQ(tabs->back(), 2);
    (*program)[0].onTabSelected(7);
    // Tabs reported by the page are clamped like those the shell is asked for, so 7 becomes 2.
    EXPECT_EQ(shell->programTab(), 2);
    (*program)[0].onTabSelected(0);
    EXPECT_EQ(shell->programTab(), 0);

    // Reading a book with focus: a known book opens "/focus", a missing one nothing.
    (*today)[0].readBookWithFocus(u"gone"_s);
    (*today)[0].readBookWithFocus(u"b1"_s);
    pumpTurns();
    // Two books were asked for and one push came out, since "gone" is not in the repository.
    ASSERT_EQ(pushes(), QStringList{u"/focus"_s});
    // The pointer form of any_cast gives null when the stored type differs, where the value form
    // would throw. The result points into navigator.calls, so it must be read before the calls are
    // cleared below.
    const auto *arguments = std::any_cast<FocusSetupArguments>(&navigator.calls.back().arguments);
    ASSERT_NE(arguments, nullptr);
    EXPECT_EQ(arguments->sourceType, u"book"_s);
    EXPECT_EQ(arguments->sourceId, u"b1"_s);
    EXPECT_EQ(arguments->sourceLabel, u"بوف کور"_s);
    EXPECT_EQ(arguments->minutesPerSession, 25);
    EXPECT_FALSE(arguments->startImmediately);

    navigator.calls.clear();
    (*settings)[0].onSection(u"theme"_s);
    (*today)[0].openAccountSettings();
    pumpTurns();
    // Only the theme section is pushed. At this width opening the account settings selects the
    // settings destination instead, as the next check shows.
    EXPECT_EQ(pushes(), QStringList{u"/settings/theme"_s});
    EXPECT_EQ(shell->selectedId(), u"settings"_s);
}

TEST_F(MainShellTest, ThePaletteListsThePagesOfTheEnabledFeaturesAndTheTemplates_AndPushesTheirRoutes)
{
    auto features = std::make_shared<TestFeatureManager>();
    // Put into the scope before show(), so that the shell finds it when it is built.
    scope->put<FeatureManagerBloc>(features);
    FeatureManagerState state;
    state.status = FeatureManagerStatus::ready;
    state.features = {AppFeature{.id = u"notes"_s, .enabled = true}, AppFeature{.id = u"goals"_s, .enabled = false},
                      AppFeature{.id = u"alarms"_s, .enabled = true}};
    features->set(state);
    show(1300);
    // Cuts nine fixed actions off, four in front and five behind. With three pages there are 12
    // actions, so mid(4, 3) leaves just those. Non-joiners are removed because the expected titles
    // are written without them.
    const auto pageTitles = [this] {
        QStringList titles;
        for (const CommandPaletteAction &action : shell->appShell()->paletteActions())
            titles.append(withoutNonJoiners(action.title));
        // The four destinations come first, the five fixed commands last.
        return titles.mid(4, titles.size() - 9);
    };
    // Goals is switched off and is missing, while the templates page appears without having a
    // switch in the list.
    EXPECT_EQ(pageTitles(), (QStringList{u"رفتن به یادداشتها"_s, u"رفتن به آلارمها"_s, u"رفتن به قالبهای برنامه"_s}));
    const QList<CommandPaletteAction> actions = shell->appShell()->paletteActions();
    // Positions 4 to 6 are the same three pages, right after the four destinations.
    for (int i = 4; i < 7; ++i)
        actions.at(i).action();
    EXPECT_EQ(pushes(), (QStringList{u"/notes"_s, u"/alarms"_s, u"/templates"_s}));
    EXPECT_TRUE(actions.at(4).keywords.contains(u"صفحه"_s));

    // The palette follows the switches as they are when it opens.
    state.features[1].enabled = true;
    state.features[2].enabled = false;
    // The state above is the test's own copy; the shell sees the two changed switches only once
    // they are set here.
    features->set(state);
    pumpTurns();
    EXPECT_EQ(pageTitles(), (QStringList{u"رفتن به یادداشتها"_s, u"رفتن به هدفها"_s, u"رفتن به قالبهای برنامه"_s}));
}

TEST_F(MainShellTest, FeatureChanges_RebuildOnlyThePagesTheyConcern)
{
    auto features = std::make_shared<TestFeatureManager>();
    scope->put<FeatureManagerBloc>(features);
    // Today follows water's switch through a section of water.
    TodaySections::of(container)->add({.featureId = u"water"_s, .id = u"today:water"_s});
    show(1300);
    // A QPointer turns null when its widget is destroyed. That proves the old page is gone, which
    // comparing addresses could not, since a new widget may get the old address.
    const QPointer<QWidget> today = shell->pages()->pageFor(u"dashboard"_s);
    QWidget *analytics = shell->pages()->pageFor(u"analytics"_s);
    FeatureManagerState state;
    state.status = FeatureManagerStatus::ready;
    state.features = {AppFeature{.id = u"water"_s, .enabled = true, .showInToday = true, .showInQuickAdd = true}};
    features->set(state);
    pumpTurns();
    EXPECT_TRUE(today.isNull());
    EXPECT_TRUE(shell->pages()->slotFor(u"dashboard"_s)->isBuilt()) << "the shown page is built again at once";
    // Analytics has no tie to water's switch, so the page built before the change must still be
    // there.
    EXPECT_EQ(shell->pages()->pageFor(u"analytics"_s), analytics);
    EXPECT_EQ(shell->featureSwitches().features.size(), 1);
    // The selection is kept.
    EXPECT_EQ(shell->pages()->currentId(), u"dashboard"_s);
}

TEST_F(MainShellTest, Destinations_AreBuiltAgainOnlyWhenTheirSignatureChanges_OrTakeNewInputsInPlace)
{
    auto features = std::make_shared<TestFeatureManager>();
    scope->put<FeatureManagerBloc>(features);
    std::shared_ptr<ShellDestinations> destinations = ShellDestinations::of(container);
    auto lifeBuilds = std::make_shared<QStringList>();
    auto programUpdates = std::make_shared<QStringList>();
    // Counts the features listed, whether enabled or not. It serves as the program's signature and
    // also as the text the test records.
    const auto count = [](const ShellDestinationInputs &in) { return QString::number(in.features.features.size()); };
    // The life page's signature is just "on" or "off" for water, and it has no in-place update. A
    // changed signature therefore leaves rebuilding as the only way.
    destinations->add(
        {u"life"_s,
         [lifeBuilds, count](const ShellDestinationInputs &in) {
             lifeBuilds->append(in.destinationId + u':' + count(in));
             return new QWidget;
         },
         [](const ShellDestinationInputs &in) { return in.features.isEnabled(u"water"_s) ? u"on"_s : u"off"_s; },
         {}});
    // The signature changes with each added feature, but the update function returns true, meaning
    // that the existing page took the new inputs and need not be rebuilt.
    destinations->add({u"program"_s, [](const ShellDestinationInputs &) { return new QWidget; }, count,
                       [programUpdates, count](QWidget *, const ShellDestinationInputs &in) {
                           programUpdates->append(count(in));
                           return true;
                       }});
    show(1300);
    const QPointer<QWidget> life = shell->pages()->pageFor(u"life"_s);
    const QPointer<QWidget> program = shell->pages()->pageFor(u"program"_s);
    EXPECT_EQ(*lifeBuilds, QStringList{u"life:0"_s});

    // Books switched on: the life page does not follow it, the program page takes it in place.
    FeatureManagerState state;
    state.status = FeatureManagerStatus::ready;
    // Life's signature stays "off", so nothing happens to that page. The program's goes from "0"
    // to "1", which calls its update function once.
    state.features = {AppFeature{.id = u"books"_s, .enabled = true}};
    features->set(state);
    pumpTurns();
    EXPECT_EQ(shell->pages()->pageFor(u"life"_s), life.data());
    EXPECT_EQ(shell->pages()->pageFor(u"program"_s), program.data());
    EXPECT_EQ(*programUpdates, QStringList{u"1"_s});

    // Water switched on: the life page is built again, with the new switches.
    state.features.append(AppFeature{.id = u"water"_s, .enabled = true});
    // Life's signature now goes from "off" to "on" and the program's from "1" to "2". One change
    // thus takes both paths, a rebuild and an update in place.
    features->set(state);
    pumpTurns();
    EXPECT_TRUE(life.isNull());
    // Asking for the page makes sure it is built before the recorded builds are compared. The new
    // entry reads "life:2" because books and water are both listed by then.
    EXPECT_NE(shell->pages()->pageFor(u"life"_s), nullptr);
    EXPECT_EQ(*lifeBuilds, (QStringList{u"life:0"_s, u"life:2"_s}));
    EXPECT_EQ(*programUpdates, (QStringList{u"1"_s, u"2"_s}));
    EXPECT_EQ(shell->pages()->pageFor(u"program"_s), program.data());
}

} // namespace
} // namespace vevuvi::testing
