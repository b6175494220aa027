/*
 * Checks how a palette and a brightness become a full AppThemeData, and how AppThemeHost puts that
 * theme onto the running application. The first tests need no host: they build a theme and compare
 * its colour scheme, widget palette and style sheet with the palette's roles. The fixture tests
 * drive a ThemeCubit over a fake preferences port and read the outcome back from
 * AppTheme::current() and QApplication::palette(), which are global. Reduced motion is on around
 * those tests, so a change is complete when the cubit call returns.
 */
#include "core/design_system/motion/app_motion_policy.h"
#include "core/design_system/theme/app_palette_data.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/app_theme_host.h"
#include "core/theme/theme_cubit.h"
#include "core/theme/theme_preferences.h"

#include "support/fake_preferences_port.h"

#include <QApplication>
#include <QLineEdit>
#include <QPalette>
#include <QStyle>
#include <QWidget>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

TEST(AppThemeBuild, ColourScheme_FromPaletteRoles)
{
    // Holds only what depends on the brightness and has no role in the palette: the colour on top
    // of the error colour, and the share of danger that goes into the error container.
    const struct {
        Brightness brightness;
        QRgb onError;
        double errorOpacity;
    } cases[] = {{Brightness::light, 0xFFFFFFFF, 0.16}, {Brightness::dark, 0xFF4D1E18, 0.20}};
    for (const auto &c : cases) {
        SCOPED_TRACE(enumName(c.brightness).toStdString());
        const AppPaletteData &data = AppPaletteData::of(AppPalette::lavenderCalm, c.brightness);
        const AppThemeData theme = buildAppTheme(AppPalette::lavenderCalm, c.brightness);
        const AppColorScheme &s = theme.colorScheme;
        EXPECT_EQ(s.brightness, c.brightness);
        EXPECT_EQ(s.primary, data.primary);
        EXPECT_EQ(s.onPrimaryContainer, data.onPrimaryContainer);
        EXPECT_EQ(s.tertiaryContainer, data.tertiaryContainer);
        EXPECT_EQ(s.surface, data.surface);
        EXPECT_EQ(s.onSurfaceVariant, data.onSurfaceVariant);
        EXPECT_EQ(s.outlineVariant, data.outlineVariant);
        EXPECT_EQ(s.surfaceContainerHighest, data.surfaceHighest);
        EXPECT_EQ(s.error, data.danger);
        EXPECT_EQ(s.onError.rgba(), c.onError);
        // The blend is flattened onto the surface, hence the full alpha checked next: the
        // container is an opaque colour and not a tint that would change with what lies below it.
        EXPECT_EQ(s.errorContainer, blendOver(data.danger, c.errorOpacity, data.surface));
        EXPECT_EQ(s.errorContainer.alpha(), 255);
        EXPECT_EQ(s.onErrorContainer, data.danger);
        // Dark takes opaque black instead of the palette's 0x80000000, while light keeps the
        // palette's shadow with its low alpha, 0x1F30254A for lavenderCalm.
        EXPECT_EQ(s.shadow, c.brightness == Brightness::dark ? QColor(Qt::black) : data.shadow);
        EXPECT_EQ(s.scrim, QColor(Qt::black));
        EXPECT_EQ(s.inverseSurface, data.onSurface);
        EXPECT_EQ(s.onInverseSurface, data.surface);
        EXPECT_EQ(s.inversePrimary, data.primaryContainer);
        EXPECT_EQ(theme.background, data.background);
        EXPECT_EQ(theme.focusColor, withOpacity(data.primary, 0.16));
        // Only the strength is checked: 255 × 0.07 = 17.85 gives alpha 18, and 255 × 0.08 = 20.4
        // gives 20 for the highlight.
        EXPECT_EQ(theme.hoverColor.alpha(), qRound(255 * 0.07));
        EXPECT_EQ(theme.highlightColor.alpha(), qRound(255 * 0.08));
        EXPECT_EQ(theme.dideroZedu, DideroZeduPalette::fromPalette(data));
        EXPECT_EQ(theme.textTheme.style(TypeRole::bodyLarge).color, data.onSurface);
        EXPECT_EQ(theme.textTheme.style(TypeRole::titleMedium).size, 15.5);
    }
    // The two named builders only fix the brightness, so each has to equal the general one for the
    // same palette.
    EXPECT_EQ(LightTheme::build(AppPalette::oceanMist), buildAppTheme(AppPalette::oceanMist, Brightness::light));
    EXPECT_EQ(DarkTheme::build(AppPalette::oceanMist), buildAppTheme(AppPalette::oceanMist, Brightness::dark));
}

// Works the blend out by hand, whereas the test above calls blendOver for its expected value and
// would share an error in it. Red is 180 × 0.16 + 252 × 0.84 = 240.48; the tolerance of 1 leaves
// the rounding of each channel open.
TEST(AppThemeBuild, ErrorContainer_DangerBlendedOverSurface)
{
    // vevuviTeal light: danger B45F57 at 16 % over FCFDFC.
    const AppThemeData theme = LightTheme::build(AppPalette::vevuviTeal);
    const QColor container = theme.colorScheme.errorContainer;
    EXPECT_NEAR(container.red(), 0xB4 * 0.16 + 0xFC * 0.84, 1);
    EXPECT_NEAR(container.green(), 0x5F * 0.16 + 0xFD * 0.84, 1);
    EXPECT_NEAR(container.blue(), 0x57 * 0.16 + 0xFC * 0.84, 1);
}

TEST(AppThemeBuild, WidgetPaletteAndStyleSheet_CarryTheRoles)
{
    const AppThemeData theme = DarkTheme::build(AppPalette::midnightIndigo);
    const QPalette palette = theme.toPalette();
    EXPECT_EQ(palette.color(QPalette::Window), theme.background);
    EXPECT_EQ(palette.color(QPalette::Base), theme.colorScheme.surface);
    EXPECT_EQ(palette.color(QPalette::WindowText), theme.colorScheme.onSurface);
    EXPECT_EQ(palette.color(QPalette::Highlight), theme.colorScheme.primary);
    // The role is optional, and dereferencing an empty optional is undefined, so this line relies
    // on a built theme having it set.
    EXPECT_EQ(palette.color(QPalette::PlaceholderText), *theme.colorScheme.onSurfaceVariant);
    // QPalette::setColor without a group sets all groups alike, so disabled text looks different
    // only if its group gets a colour of its own.
    EXPECT_NE(palette.color(QPalette::Disabled, QPalette::Text), palette.color(QPalette::Active, QPalette::Text));

    const QString sheet = theme.styleSheet();
    // Plain text search: spacing counts, and the same rule written without the space after the
    // colon would not be found.
    for (const QString &part : {u"border-radius: 11px"_s, u"border-radius: 14px"_s, u"border-top-left-radius: 16px"_s,
                                u"min-height: 40px"_s, u"border: 2px solid"_s})
        EXPECT_TRUE(sheet.contains(part)) << part.toStdString();
}

// Counts its paints, to see that a theme change reaches open widgets.
class PaintCounter : public QWidget {
public:
    int paints = 0;

protected:
    // Draws nothing. Paint events that an update schedules arrive when the event loop runs, so the
    // count is read after processEvents().
    void paintEvent(QPaintEvent *) override { ++paints; }
};

// Theme changes land at once here; the crossfade has its own tests.
class ThemeHostFixture : public ::testing::Test {
protected:
    // The setting is static and outlives the test, so TearDown switches it off again for whatever
    // runs next in the process.
    void SetUp() override { AppMotionPolicy::setPlatformReduceMotion(true); }
    void TearDown() override { AppMotionPolicy::setPlatformReduceMotion(false); }

    // Must stay above the cubit: members are initialised in the order of declaration, and the
    // cubit's preferences are built on this port.
    std::shared_ptr<testing::FakePreferencesPort> port = std::make_shared<testing::FakePreferencesPort>();
    std::shared_ptr<ThemeCubit> cubit = std::make_shared<ThemeCubit>(std::make_shared<ThemePreferences>(port));
    // Read by the lambda that each test gives to its host. Changing it notifies nobody, so the
    // host has to be asked to look again.
    Brightness system = Brightness::light;
};

TEST_F(ThemeHostFixture, Apply_PaletteReachesAndRepaintsOpenWidgets)
{
    // Shown and painted before the host exists, so that the theme has to reach widgets that are
    // already open.
    PaintCounter widget;
    QLineEdit field(&widget);
    widget.resize(200, 100);
    widget.show();
    QApplication::processEvents();

    AppThemeHost host(cubit, [this] { return system; });
    ASSERT_NE(AppTheme::current(), nullptr);
    EXPECT_EQ(*AppTheme::current(), LightTheme::build(AppPalette::vevuviTeal));
    QApplication::processEvents();
    // Taken after the events of the first theme are handled; otherwise its repaint could pass for
    // the one under test.
    const int paintsBefore = widget.paints;

    cubit->setMode(ThemeMode::dark);
    EXPECT_EQ(host.brightness(), Brightness::dark);
    // Light and dark each remember a palette of their own, so switching the mode moves from
    // vevuviTeal to midnightIndigo without any palette being chosen.
    EXPECT_EQ(*AppTheme::current(), DarkTheme::build(AppPalette::midnightIndigo));
    EXPECT_EQ(QApplication::palette().color(QPalette::Window).rgba(), 0xFF080B17u);
    EXPECT_EQ(field.palette().color(QPalette::Base), AppTheme::current()->colorScheme.surface);
    QApplication::processEvents();
    EXPECT_GT(widget.paints, paintsBefore);

    cubit->setDarkPalette(AppPalette::oceanMist);
    EXPECT_EQ(QApplication::palette().color(QPalette::Window).rgba(), 0xFF07161Cu);
}

TEST_F(ThemeHostFixture, SystemMode_FollowsSystemBrightnessOnRefresh)
{
    int applied = 0;
    // The lambda refers to a local counter, so the connection is cut at the end of the test,
    // before the counter goes out of scope.
    const auto connection = QObject::connect(AppTheme::notifier(), &AppTheme::themeChanged, [&] { ++applied; });
    AppThemeHost host(cubit, [this] { return system; });
    cubit->setLightPalette(AppPalette::warmSand);
    EXPECT_EQ(QApplication::palette().color(QPalette::Window).rgba(), 0xFFFAF6F0u);
    const int afterLight = applied;
    cubit->setDarkPalette(AppPalette::roseSage); // not shown in light: nothing to apply
    EXPECT_EQ(applied, afterLight);
    system = Brightness::dark;
    host.refresh();
    EXPECT_EQ(host.brightness(), Brightness::dark);
    // The background of roseSage in dark: the choice made while light was showing had been stored,
    // although it applied nothing then.
    EXPECT_EQ(QApplication::palette().color(QPalette::Window).rgba(), 0xFF171012u);
    // A fixed mode wins over the system, which still reports dark at this point.
    cubit->setMode(ThemeMode::light);
    EXPECT_EQ(host.brightness(), Brightness::light);
    QObject::disconnect(connection);
}

} // namespace
} // namespace vevuvi
