/*
 * Pins the numbers that decide how a page adapts to its window: the width classes, the spacing and
 * control sizes that follow from them, and the geometry of the containers that apply those
 * margins. The first tests ask for values by plain width or through a widget's window. The later
 * ones put a container in a window without layout margins, show it, run pending events and read
 * where the child ended up. The last test checks the colours and border of the glass box against a
 * theme.
 */
#include "core/design_system/layout/app_breakpoints.h"
#include "core/design_system/layout/constrained_content.h"
#include "core/design_system/layout/desktop_visual_tokens.h"
#include "core/design_system/theme/app_theme.h"

#include <QApplication>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace vevuvi {
namespace {

// One width with both answers expected for it, the four-step window class and the coarser
// three-step layout size.
struct WidthCase {
    double width;
    AppWindowClass windowClass;
    AppLayoutSize layoutSize;
};

// Needs no state of its own; it exists to carry the parameter to the test below.
class WindowClassBounds : public ::testing::TestWithParam<WidthCase> {};

TEST_P(WindowClassBounds, WidthGivesClassAndLayoutSize)
{
    const WidthCase &c = GetParam();
    EXPECT_EQ(AppBreakpoints::windowClassFor(c.width), c.windowClass);
    EXPECT_EQ(ResponsiveLayout::sizeForWidth(c.width), c.layoutSize);
}

// Each bound is tested just below and exactly on it: 599.9 is still compact and 600 already
// medium, and likewise at 1024 and 1440. Expanded and wide share the desktop layout. Comparisons
// with NaN are false, so that case pins the fallback to compact.
INSTANTIATE_TEST_SUITE_P(Bounds, WindowClassBounds,
                         ::testing::Values(WidthCase{0, AppWindowClass::compact, AppLayoutSize::mobile},
                                           WidthCase{599.9, AppWindowClass::compact, AppLayoutSize::mobile},
                                           WidthCase{600, AppWindowClass::medium, AppLayoutSize::tablet},
                                           WidthCase{1023.9, AppWindowClass::medium, AppLayoutSize::tablet},
                                           WidthCase{1024, AppWindowClass::expanded, AppLayoutSize::desktop},
                                           WidthCase{1439.9, AppWindowClass::expanded, AppLayoutSize::desktop},
                                           WidthCase{1440, AppWindowClass::wide, AppLayoutSize::desktop},
                                           WidthCase{5000, AppWindowClass::wide, AppLayoutSize::desktop},
                                           WidthCase{std::numeric_limits<double>::quiet_NaN(), AppWindowClass::compact,
                                                     AppLayoutSize::mobile}));

TEST(AppBreakpoints, TokensPerClass)
{
    const struct {
        double width;
        double sectionGap;
        double padding;
        double controlHeight;
    } cases[] = {{500, 14, 16, 48},  {600, 16, 20, 46},  {1023.9, 16, 20, 46}, {1024, 18, 22, 44},
                 {1300, 18, 22, 44}, {1440, 20, 24, 44}, {2400, 20, 24, 44}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.width);
        EXPECT_EQ(AppBreakpoints::sectionGap(c.width), c.sectionGap);
        EXPECT_EQ(AppBreakpoints::horizontalPagePadding(c.width), c.padding);
        EXPECT_EQ(AppBreakpoints::controlHeight(c.width), c.controlHeight);
    }
}

TEST(AppBreakpoints, Of_UsesTheWindowWidthNotTheWidgets)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *narrow = new QWidget(&window);
    // Judged by its own 300 pixels this widget would be compact in all the cases, so a different
    // answer can only come from the window.
    narrow->setFixedWidth(300);
    layout->addWidget(narrow);
    const struct {
        int width;
        AppWindowClass windowClass;
        bool desktop;
        bool compact;
    } cases[] = {{500, AppWindowClass::compact, false, true},
                 {800, AppWindowClass::medium, false, false},
                 {1100, AppWindowClass::expanded, true, false},
                 {1500, AppWindowClass::wide, true, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.width);
        // The window is not shown; resize() sets its width at once, which is all the lookup needs.
        window.resize(c.width, 400);
        EXPECT_EQ(AppBreakpoints::of(narrow), c.windowClass);
        EXPECT_EQ(AppBreakpoints::isDesktop(narrow), c.desktop);
        EXPECT_EQ(AppBreakpoints::isCompact(narrow), c.compact);
    }
}

TEST(ConstrainedContent, DefaultPadding_PageMarginOfWindowWidth)
{
    const struct {
        int windowWidth;
        int margin;
        int childWidth;
    } cases[] = {{1000, 20, 820}, {1200, 22, 820}, {700, 20, 660}, {400, 16, 368}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.windowWidth);
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        // The layout's own margins would narrow the content and shift the expected numbers, so
        // they are removed.
        layout->setContentsMargins(0, 0, 0, 0);
        auto *child = new QWidget;
        auto *content = new ConstrainedContent(child, 820);
        layout->addWidget(content);
        window.resize(c.windowWidth, 300);
        window.show();
        QApplication::processEvents();
        EXPECT_EQ(content->effectivePadding(), QMargins(c.margin, 0, c.margin, 0));
        EXPECT_EQ(child->width(), c.childWidth);
        // Centred and at the top.
        EXPECT_EQ(child->x(), (c.windowWidth - c.childWidth) / 2);
        EXPECT_EQ(child->y(), 0);
    }
}

TEST(ConstrainedContent, GivenPadding_Kept)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *child = new QWidget;
    layout->addWidget(new ConstrainedContent(child, 2000, QMargins(5, 6, 7, 8)));
    window.resize(1300, 300);
    window.show();
    QApplication::processEvents();
    // Four different margins show up any swap of sides. The width loses 5 + 7 = 12 and the height
    // 6 + 8 = 14; the maximum of 2000 is too large to matter at 1300.
    EXPECT_EQ(child->geometry(), QRect(5, 6, 1300 - 12, 300 - 14));
}

TEST(AdaptiveSafeArea, HorizontalMarginThenMaximumWidth)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *child = new QWidget;
    AdaptiveSafeArea::Options options;
    options.addHorizontalPageMargin = true;
    options.maxContentWidth = 900;
    layout->addWidget(new AdaptiveSafeArea(child, options));
    window.resize(1500, 300);
    window.show();
    QApplication::processEvents();
    // The margin comes off first and the maximum applies to the rest: 1500 - 2 × 24 = 1452, cut to
    // 900 and centred at 300.
    EXPECT_EQ(child->geometry(), QRect((1500 - 900) / 2, 0, 900, 300));
    // Resized while shown, so the margin has to be worked out again for the new class: 20 on each
    // side at 800 leaves 760, under the maximum.
    window.resize(800, 300);
    QApplication::processEvents();
    EXPECT_EQ(child->geometry(), QRect(20, 0, 760, 300));
}

TEST(KeyboardInsetPadding, NoKeyboard_BasePaddingKept)
{
    // With no keyboard open the switch must make no difference, so the same padding is expected
    // whether it is on or off.
    for (const bool enabled : {true, false}) {
        KeyboardInsetPadding inset(new QWidget, QMargins(1, 2, 3, 4), enabled);
        EXPECT_EQ(inset.effectivePadding(), QMargins(1, 2, 3, 4));
    }
}

TEST(DesktopVisualTokens, GlassDecoration_LowSurfaceRadius14OutlineBorder)
{
    // A local copy that is changed further down, so the second call sees a theme that does have
    // the low container colour.
    AppThemeData theme = LightTheme::build(AppPalette::oceanMist);
    BoxDecoration box = DesktopVisualTokens::glassDecoration(theme);
    EXPECT_EQ(box.fill, theme.colorScheme.surface); // no low container in this theme
    EXPECT_EQ(box.radius, 14);
    EXPECT_EQ(box.border, theme.colorScheme.outlineVariant);
    EXPECT_EQ(box.borderWidth, 1);
    theme.colorScheme.surfaceContainerLow = QColor(1, 2, 3);
    // Once the low container colour is there it is preferred to the plain surface.
    EXPECT_EQ(DesktopVisualTokens::glassDecoration(theme).fill, QColor(1, 2, 3));
}

} // namespace
} // namespace vevuvi
