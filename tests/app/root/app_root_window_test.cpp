/*
 * Checks that the root window's palette follows the theme choice. The fixture builds a window over
 * a ThemeCubit whose preferences sit in a fake port; the tests change the theme through the cubit
 * and compare the window's colours with what the theme builders give. The motion policy is static
 * state shared by the whole process, so SetUp fixes it before the window exists and TearDown puts
 * reduced motion back. Only the last test turns motion on and has to wait for a transition.
 */
#include "app/root/app_root_window.h"

#include "core/design_system/motion/app_motion_policy.h"
#include "core/design_system/motion/app_theme_transition.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/app_theme_host.h"
#include "core/theme/theme_cubit.h"
#include "core/theme/theme_preferences.h"

#include "support/fake_preferences_port.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QPalette>
#include <QVariantAnimation>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// The program's window over a theme choice kept in memory, shown offscreen.
class AppRootWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AppMotionPolicy::setFollowApplicationState(false);
        AppMotionPolicy::reportLifecycleState(std::nullopt);
        // With motion reduced, a new theme is in the palette after one processEvents(), which the
        // palette loop below relies on.
        AppMotionPolicy::setPlatformReduceMotion(true);
        // The mode has to be in the port before load() reads it, and loaded before the window is
        // built, so the first palette is the light one.
        port->values.insert(Value(ThemePreferences::selectedThemeModeKey), Value(u"light"_s));
        cubit->load();
        window = std::make_unique<AppRootWindow>(cubit);
        window->show();
        QApplication::processEvents();
    }

    void TearDown() override { AppMotionPolicy::setPlatformReduceMotion(false); }

    QColor windowColour() const { return window->palette().color(QPalette::Window); }
    QColor baseColour() const { return window->palette().color(QPalette::Base); }

    std::shared_ptr<testing::FakePreferencesPort> port = std::make_shared<testing::FakePreferencesPort>();
    std::shared_ptr<ThemeCubit> cubit = std::make_shared<ThemeCubit>(std::make_shared<ThemePreferences>(port));
    std::unique_ptr<AppRootWindow> window;
};

TEST_F(AppRootWindowTest, Built_RightToLeftAtItsPlaceInTheStoredTheme)
{
    EXPECT_EQ(window->layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(window->frameGeometry().topLeft(), QPoint(10, 10));
    EXPECT_EQ(window->size(), QSize(1280, 720));
    EXPECT_EQ(window->windowTitle(), AppRootWindow::title());
    // Only the mode was stored, so this is the light palette used when none has been chosen.
    const AppThemeData light = LightTheme::build(AppPalette::vevuviTeal);
    EXPECT_EQ(windowColour(), light.background);
    EXPECT_EQ(baseColour(), light.colorScheme.surface);
}

TEST_F(AppRootWindowTest, ThemeChoice_ChangesTheWindowPalette)
{
    struct Choice {
        const char *name;
        std::function<void(ThemeCubit &)> make;
        AppPalette palette;
        Brightness brightness;
    };
    // The rows run in order on one cubit and build on each other. Each palette is picked while its
    // own brightness is showing, so each row must change the window. The third row goes back to
    // vevuviTeal, which shows that picking roseSage for dark left the light palette alone.
    const Choice choices[] = {
        {"dark mode", [](ThemeCubit &c) { c.setMode(ThemeMode::dark); }, AppPalette::midnightIndigo, Brightness::dark},
        {"dark palette", [](ThemeCubit &c) { c.setDarkPalette(AppPalette::roseSage); }, AppPalette::roseSage,
         Brightness::dark},
        {"light mode", [](ThemeCubit &c) { c.setMode(ThemeMode::light); }, AppPalette::vevuviTeal, Brightness::light},
        {"light palette", [](ThemeCubit &c) { c.setLightPalette(AppPalette::warmSand); }, AppPalette::warmSand,
         Brightness::light},
    };
    QColor before = windowColour();
    for (const Choice &choice : choices) {
        SCOPED_TRACE(choice.name);
        choice.make(*cubit);
        QApplication::processEvents();
        const AppThemeData expected = buildAppTheme(choice.palette, choice.brightness);
        // Catches a choice that had no effect, by comparing with the colour the previous row left.
        EXPECT_NE(windowColour(), before);
        EXPECT_EQ(windowColour(), expected.background);
        EXPECT_EQ(baseColour(), expected.colorScheme.surface);
        EXPECT_EQ(window->themeHost()->brightness(), choice.brightness);
        before = windowColour();
    }
}

TEST_F(AppRootWindowTest, ThemeChoiceWithMotion_CrossfadesToTheChosenPalette)
{
    AppMotionPolicy::setPlatformReduceMotion(false);
    cubit->setMode(ThemeMode::dark);
    AppThemeTransition *transition = window->themeHost()->transition();
    // No events have been processed since setMode(), so the transition must start within that
    // call.
    ASSERT_TRUE(transition->isRunning());
    // Bounds the wait: a transition that never ends fails the check below after five seconds
    // instead of hanging the run.
    const QDeadlineTimer deadline(5000);
    while (transition->isRunning() && !deadline.hasExpired())
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_FALSE(transition->isRunning());
    EXPECT_EQ(windowColour(), DarkTheme::build(AppPalette::midnightIndigo).background);
}

} // namespace
} // namespace vevuvi
