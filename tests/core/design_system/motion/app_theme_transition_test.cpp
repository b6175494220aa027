/*
 * Checks how one theme is mixed into another and how the running application is faded between
 * them. The first test compares mixed theme data with values worked out by hand. The others start
 * a transition, set its animation to a chosen time, and read the application's palette, style
 * sheet and current theme. These are shared by the whole process, so the fixture applies the light
 * theme before each test. The last test drives the same fade through the theme host, by changing
 * the cubit's mode.
 */
#include "core/design_system/motion/app_motion_policy.h"
#include "core/design_system/motion/app_theme_transition.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/app_theme_host.h"
#include "core/theme/theme_cubit.h"
#include "core/theme/theme_preferences.h"

#include "support/fake_preferences_port.h"

#include <QApplication>
#include <QPalette>
#include <QVariantAnimation>
#include <QWidget>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

TEST(AppThemeDataLerp, EndsAreTheThemesAndTheMiddleMixesEveryColour)
{
    const AppThemeData light = LightTheme::build(AppPalette::vevuviTeal);
    const AppThemeData dark = DarkTheme::build(AppPalette::midnightIndigo);
    EXPECT_EQ(light.lerp(dark, 0.0), light);
    EXPECT_EQ(light.lerp(dark, 1.0), dark);

    // Each channel is the mean with halves rounded up: red (244 + 8) / 2 = 126, green (248 + 11) /
    // 2 = 129.5, so 130, blue (246 + 23) / 2 = 134.5, so 135.
    const AppThemeData half = light.lerp(dark, 0.5);
    // background F4F8F6 → 080B17, surface FCFDFC → 111527
    EXPECT_EQ(half.background.rgb(), qRgb((0xF4 + 0x08 + 1) / 2, (0xF8 + 0x0B + 1) / 2, (0xF6 + 0x17 + 1) / 2));
    EXPECT_EQ(half.colorScheme.surface, lerpColor(light.colorScheme.surface, dark.colorScheme.surface, 0.5));
    // Alpha mixes too: hover is primary at 7 % on both sides.
    EXPECT_EQ(half.hoverColor.alpha(), light.hoverColor.alpha());
    // shadow 1F18302B (light) → black (dark scheme)
    EXPECT_EQ(half.colorScheme.shadow.alpha(), qRound((0x1F + 0xFF) / 2.0));
    // Text styles carry their own colour, which must stay equal to the mixed onSurface.
    EXPECT_EQ(half.textTheme.style(TypeRole::bodyMedium).color, half.colorScheme.onSurface);
    // Both themes must have this part set, since it is dereferenced here.
    EXPECT_EQ(half.dideroZedu, light.dideroZedu->lerp(*dark.dideroZedu, 0.5));
    // Brightness has no middle value: it is the first theme's below 0.5 and the second's from 0.5
    // on.
    EXPECT_EQ(light.lerp(dark, 0.49).brightness(), Brightness::light);
    EXPECT_EQ(half.brightness(), Brightness::dark);
}

// A shown window and motion allowed; frames are put in place with setCurrentTime.
class ThemeTransitionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AppMotionPolicy::setFollowApplicationState(false);
        AppMotionPolicy::reportLifecycleState(std::nullopt);
        AppMotionPolicy::setPlatformReduceMotion(false);
        // Earlier tests can leave the dark theme applied; each fade here is measured from light.
        AppTheme::apply(light);
        window.resize(200, 100);
        window.show();
        QApplication::processEvents();
    }

    void TearDown() override { AppMotionPolicy::setPlatformReduceMotion(false); }

    static QColor windowColour() { return QApplication::palette().color(QPalette::Window); }

    void at(int ms) { transition.animation()->setCurrentTime(ms); }

    const AppThemeData light = LightTheme::build(AppPalette::vevuviTeal);
    const AppThemeData dark = DarkTheme::build(AppPalette::midnightIndigo);
    QWidget window;
    // Constructed before SetUp applies the light theme, so a start theme captured in its
    // constructor would be whatever the preceding test left.
    AppThemeTransition transition;
};

TEST_F(ThemeTransitionTest, Crossfade_MidwayColoursThenExactlyTheNewTheme)
{
    transition.transitionTo(dark);
    ASSERT_TRUE(transition.isRunning());
    EXPECT_EQ(transition.animation()->duration(), 200);
    EXPECT_EQ(windowColour(), light.background) << "nothing jumps at the start";

    // 50 of 200 ms is a quarter of the way, so the colours are mixed at 0.25.
    at(50);
    EXPECT_EQ(windowColour(), lerpColor(light.background, dark.background, 0.25));
    EXPECT_EQ(qApp->styleSheet(), light.styleSheet()) << "the style sheet turns only at half-way";

    at(100);
    // A reference to the theme of this frame, so it is read before the clock moves on.
    const AppThemeData &shown = *AppTheme::current();
    EXPECT_EQ(shown.colorScheme.primary, lerpColor(light.colorScheme.primary, dark.colorScheme.primary, 0.5));
    EXPECT_EQ(shown.colorScheme.onSurface, lerpColor(light.colorScheme.onSurface, dark.colorScheme.onSurface, 0.5));
    EXPECT_EQ(windowColour(), lerpColor(light.background, dark.background, 0.5));
    EXPECT_EQ(window.palette().color(QPalette::Base), shown.colorScheme.surface) << "open widgets follow";
    EXPECT_EQ(qApp->styleSheet(), dark.styleSheet());

    at(200);
    EXPECT_FALSE(transition.isRunning());
    EXPECT_EQ(*AppTheme::current(), dark);
    // The last frame is the dark background itself, opaque and with no rounding left from the
    // mixing.
    EXPECT_EQ(windowColour().rgba(), 0xFF080B17u);
    EXPECT_EQ(QApplication::palette().color(QPalette::Highlight), dark.colorScheme.primary);
}

TEST_F(ThemeTransitionTest, ReducedMotion_NewThemeAtOnce)
{
    AppMotionPolicy::setPlatformReduceMotion(true);
    transition.transitionTo(dark);
    EXPECT_FALSE(transition.isRunning());
    EXPECT_EQ(*AppTheme::current(), dark);
    EXPECT_EQ(windowColour(), dark.background);
}

TEST_F(ThemeTransitionTest, InTheBackground_NewThemeAtOnce)
{
    AppMotionPolicy::reportLifecycleState(Qt::ApplicationInactive);
    transition.transitionTo(dark);
    EXPECT_FALSE(transition.isRunning());
    EXPECT_EQ(*AppTheme::current(), dark);
    // TearDown resets only the reduced motion setting, so the lifecycle state is put back here.
    AppMotionPolicy::reportLifecycleState(std::nullopt);
}

TEST_F(ThemeTransitionTest, NewTargetMidway_StartsFromTheColoursShown)
{
    const AppThemeData sand = LightTheme::build(AppPalette::warmSand);
    transition.transitionTo(dark);
    at(100);
    const QColor midway = windowColour();
    transition.transitionTo(sand);
    ASSERT_TRUE(transition.isRunning());
    EXPECT_EQ(windowColour(), midway) << "no jump back to either end";
    // The second fade has its own 200 ms, counted from its start, so this is half-way from the
    // midway colour to sand.
    at(100);
    EXPECT_EQ(windowColour(), lerpColor(midway, sand.background, 0.5));
    at(200);
    EXPECT_EQ(*AppTheme::current(), sand);
}

TEST_F(ThemeTransitionTest, MotionTurnedOffMidway_JumpsToTheEnd)
{
    transition.transitionTo(dark);
    at(60);
    // The policy change alone ends the fade, at 60 of 200 ms; no further frame is set.
    AppMotionPolicy::setPlatformReduceMotion(true);
    EXPECT_FALSE(transition.isRunning());
    EXPECT_EQ(*AppTheme::current(), dark);
}

TEST_F(ThemeTransitionTest, Host_FirstThemeAtOnceLaterChangesCrossfade)
{
    auto port = std::make_shared<testing::FakePreferencesPort>();
    auto cubit = std::make_shared<ThemeCubit>(std::make_shared<ThemePreferences>(port));
    // The host has a transition of its own, so the fixture's at() does not move it. The callback
    // gives the platform brightness as light.
    AppThemeHost host(cubit, [] { return Brightness::light; });
    EXPECT_FALSE(host.transition()->isRunning());
    EXPECT_EQ(*AppTheme::current(), light) << "already shown: nothing to fade";

    cubit->setMode(ThemeMode::dark);
    ASSERT_TRUE(host.transition()->isRunning());
    // The host reports the brightness it is heading for, while the colours are still at the start
    // of the fade.
    EXPECT_EQ(host.brightness(), Brightness::dark);
    host.transition()->animation()->setCurrentTime(100);
    EXPECT_EQ(windowColour(), lerpColor(light.background, dark.background, 0.5));
    host.transition()->animation()->setCurrentTime(200);
    EXPECT_EQ(*AppTheme::current(), dark);
}

} // namespace
} // namespace vevuvi
