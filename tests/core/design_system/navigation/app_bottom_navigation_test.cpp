/*
 * Checks the layout, selection, hover colours and taps of the bottom navigation bar and of its
 * centre action. The fixture builds a bar from a list of items, gives it its hinted height in a
 * shown window, and collects the indexes that the bar reports on a tap. With a centre item the bar
 * leaves a gap in the middle and splits the other items to its right and left; without one it
 * shares the whole width equally. Indexes are those of the item list, so the centre item counts
 * too.
 */
#include "core/design_system/feedback/app_feedback_host.h"
#include "core/design_system/motion/app_motion_policy.h"
#include "core/design_system/navigation/app_bottom_navigation.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/typography/app_text.h"
#include "support/widget_events.h"

#include <QApplication>
#include <QEnterEvent>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Only a centre item gets a separate semantics label; for the others the visible label is what
// gets announced.
AppNavigationItem item(const QString &label, bool centre = false)
{
    AppNavigationItem out;
    out.label = label;
    out.icon = u"add_rounded"_s;
    out.selectedIcon = u"check_rounded"_s;
    out.isCenterAction = centre;
    if (centre)
        out.semanticsLabel = u"افزودن سریع"_s;
    return out;
}

QList<AppNavigationItem> compactItems()
{
    return {item(u"امروز"_s), item(u"برنامه"_s), item(u"افزودن"_s, true), item(u"روند"_s), item(u"زندگی"_s)};
}

class BottomNavigationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AppMotionPolicy::setFollowApplicationState(false);
        // With reduced motion, colours and scales have their end values at once, so they can be
        // checked right after an event.
        AppMotionPolicy::setPlatformReduceMotion(true);
        window = std::make_unique<QWidget>();
    }

    void TearDown() override
    {
        window.reset();
        AppMotionPolicy::setPlatformReduceMotion(false);
    }

    // Deletes the bar of an earlier call, so destinations fetched from it must not be used
    // afterwards. The window owns the new bar. The height hint is read once here, so whatever
    // changes it, such as an inset, must be set before the call.
    AppBottomNavigation *show(QList<AppNavigationItem> items, int selected, int width = 390)
    {
        delete bar;
        bar = new AppBottomNavigation(
            std::move(items), selected, [this](int i) { taps.push_back(i); }, window.get());
        window->resize(width, 300);
        bar->setGeometry(0, 0, width, bar->sizeHint().height());
        window->show();
        QApplication::processEvents();
        return bar;
    }

    std::unique_ptr<QWidget> window;
    AppBottomNavigation *bar = nullptr;
    std::vector<int> taps;
};

TEST_F(BottomNavigationTest, FiveItems_TodayAndProgramRight_AnalyticsAndLifeLeft_LabelUnderGap)
{
    show(compactItems(), 0);
    EXPECT_EQ(bar->centreIndex(), 2);
    EXPECT_EQ(bar->destinationFor(2), nullptr);
    const int w = 390;
    // The gap takes 72, leaving 318 for four items. That is 79.5 each, cut to 79 here, so the
    // places are compared with a tolerance of 1.
    const int each = (w - 72) / 4;
    // Right to left: the first group at the right.
    EXPECT_NEAR(bar->destinationFor(0)->geometry().right() + 1, w, 1);
    EXPECT_NEAR(bar->destinationFor(1)->geometry().right() + 1, w - each, 1);
    EXPECT_NEAR(bar->destinationFor(4)->geometry().left(), 0, 1);
    EXPECT_NEAR(bar->destinationFor(3)->geometry().left(), each, 1);
    for (AppBottomNavigationDestination *d : bar->destinations())
        EXPECT_NEAR(d->width(), each, 1);

    AppText *label = bar->centreLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), u"افزودن"_s);
    EXPECT_EQ(label->y(), 40);
    EXPECT_NEAR(label->geometry().center().x(), w / 2.0, 1);
    // The label lets clicks through, so it does not take them from what lies beneath it.
    EXPECT_TRUE(label->testAttribute(Qt::WA_TransparentForMouseEvents));
    const AppColorScheme &scheme = AppTheme::of(bar).colorScheme;
    // The variant colour is optional in a scheme; onSurface stands in when it is not set.
    EXPECT_EQ(label->effectiveStyle().color, scheme.onSurfaceVariant.value_or(scheme.onSurface));
    EXPECT_EQ(label->effectiveStyle().weight, 600);
    bar->setSelectedIndex(2);
    EXPECT_EQ(label->effectiveStyle().color, scheme.primary);
}

TEST_F(BottomNavigationTest, ThreeSideItems_FirstGroupTwoQuarters_SecondOneHalf)
{
    // 392 less 72 is 320, which divides evenly: 80 for each of the two items on the right and 160
    // for the single one on the left. So the widths can be compared exactly.
    const int w = 392;
    show({item(u"a"_s), item(u"b"_s), item(u"+"_s, true), item(u"c"_s)}, 0, w);
    EXPECT_EQ(bar->destinationFor(0)->width(), (w - 72) / 4);
    EXPECT_EQ(bar->destinationFor(1)->width(), (w - 72) / 4);
    EXPECT_EQ(bar->destinationFor(3)->width(), (w - 72) / 2);
    EXPECT_EQ(bar->destinationFor(3)->x(), 0);

    // Only the centre: both halves blank.
    show({item(u"+"_s, true)}, 0, w);
    EXPECT_TRUE(bar->destinations().isEmpty());
    ASSERT_NE(bar->centreLabel(), nullptr);
}

TEST_F(BottomNavigationTest, NoCentreItem_PlainBarOfEveryItem)
{
    show({item(u"a"_s), item(u"b"_s), item(u"c"_s)}, 1, 390);
    EXPECT_TRUE(bar->isFallback());
    EXPECT_EQ(bar->centreLabel(), nullptr);
    ASSERT_EQ(bar->destinations().size(), 3);
    // No gap is taken out here: 390 / 3 = 130.
    EXPECT_EQ(bar->destinationFor(0)->width(), 130);
    EXPECT_TRUE(bar->destinationFor(1)->isSelectedDestination());
}

TEST_F(BottomNavigationTest, Tap_CallsActionWithIndex_SelectionStaysUntilSet)
{
    show(compactItems(), 0);
    testing::clickWidget(bar->destinationFor(3));
    // The index is 3 although this is the third destination, because the centre item is counted.
    EXPECT_EQ(taps, std::vector<int>{3});
    // A tap only reports. The caller has to call setSelectedIndex for the selection to move.
    EXPECT_EQ(bar->selectedIndex(), 0);
    EXPECT_TRUE(bar->destinationFor(0)->isSelectedDestination());
    EXPECT_FALSE(bar->destinationFor(3)->isSelectedDestination());
    EXPECT_EQ(bar->destinationFor(0)->options().semanticLabel, u"امروز"_s);
    EXPECT_EQ(bar->destinationFor(0)->options().haptic, AppHapticFeedback::selection);
    bar->setSelectedIndex(3);
    EXPECT_TRUE(bar->destinationFor(3)->isSelectedDestination());
    EXPECT_TRUE(bar->destinationFor(3)->options().selected);
    EXPECT_EQ(bar->destinationFor(3)->foregroundColor(), AppTheme::of(bar).colorScheme.primary);
}

TEST_F(BottomNavigationTest, Hover_OnlyUnselectedShowsLowContainer)
{
    show(compactItems(), 0);
    const auto enter = [](QWidget *w) {
        QEnterEvent event(QPointF(5, 5), QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)));
        QApplication::sendEvent(w, &event);
    };
    const auto leave = [](QWidget *w) {
        QEvent event(QEvent::Leave);
        QApplication::sendEvent(w, &event);
    };
    AppBottomNavigationDestination *selected = bar->destinationFor(0);
    AppBottomNavigationDestination *other = bar->destinationFor(1);
    enter(selected);
    // Alpha 0 means no fill: hover adds none to the selected item.
    EXPECT_EQ(selected->backgroundColor().alpha(), 0);
    enter(other);
    const AppColorScheme &scheme = AppTheme::of(bar).colorScheme;
    EXPECT_EQ(other->backgroundColor(), scheme.surfaceContainerLow.value_or(scheme.surface));
    leave(other);
    EXPECT_EQ(other->backgroundColor().alpha(), 0);
}

TEST_F(BottomNavigationTest, BottomInset20_Bar88HighContentInUpper68)
{
    // Set before show(), which takes the bar's height from its hint. The inset adds to the bar: 68
    // + 20 = 88.
    AppSystemInsets::setBottom(window.get(), 20);
    show(compactItems(), 0);
    EXPECT_EQ(bar->sizeHint().height(), 88);
    EXPECT_EQ(bar->height(), 88);
    for (AppBottomNavigationDestination *d : bar->destinations())
        EXPECT_LE(d->geometry().bottom() + 1, 68);
}

TEST_F(BottomNavigationTest, CentreAction_CircleScalesWhenSelected_AnnouncesSemanticsLabel)
{
    // Hides the fixture's list of the same name; the action is built without a bar and has no
    // index to report.
    int taps = 0;
    AppCenterNavigationAction action(compactItems()[2], false, [&taps] { ++taps; });
    EXPECT_EQ(action.sizeHint(), QSize(52, 52));
    EXPECT_DOUBLE_EQ(action.iconScale(), 1.0);
    EXPECT_EQ(action.options().semanticLabel, u"افزودن سریع"_s);
    action.setSelectedAction(true);
    EXPECT_DOUBLE_EQ(action.iconScale(), 1.08);
    // The action has no parent window, so it is shown by itself before the click.
    action.show();
    testing::clickWidget(&action);
    EXPECT_EQ(taps, 1);
}

} // namespace
} // namespace vevuvi
