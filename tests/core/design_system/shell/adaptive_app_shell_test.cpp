/*
 * Checks how the shell rearranges itself around one body widget as the window width changes, and
 * how clicks, key presses and the command palette reach the callbacks in its config. The fixture
 * puts the shell at the root of a page stack inside a real window; a test then resizes, clicks or
 * types, and reads child widgets by object name. The config's callbacks write into a Calls record,
 * so a test compares what was recorded with what it expects. Layout and focus changes arrive
 * through the event queue, which is why events are processed between an action and its check.
 */
#include "core/design_system/feedback/app_dynamic_island.h"
#include "core/design_system/feedback/app_feedback_host.h"
#include "core/design_system/motion/app_motion_policy.h"
#include "core/design_system/navigation/app_bottom_navigation.h"
#include "core/design_system/navigation/app_page_route.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/palette/command_palette.h"
#include "core/design_system/shell/adaptive_app_shell.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/typography/app_text.h"
#include "core/shared/spawn.h"
#include "support/animation_time.h"
#include "support/event_pump.h"
#include "support/persian_text.h"
#include "support/test_page_stack.h"
#include "support/widget_events.h"

#include <QApplication>
#include <QLineEdit>
#include <QShortcut>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::clickWidget;
using testing::TestPageStack;

// The same icon serves the plain and the selected state, so tests tell selection by properties and
// not by icon. Without an anchor the item has no guide anchor at all, as for settings.
AppNavigationItem item(const QString &label, const QString &icon, std::optional<QString> anchor = std::nullopt)
{
    return {.label = label,
            .icon = icon,
            .selectedIcon = icon,
            .semanticsLabel = std::nullopt,
            .isCenterAction = false,
            .guideAnchorId = std::move(anchor)};
}

// What the shell records of the actions it calls.
struct Calls {
    // Kept in call order, so comparing the whole vector also proves that nothing extra was called.
    std::vector<QString> names;
    // Indices into the full destinations list, with settings at 4.
    std::vector<int> destinations;
    // Indices into the compact list, which counts differently: the third full destination is 2 in
    // the full list but 3 here, because the quick add item takes slot 2.
    std::vector<int> compact;
};

// The callbacks keep the bare pointer, so the Calls object must outlive every shell built from
// this config.
AdaptiveAppShellConfig mainShellConfig(Calls *calls)
{
    AdaptiveAppShellConfig config;
    config.destinations = {item(u"امروز"_s, u"dashboard_rounded"_s, u"main.today"_s),
                           item(u"برنامه"_s, u"event_note_rounded"_s, u"main.program"_s),
                           item(u"روند"_s, u"insights_rounded"_s, u"main.analytics"_s),
                           item(u"زندگی"_s, u"spa_rounded"_s, u"main.life"_s),
                           item(u"تنظیمات"_s, u"settings_outlined"_s)};
    config.selectedIndex = 0;
    // Points at the last entry of destinations. The rail and the sidebar show that entry as a
    // separate utility button, which leaves four ordinary rows out of five.
    config.utilityIndex = 4;
    config.userDisplayName = u"سارا"_s;
    // Both lambdas capture by value, so the callbacks stay valid after this local helper and its
    // argument are gone.
    const auto record = [calls](QString name) { return [calls, name] { calls->names.push_back(name); }; };
    config.onDestinationSelected = [calls](int i) { calls->destinations.push_back(i); };
    config.onCreateTask = record(u"task"_s);
    config.onQuickAdd = record(u"quickAdd"_s);
    config.onStartFocus = record(u"focus"_s);
    config.onOpenCalendar = record(u"calendar"_s);
    config.onOpenSettings = record(u"settings"_s);
    config.onOpenHelp = record(u"help"_s);
    AppNavigationItem quickAdd = item(u"افزودن"_s, u"add_rounded"_s, u"main.quick_add"_s);
    quickAdd.semanticsLabel = u"افزودن سریع"_s;
    quickAdd.isCenterAction = true;
    // The centre item stands in the middle, at index 2, and settings has no entry here. A
    // selection therefore needs two numbers, one for each list.
    config.compactDestinations = {config.destinations.at(0), config.destinations.at(1), quickAdd,
                                  config.destinations.at(2), config.destinations.at(3)};
    config.onCompactDestinationSelected = [calls](int i) { calls->compact.push_back(i); };
    return config;
}

// Holds one shown and active window with the shell as the stack's root. Tests start at 1100 by
// 800, a desktop layout with the sidebar collapsed.
class AdaptiveAppShellTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AppMotionPolicy::setFollowApplicationState(false);
        // With motion reduced, a toggled sidebar has its final width at once, so most tests can
        // check it without waiting. The glide test switches this off for itself.
        AppMotionPolicy::setPlatformReduceMotion(true);
        // Applied before any widget is built, so that the shell is created under a known theme.
        AppTheme::apply(buildAppTheme(AppPalette::vevuviTeal, Brightness::light));
        window = std::make_unique<QWidget>();
        stack = new TestPageStack(window.get());
        body = new QWidget;
        auto *column = new QVBoxLayout(body);
        field = new QLineEdit(body);
        column->addWidget(field);
        column->addStretch(1);
        // Hands the body, with the text field inside it, to the shell. The fixture's pointers to
        // them only observe from here on.
        shell = new AdaptiveAppShell(body, mainShellConfig(&calls));
        stack->setRoot(shell);
        resizeWindow(1100, 800);
        window->show();
        window->activateWindow();
        // Key events and focus depend on the window being active, and a window system may not
        // grant activateWindow at once, so the application is told directly.
        QApplication::setActiveWindow(window.get());
        QApplication::processEvents();
    }

    // Overlays are closed while their host still exists, then the window takes the stack and the
    // shell with it. The motion setting is static and outlives the fixture, so it is put back for
    // tests that follow.
    void TearDown() override
    {
        stack->overlayHost()->dismissAll();
        QApplication::processEvents();
        window.reset();
        QApplication::processEvents();
        AppMotionPolicy::setPlatformReduceMotion(false);
    }

    // The stack's host is given the new rectangle by hand along with the window. Events are
    // processed before returning, so callers can read geometry straight away.
    void resizeWindow(int width, int height = 800)
    {
        window->resize(width, height);
        stack->host()->setGeometry(0, 0, width, height);
        QApplication::processEvents();
    }

    // Searches the shell's whole subtree and gives nullptr when no child has both the name and the
    // type. Tests use that null as proof that a layout lacks a part.
    template <typename T = QWidget>
    T *part(const QString &name) const
    {
        return shell->findChild<T *>(name);
    }

    // Tests index this list by destination, so the shell's rows must be found in destination
    // order.
    QList<QWidget *> parts(const QString &name) const { return shell->findChildren<QWidget *>(name); }

    // Declared before the window, so it is destroyed after it: members go in reverse order, and
    // the shell's callbacks point here.
    Calls calls;
    std::unique_ptr<QWidget> window;
    // This and the pointers below are owned through the widget tree under window. A test that
    // deletes the shell itself must clear those that went with it.
    TestPageStack *stack = nullptr;
    QWidget *body = nullptr;
    QLineEdit *field = nullptr;
    AdaptiveAppShell *shell = nullptr;
};

struct LayoutCase {
    int width;
    AdaptiveAppShell::Layout layout;
    int sidebar; // 0 without a sidebar
};

TEST_F(AdaptiveAppShellTest, EachWindowClassGetsItsLayoutAroundTheSameBody)
{
    // Covers both sides of the changes: 599 is still compact, 1024 is already desktop, and the
    // sidebar is 68 wide at 1100 but 216 at 1300. The widths are out of order on purpose of
    // coverage, since going from 1500 to 599 and back to 1024 makes one shell leave and re-enter
    // layouts.
    const LayoutCase cases[] = {
        {390, AdaptiveAppShell::Layout::compact, 0},    {800, AdaptiveAppShell::Layout::medium, 0},
        {1100, AdaptiveAppShell::Layout::desktop, 68},  {1300, AdaptiveAppShell::Layout::desktop, 216},
        {1500, AdaptiveAppShell::Layout::desktop, 216}, {599, AdaptiveAppShell::Layout::compact, 0},
        {1024, AdaptiveAppShell::Layout::desktop, 68},
    };
    for (const LayoutCase &c : cases) {
        SCOPED_TRACE(c.width);
        resizeWindow(c.width);
        EXPECT_EQ(shell->layoutKind(), c.layout);
        // The body must be moved between layouts and not rebuilt; otherwise text or focus inside
        // it would be lost on a resize.
        EXPECT_EQ(body->parentWidget(), shell->frame());
        EXPECT_TRUE(body->isVisible());
        switch (c.layout) {
        case AdaptiveAppShell::Layout::compact: {
            QWidget *bar = part(u"shellBottomBar"_s);
            ASSERT_NE(bar, nullptr);
            // QRect::bottom() is the last row inside the rectangle, so a bar flush with the
            // shell's lower edge ends at height - 1.
            EXPECT_EQ(bar->geometry().bottom(), shell->height() - 1);
            // The body's last row is the one directly above the bar: no gap and no overlap.
            EXPECT_EQ(body->geometry().bottom(), bar->geometry().top() - 1);
            QWidget *centre = part(u"shellCenterAction"_s);
            ASSERT_NE(centre, nullptr);
            // Centred on the bar's top edge, 4 lower.
            EXPECT_NEAR(centre->geometry().center().y(), bar->geometry().top() + 4, 1);
            EXPECT_NEAR(centre->geometry().center().x(), bar->geometry().center().x(), 1);
            EXPECT_EQ(part(u"shellRail"_s), nullptr);
            EXPECT_EQ(part(u"shellSidebar"_s), nullptr);
            // The footer reserves room over a sidebar's lower rows, and there is no sidebar here.
            EXPECT_EQ(AppSystemInsets::startFooter(shell), 0);
            break;
        }
        case AdaptiveAppShell::Layout::medium: {
            QWidget *rail = part(u"shellRail"_s);
            ASSERT_NE(rail, nullptr);
            // At the right edge whatever the direction; no top bar.
            EXPECT_EQ(rail->geometry().right(), shell->width() - 1);
            EXPECT_LT(body->geometry().right(), rail->geometry().left());
            EXPECT_EQ(part(u"shellTopBar"_s), nullptr);
            EXPECT_EQ(part(u"shellBottomBar"_s), nullptr);
            break;
        }
        case AdaptiveAppShell::Layout::desktop: {
            QWidget *sidebar = part(u"shellSidebar"_s);
            QWidget *topBar = part(u"shellTopBar"_s);
            ASSERT_NE(sidebar, nullptr);
            ASSERT_NE(topBar, nullptr);
            EXPECT_EQ(sidebar->width(), c.sidebar);
            EXPECT_EQ(sidebar->geometry().right(), shell->width() - 1);
            EXPECT_EQ(topBar->height(), 56);
            // One pixel column stays between the bar and the sidebar: at 1100 the bar is 1100 - 68
            // - 1 = 1031 wide.
            EXPECT_EQ(topBar->width(), shell->width() - c.sidebar - 1);
            // The bar's 56 rows plus one row between it and the body.
            EXPECT_EQ(body->geometry().top(), 57);
            // Asks for visibility relative to the shell. The labels still exist in a collapsed
            // sidebar and are merely hidden, so the lookup is not null at either width.
            EXPECT_EQ(part(u"shellProductName"_s)->isVisibleTo(shell), c.sidebar == 216);
            EXPECT_EQ(part(u"shellSidebarName"_s)->isVisibleTo(shell), c.sidebar == 216);
            // The feedback pill's corner is kept clear of the lower rows: help, the toggle and
            // the name (and settings when the shell has a utility destination).
            QWidget *lower =
                part(u"shellSidebarUtility"_s) ? part(u"shellSidebarUtility"_s) : part(u"shellSidebarHelp"_s);
            // Measured from the top of the highest lower row down to the sidebar's bottom edge.
            EXPECT_EQ(AppSystemInsets::startFooter(shell), sidebar->height() - lower->y());
            EXPECT_GE(AppSystemInsets::startFooter(shell), sidebar->height() - part(u"shellSidebarHelp"_s)->y());
            break;
        }
        }
    }
}

// A shell replaced in the same window (a new session's shell shown before the old one goes)
// must not take the new sidebar's footer with it: the pill would sit on the new name.
TEST_F(AdaptiveAppShellTest, AShellGoingAfterItsSuccessorLeavesTheSuccessorsFooter)
{
    resizeWindow(1280, 720);
    const int footer = AppSystemInsets::startFooter(shell);
    // Makes sure that there is a real footer first. If it were 0, the equality checks below would
    // hold without proving anything.
    ASSERT_GT(footer, 44);

    Calls otherCalls;
    // Parented to the stack's host beside the first shell and not set as root, so both exist in
    // one window at the same time and it needs its geometry set by hand.
    auto *next = new AdaptiveAppShell(new QWidget, mainShellConfig(&otherCalls), stack->host());
    next->setGeometry(0, 0, 1280, 720);
    next->show();
    QApplication::processEvents();
    // Both shells have the same size and rows, so the value stays equal whichever of them set it
    // last.
    ASSERT_EQ(AppSystemInsets::startFooter(shell), footer);

    delete shell;
    // The body and the field were deleted with the shell, so these pointers would dangle if they
    // were kept.
    shell = nullptr;
    body = nullptr;
    field = nullptr;
    QApplication::processEvents();
    EXPECT_EQ(AppSystemInsets::startFooter(next), footer);

    // The shell that owns the footer still takes it back when it goes.
    delete next;
    QApplication::processEvents();
    // Read through the window, since both shells are gone by now and the footer belongs to the
    // window they shared.
    EXPECT_EQ(AppSystemInsets::startFooter(window.get()), 0);
}

// Width alone decides until the user toggles: collapsed at 1100, open at 1300. After a toggle the
// choice wins, so each half of the test moves to a width whose default would be, or stay, the
// opposite.
TEST_F(AdaptiveAppShellTest, TheUsersSidebarChoiceHoldsAcross1280)
{
    resizeWindow(1100);
    EXPECT_TRUE(shell->isSidebarCollapsed());
    clickWidget(part(u"shellSidebarToggle"_s));
    EXPECT_FALSE(shell->isSidebarCollapsed());
    // The stored choice is the collapsed flag, so false means that the user wants the sidebar
    // open.
    EXPECT_EQ(shell->sidebarChoice(), false);
    // By width alone 1050 would give 68, as 1024 and 1100 do, so 216 can only come from the
    // choice.
    resizeWindow(1050);
    EXPECT_EQ(part(u"shellSidebar"_s)->width(), 216);

    resizeWindow(1300);
    shell->toggleSidebar();
    EXPECT_EQ(part(u"shellSidebar"_s)->width(), 68);
    // The reverse case: 1500 would open the sidebar by default, but the choice made at 1300 keeps
    // it at 68.
    resizeWindow(1500);
    EXPECT_EQ(part(u"shellSidebar"_s)->width(), 68);
    EXPECT_TRUE(part(u"shellSidebar"_s)->property("collapsed").toBool());
}

TEST_F(AdaptiveAppShellTest, TheToggleGlidesOver260msWhenMotionIsAllowed)
{
    resizeWindow(1100);
    // Switched on only after the resize, so the toggle is the one change that can animate.
    AppMotionPolicy::setPlatformReduceMotion(false);
    shell->toggleSidebar();
    QApplication::processEvents();
    // Just after the toggle the width must still be short of its target; a jump straight to 216
    // would fail here.
    EXPECT_LT(shell->sidebarWidth(), 216);
    EXPECT_TRUE(
        testing::advanceAnimationsUntil([&] { return shell->sidebarWidth() == 216; }, std::chrono::milliseconds(2000)));
    EXPECT_EQ(part(u"shellSidebar"_s)->width(), 216);
    AppMotionPolicy::setPlatformReduceMotion(true);
}

TEST_F(AdaptiveAppShellTest, SettingsOnAMediumWindowMarksNoRailDestinationButTheUtilityButton)
{
    resizeWindow(800);
    // Settings is 4 in the full list and has no compact counterpart, so the compact index simply
    // stays at 0.
    shell->setSelection(4, 0);
    const QList<QWidget *> destinations = parts(u"shellRailDestination"_s);
    ASSERT_EQ(destinations.size(), 4);
    for (QWidget *destination : destinations)
        EXPECT_FALSE(destination->property("selected").toBool());
    EXPECT_TRUE(part(u"shellRailUtility"_s)->property("selected").toBool());

    // The same destination in both numberings: 2 in the full list, 3 in the compact one behind the
    // quick add item.
    shell->setSelection(2, 3);
    EXPECT_TRUE(destinations.at(2)->property("selected").toBool());
    EXPECT_FALSE(part(u"shellRailUtility"_s)->property("selected").toBool());
    // Picking a rail destination gives its index in the full list.
    clickWidget(destinations.at(3));
    EXPECT_EQ(calls.destinations, std::vector<int>{3});
    clickWidget(part(u"shellRailUtility"_s));
    clickWidget(part(u"shellRailQuickAdd"_s));
    clickWidget(part(u"shellRailHelp"_s));
    // The utility button reports through the same callback as the destinations, with its full
    // index 4, while quick add and help have callbacks of their own.
    EXPECT_EQ(calls.destinations, (std::vector<int>{3, 4}));
    EXPECT_EQ(calls.names, (std::vector<QString>{u"quickAdd"_s, u"help"_s}));
    // In the config this anchor is set on the compact centre item and on none of the full
    // destinations, yet the rail's button has to carry it as well.
    EXPECT_EQ(part(u"shellRailQuickAdd"_s)->property("guideAnchorId").toString(), u"main.quick_add"_s);
}

// At 800 the rail's settings entry stands at its foot, inside the window, and the feedback pill
// at the same corner sits above it instead of over it, at the heights a desktop gives.
TEST_F(AdaptiveAppShellTest, TheRailAt800KeepsItsSettingsEntryClearOfThePill)
{
    // A child of the window beside the stack's host, so it does not follow resizeWindow and is
    // sized, shown and raised again at each height.
    auto *feedback = new AppFeedbackHost(new QWidget, {}, window.get());
    for (const int height : {600, 720, 900}) {
        SCOPED_TRACE(height);
        resizeWindow(800, height);
        feedback->setGeometry(0, 0, 800, height);
        feedback->show();
        feedback->raise();
        QApplication::processEvents();
        // Called after the events are processed, so the pill is placed against the rail as laid
        // out at this height.
        feedback->placeIsland();
        auto *utility = part(u"shellRailUtility"_s);
        ASSERT_TRUE(utility);
        ASSERT_TRUE(utility->isVisible());
        // The entry is moved into window coordinates. The feedback host covers the window from 0,
        // 0, which lets the pill's rectangle be compared with it.
        const QRect entry(utility->mapTo(window.get(), QPoint(0, 0)), utility->size());
        EXPECT_TRUE(window->rect().contains(entry));
        EXPECT_TRUE(part(u"shellRail"_s)->rect().contains(utility->geometry()));
        const QRect pill = feedback->island()->geometry();
        EXPECT_FALSE(pill.intersects(entry)) << pill.y() << " " << entry.y();
    }
    delete feedback;
}

TEST_F(AdaptiveAppShellTest, ACompactListWithoutACentreItemDocksNoCentreButton)
{
    resizeWindow(390);
    ASSERT_NE(part(u"shellCenterAction"_s), nullptr);
    EXPECT_EQ(part(u"shellCenterAction"_s)->property("compactIndex").toInt(), 2);
    // The centre button calls the compact action with its index and is selected by index only.
    auto *centre = part<AppCenterNavigationAction>(u"shellCenterAction"_s);
    clickWidget(centre);
    EXPECT_EQ(calls.compact, std::vector<int>{2});
    // A click only reports. The shell does not move its own selection; the caller answers with
    // setSelection, as below.
    EXPECT_FALSE(centre->isSelectedAction());
    shell->setSelection(0, 2);
    EXPECT_TRUE(centre->isSelectedAction());
    // The bar counts the docked centre button as slot 2, so its indices match the compact list
    // without any shift.
    EXPECT_EQ(part<AppBottomNavigation>(u"shellBottomBar"_s)->selectedIndex(), 2);
    AdaptiveAppShellConfig config = shell->config();
    // Takes away the one item marked as the centre action. The bar must stay and just lose its
    // raised button.
    config.compactDestinations.removeAt(2);
    shell->setConfig(config);
    EXPECT_EQ(part(u"shellCenterAction"_s), nullptr);
    EXPECT_NE(part(u"shellBottomBar"_s), nullptr);
}

TEST_F(AdaptiveAppShellTest, TheTopBarNamesTheSelectionAndTheSidebarTheUser)
{
    resizeWindow(1300);
    EXPECT_PERSIAN_EQ(part<AppText>(u"shellTopBarTitle"_s)->text(), u"امروز"_s);
    shell->setSelection(4, 0);
    EXPECT_PERSIAN_EQ(part<AppText>(u"shellTopBarTitle"_s)->text(), u"تنظیمات"_s);
    EXPECT_TRUE(part(u"shellSidebarUtility"_s)->property("selected").toBool());
    EXPECT_PERSIAN_EQ(part<AppText>(u"shellProductName"_s)->text(), u"تارنل"_s);
    EXPECT_PERSIAN_EQ(part<AppText>(u"shellSidebarName"_s)->text(), u"سارا"_s);
    // An empty name and one made of spaces both fall back to the default name, so the row is never
    // left blank.
    for (const QString &blank : {QString(), u"   "_s}) {
        shell->setUserDisplayName(blank);
        EXPECT_PERSIAN_EQ(part<AppText>(u"shellSidebarName"_s)->text(), u"کاربر تارنل"_s);
    }
    // Sidebar rows: index in the full list, the anchors of the destinations.
    const QList<QWidget *> rows = parts(u"shellSidebarDestination"_s);
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows.at(1)->property("guideAnchorId").toString(), u"main.program"_s);
    clickWidget(rows.at(1));
    clickWidget(part(u"shellSearchBox"_s));
    QApplication::processEvents();
    // A single entry: the click on the search box opened the palette and picked no destination.
    EXPECT_EQ(calls.destinations, std::vector<int>{1});
    EXPECT_TRUE(shell->isPaletteOpen());
    // The palette is a modal on the stack's overlay host, so TearDown's dismissAll closes it as
    // well.
    EXPECT_TRUE(stack->overlayHost()->hasModal());
}

TEST_F(AdaptiveAppShellTest, TheToggleTellsWhatItDoes)
{
    resizeWindow(1100);
    QWidget *toggle = part(u"shellSidebarToggle"_s);
    // The tooltip names what a click will do and not the present state: collapsed at 1100, it
    // offers to open the menu.
    EXPECT_PERSIAN_EQ(toggle->toolTip(), u"بازکردن منو"_s);
    shell->toggleSidebar();
    EXPECT_PERSIAN_EQ(toggle->toolTip(), u"جمع‌کردن منو"_s);
    // Collapsed rows carry their label as a tooltip; expanded ones none.
    EXPECT_TRUE(parts(u"shellSidebarDestination"_s).first()->toolTip().isEmpty());
    shell->toggleSidebar();
    EXPECT_PERSIAN_EQ(parts(u"shellSidebarDestination"_s).first()->toolTip(), u"امروز"_s);
}

TEST_F(AdaptiveAppShellTest, ThePaletteListsTheDestinationsButSettingsThenTheFiveCommands)
{
    // The list is read without opening the palette, and running an entry's action calls the
    // config's callbacks directly.
    const QList<CommandPaletteAction> actions = shell->paletteActions();
    QStringList titles;
    for (const CommandPaletteAction &action : actions)
        titles.append(withoutNonJoiners(action.title));
    EXPECT_EQ(titles,
              (QStringList{u"رفتن به امروز"_s, u"رفتن به برنامه"_s, u"رفتن به روند"_s, u"رفتن به زندگی"_s,
                           u"کار جدید"_s, u"شروع تمرکز"_s, u"بازکردن تقویم"_s, u"راهنمای این صفحه"_s, u"تنظیمات"_s}));
    EXPECT_PERSIAN_EQ(actions.at(1).subtitle, u"بازکردن بخش برنامه"_s);
    EXPECT_EQ(actions.at(1).keywords, (QStringList{u"برنامه"_s, u"صفحه"_s, u"بخش"_s}));
    // Four destinations come first, so index 7 is the fourth command, help.
    EXPECT_EQ(actions.at(7).shortcutLabel, u"F1"_s);
    EXPECT_FALSE(actions.at(1).shortcutLabel.has_value());
    actions.at(1).action();
    for (int i = 4; i < actions.size(); ++i)
        actions.at(i).action();
    // Still only the 1 from the destination entry. The palette's settings command goes through
    // onOpenSettings and not through destination index 4.
    EXPECT_EQ(calls.destinations, std::vector<int>{1});
    EXPECT_EQ(calls.names, (std::vector<QString>{u"task"_s, u"focus"_s, u"calendar"_s, u"help"_s, u"settings"_s}));
}

struct KeyCase {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    // The name that the config records for the callback, compared as Latin-1 text.
    const char *expected; // nullptr: nothing
};

TEST_F(AdaptiveAppShellTest, AllSixShortcutsWorkFromAFocusedTextFieldWithExactModifiers)
{
    // The last four are near misses, with one modifier too many or too few, and must call nothing.
    // Control and Meta are both listed because Qt swaps the two on macOS, where ControlModifier
    // stands for the Command key.
    const KeyCase cases[] = {
        {Qt::Key_N, Qt::ControlModifier, "task"},
        {Qt::Key_N, Qt::MetaModifier, "task"},
        {Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier, "focus"},
        {Qt::Key_F, Qt::MetaModifier | Qt::ShiftModifier, "focus"},
        {Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier, "calendar"},
        {Qt::Key_C, Qt::MetaModifier | Qt::ShiftModifier, "calendar"},
        {Qt::Key_F1, Qt::NoModifier, "help"},
        {Qt::Key_Comma, Qt::ControlModifier, "settings"},
        {Qt::Key_Comma, Qt::MetaModifier, "settings"},
        {Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier, nullptr},
        {Qt::Key_N, Qt::ControlModifier | Qt::AltModifier, nullptr},
        {Qt::Key_F, Qt::ControlModifier, nullptr},
        {Qt::Key_F1, Qt::ControlModifier, nullptr},
    };
    // Once without a sidebar and once with one, so the shortcuts cannot depend on a button that a
    // layout happens to show.
    for (int width : {390, 1100}) {
        resizeWindow(width);
        field->setFocus();
        QApplication::processEvents();
        ASSERT_TRUE(field->hasFocus());
        for (const KeyCase &c : cases) {
            SCOPED_TRACE(QKeySequence(c.key | c.modifiers).toString().toStdString() + " at " + std::to_string(width));
            // Cleared for each key, so a call left from the previous case cannot pass for this
            // one.
            calls.names.clear();
            QTest::keyClick(field, c.key, c.modifiers);
            QApplication::processEvents();
            if (c.expected)
                EXPECT_EQ(calls.names, std::vector<QString>{QString::fromLatin1(c.expected)});
            else
                EXPECT_TRUE(calls.names.empty());
        }
    }
}

TEST_F(AdaptiveAppShellTest, CtrlKOpensThePaletteEvenFromATextFieldAndNothingFiresWhileItIsOpen)
{
    // The second pass also shows that the palette opens again after being closed with Escape.
    for (Qt::KeyboardModifier modifier : {Qt::ControlModifier, Qt::MetaModifier}) {
        field->setText(u"متن نگه‌داشته"_s);
        field->setFocus();
        // Some platforms use Ctrl+K in a text field to delete up to the end of the line. With the
        // cursor at the start, that would wipe the whole text and show up in the check below.
        field->setCursorPosition(0);
        QApplication::processEvents();
        QTest::keyClick(field, Qt::Key_K, modifier);
        QApplication::processEvents();
        ASSERT_TRUE(shell->isPaletteOpen());
        // The field kept its text: the key went to the shell, not to the field.
        EXPECT_PERSIAN_EQ(field->text(), u"متن نگه‌داشته"_s);
        EXPECT_FALSE(shell->shortcutsEnabled());
        auto *dialog = stack->overlayHost()->topSurface()->findChild<CommandPaletteDialog *>();
        ASSERT_NE(dialog, nullptr);
        // Sent to the palette's own search field, where the keys of a user would land while it is
        // open.
        QTest::keyClick(dialog->searchField(), Qt::Key_N, Qt::ControlModifier);
        QTest::keyClick(dialog->searchField(), Qt::Key_F1);
        EXPECT_TRUE(calls.names.empty());
        QTest::keyClick(dialog->searchField(), Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_FALSE(shell->isPaletteOpen());
        EXPECT_TRUE(shell->shortcutsEnabled());
    }
}

TEST_F(AdaptiveAppShellTest, NoShortcutWhileADialogOrAPushedPageIsOverTheShell)
{
    // A dialog on the page stack's host.
    auto *panel = new QLineEdit;
    // A plain overlay surface, not the palette, so this covers any dialog that the host shows
    // above the shell.
    stack->overlayHost()->push(panel, {});
    QApplication::processEvents();
    EXPECT_FALSE(shell->shortcutsEnabled());
    QTest::keyClick(panel, Qt::Key_N, Qt::ControlModifier);
    QTest::keyClick(panel, Qt::Key_F1);
    EXPECT_TRUE(calls.names.empty());
    stack->overlayHost()->dismissAll();
    QApplication::processEvents();
    EXPECT_TRUE(shell->shortcutsEnabled());

    // A page pushed over the shell.
    QLineEdit *pageField = nullptr;
    // The builder writes to the local pageField by reference, so it has to run before this test
    // ends. The assertion after the transition confirms that it did.
    spawnBestEffort(stack->push(std::make_unique<AppPageRoute>([&pageField] {
        auto *page = new QWidget;
        pageField = new QLineEdit(page);
        return page;
    })));
    // Brings the page change to its end, so the checks see the settled stack and not one in
    // mid-transition.
    stack->finishTransitions();
    QApplication::processEvents();
    ASSERT_NE(pageField, nullptr);
    EXPECT_FALSE(shell->shortcutsEnabled());
    pageField->setFocus();
    QTest::keyClick(pageField, Qt::Key_N, Qt::ControlModifier);
    QTest::keyClick(pageField, Qt::Key_K, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_TRUE(calls.names.empty());
    EXPECT_FALSE(shell->isPaletteOpen());
    stack->pop();
    stack->finishTransitions();
    QApplication::processEvents();
    EXPECT_TRUE(shell->shortcutsEnabled());
    QTest::keyClick(field, Qt::Key_N, Qt::ControlModifier);
    // Exactly one entry: the keys pressed while the shell was covered were dropped, not held back
    // until it was on top again.
    EXPECT_EQ(calls.names, std::vector<QString>{u"task"_s});
}

// Runs without the fixture, so no page stack exists and the shell sits directly in the window.
// Having no navigator must count as being on top, not as being covered.
TEST(AdaptiveAppShellOutsideANavigatorTest, ShortcutsHoldOutsideAnyNavigator)
{
    AppMotionPolicy::setPlatformReduceMotion(true);
    Calls calls;
    auto window = std::make_unique<QWidget>();
    window->resize(800, 600);
    auto *shell = new AdaptiveAppShell(new QWidget, mainShellConfig(&calls), window.get());
    shell->resize(800, 600);
    window->show();
    window->activateWindow();
    QApplication::setActiveWindow(window.get());
    QApplication::processEvents();
    EXPECT_TRUE(shell->shortcutsEnabled());
    // Sent to the window itself and not to a field, so the shortcut must work for the whole
    // window.
    QTest::keyClick(window.get(), Qt::Key_F1);
    EXPECT_EQ(calls.names, std::vector<QString>{u"help"_s});
    // A dialog on the window's own host stops them.
    OverlayHost::of(shell, true)->push(new QWidget, {});
    QApplication::processEvents();
    EXPECT_FALSE(shell->shortcutsEnabled());
    QTest::keyClick(window.get(), Qt::Key_F1);
    // Still the one call from before the dialog.
    EXPECT_EQ(calls.names.size(), 1u);
    OverlayHost::of(shell, true)->dismissAll();
    window.reset();
    QApplication::processEvents();
    AppMotionPolicy::setPlatformReduceMotion(false);
}

} // namespace
} // namespace vevuvi
