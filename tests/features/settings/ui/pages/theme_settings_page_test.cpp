/*
 * Drives the theme settings page through its own buttons and compares what it shows with the state
 * of the ThemeCubit behind it. A click on a mode segment or a palette row changes the cubit, and
 * the page's heading, hint and checked row have to follow. The cubit starts over a fake
 * preferences port, and since gtest builds a new fixture for each test, a choice made in one test
 * does not reach the next. The motion settings are static instead, so the fixture sets them before
 * each test.
 */
#include "features/settings/ui/pages/theme_settings_page.h"

#include "core/design_system/icons/app_icons.h"
#include "core/design_system/inputs/app_segmented_control.h"
#include "core/design_system/motion/app_motion_policy.h"
#include "core/design_system/typography/app_text.h"
#include "core/theme/theme_cubit.h"
#include "core/theme/theme_preferences.h"
#include "support/fake_preferences_port.h"
#include "support/persian_text.h"

#include <QAbstractButton>
#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

class ThemeSettingsPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AppMotionPolicy::setFollowApplicationState(false);
        // Reduced motion is held outside the fixture, which is why TearDown switches it off again
        // for the tests that follow.
        AppMotionPolicy::setPlatformReduceMotion(true);
    }
    void TearDown() override
    {
        // The page goes before the cubit closes, so no widget is left to react to the closing.
        page.reset();
        cubit->close();
        AppMotionPolicy::setPlatformReduceMotion(false);
    }

    ThemeSettingsPage *show()
    {
        // The callback reads the fixture's system member at the time of the call, so the page must
        // not outlive the fixture.
        page = std::make_unique<ThemeSettingsPage>(cubit, [this] { return system; });
        page->resize(720, 900);
        page->show();
        QApplication::processEvents();
        return page.get();
    }
    // Taps the row of the palette and lets the queued change run.
    void tap(AppPalette palette)
    {
        // A failed ASSERT here leaves tap() and not the calling test, which runs on to its own
        // expectations.
        QAbstractButton *row = page->paletteRow(palette);
        ASSERT_NE(row, nullptr);
        row->click();
        // Work run in one pass may queue more, hence several passes.
        for (int i = 0; i < 4; ++i)
            QApplication::processEvents();
    }
    // Needs a shown page and a palette that has a row in it.
    bool selected(AppPalette palette) const { return page->paletteRow(palette)->isChecked(); }

    // Declaration order matters: the cubit's initializer uses preferences, and page comes last so
    // that it is destroyed first.
    std::shared_ptr<testing::FakePreferencesPort> preferences = std::make_shared<testing::FakePreferencesPort>();
    std::shared_ptr<ThemeCubit> cubit = std::make_shared<ThemeCubit>(std::make_shared<ThemePreferences>(preferences));
    Brightness system = Brightness::light;
    std::unique_ptr<ThemeSettingsPage> page;
};

// The mode shown decides which palette a tap writes. Dark starts at midnightIndigo and becomes
// oceanMist, while light stays at vevuviTeal; going to light then moves the check mark back to
// vevuviTeal.
TEST_F(ThemeSettingsPageTest, InDarkMode_APaletteChangesTheDarkPaletteOnly)
{
    show();
    // No events are processed before the expectations, so the mode change has to reach the page
    // within click(), unlike a palette change, which is queued.
    page->modeControl()->segmentButton(u"dark"_s)->click();
    EXPECT_EQ(cubit->state().mode, ThemeMode::dark);
    EXPECT_PERSIAN_EQ(page->paletteHeading()->text(), u"پالت‌های حالت تیره"_s);
    EXPECT_EQ(page->paletteHeadingIcon()->iconName(), u"bedtime_rounded"_s);
    EXPECT_PERSIAN_EQ(page->hint()->text(),
                      u"انتخاب این بخش فقط برای همین حالت ذخیره می‌شود."_s);
    EXPECT_TRUE(selected(AppPalette::midnightIndigo));
    tap(AppPalette::oceanMist);
    EXPECT_EQ(cubit->state().darkPalette, AppPalette::oceanMist);
    EXPECT_EQ(cubit->state().lightPalette, AppPalette::vevuviTeal);
    EXPECT_TRUE(selected(AppPalette::oceanMist));

    page->modeControl()->segmentButton(u"light"_s)->click();
    EXPECT_PERSIAN_EQ(page->paletteHeading()->text(), u"پالت‌های حالت روشن"_s);
    EXPECT_EQ(page->paletteHeadingIcon()->iconName(), u"wb_sunny_rounded"_s);
    EXPECT_TRUE(selected(AppPalette::vevuviTeal));
    EXPECT_FALSE(selected(AppPalette::oceanMist));
}

// In system mode the fixture's brightness picks the palette to edit: system is light, so the tap
// writes roseSage to the light palette and the dark one keeps its default.
TEST_F(ThemeSettingsPageTest, InSystemModeOnALightSystem_TheHintShowsAndATapChangesTheLightPalette)
{
    show();
    EXPECT_EQ(page->modeControl()->selectedId(), u"system"_s);
    EXPECT_EQ(page->effectiveBrightness(), Brightness::light);
    EXPECT_PERSIAN_EQ(
        page->hint()->text(),
        u"حالت سیستم فعال است؛ اکنون پالت متناسب با روشنایی فعلی دستگاه نمایش داده می‌شود."_s);
    tap(AppPalette::roseSage);
    EXPECT_EQ(cubit->state().lightPalette, AppPalette::roseSage);
    EXPECT_EQ(cubit->state().darkPalette, AppPalette::midnightIndigo);
}

// In a window lower than the page the palette cards keep their height, one under the other,
// and the page scrolls to the reset button.
TEST_F(ThemeSettingsPageTest, InALowWindowThePaletteCardsStackWithoutOverlapAndThePageScrolls)
{
    show();
    page->resize(390, 560);
    QApplication::processEvents();
    const QList<AppPalette> palettes{AppPalette::vevuviTeal, AppPalette::oceanMist,      AppPalette::lavenderCalm,
                                     AppPalette::warmSand,   AppPalette::midnightIndigo, AppPalette::roseSage};
    // Starting at -1 lets the first card begin at 0 under the strict comparison. QRect::bottom()
    // is top + height - 1, so a card of height 86 at 0 ends at 85 and the next may begin at 86.
    int previousBottom = -1;
    for (const AppPalette palette : palettes) {
        QAbstractButton *row = page->paletteRow(palette);
        ASSERT_NE(row, nullptr);
        const QRect shown(row->mapTo(page.get(), QPoint()), row->size());
        EXPECT_GE(shown.height(), 86) << QString(enumName(palette)).toStdString();
        EXPECT_GT(shown.top(), previousBottom) << QString(enumName(palette)).toStdString();
        previousBottom = shown.bottom();
    }
    auto *scroll = page->findChild<QScrollArea *>();
    ASSERT_NE(scroll, nullptr);
    QScrollBar *bar = scroll->verticalScrollBar();
    // A maximum of 0 would mean that the whole page fits, and the scroll below would show nothing.
    ASSERT_GT(bar->maximum(), 0);
    bar->setValue(bar->maximum());
    QApplication::processEvents();
    QWidget *reset = page->findChild<QWidget *>(u"themeReset"_s);
    ASSERT_NE(reset, nullptr);
    // Measured against the viewport, so contains() holds only when the whole button is visible at
    // the end of the scroll.
    const QRect resetShown(reset->mapTo(scroll->viewport(), QPoint()), reset->size());
    EXPECT_TRUE(scroll->viewport()->rect().contains(resetShown)) << resetShown.y();
}

TEST_F(ThemeSettingsPageTest, ResetSelectsSystemAndTheDefaultPalettes)
{
    show();
    page->modeControl()->segmentButton(u"dark"_s)->click();
    // Mode and dark palette both leave their defaults first, which gives the reset two things to
    // undo.
    tap(AppPalette::warmSand);
    page->resetButton()->click();
    QApplication::processEvents();
    EXPECT_EQ(cubit->state().mode, ThemeMode::system);
    EXPECT_EQ(page->modeControl()->selectedId(), u"system"_s);
    EXPECT_EQ(cubit->state().lightPalette, AppPalette::vevuviTeal);
    EXPECT_EQ(cubit->state().darkPalette, AppPalette::midnightIndigo);
    // The reset leads back to system mode on a light system, so the checked row is the light
    // default.
    EXPECT_TRUE(selected(AppPalette::vevuviTeal));
}

} // namespace
} // namespace vevuvi
