/*
 * Tests the privacy, API access and calendar settings pages. The first two run over a real
 * SettingsBloc: show() loads the fixture's repository into the machine and builds the page on it,
 * and click() waits until the machine is idle, so stored values and switches can be compared. The
 * calendar page takes only a callback and is tested without the fixture.
 */
#include "core/design_system/inputs/app_switch.h"
#include "core/design_system/motion/app_motion_policy.h"
#include "core/design_system/typography/app_text.h"
#include "features/settings/settings_machine_fixture.h"
#include "features/settings/ui/pages/api_settings_page.h"
#include "features/settings/ui/pages/calendar_settings_page.h"
#include "features/settings/ui/pages/privacy_settings_page.h"
#include "support/event_pump.h"
#include "support/persian_text.h"

#include <QAbstractButton>
#include <QApplication>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

class SmallSettingsPagesTest : public testing::SettingsMachineFixture {
protected:
    void SetUp() override
    {
        AppMotionPolicy::setFollowApplicationState(false);
        AppMotionPolicy::setPlatformReduceMotion(true);
    }
    void TearDown() override
    {
        page.reset();
        if (bloc)
            bloc->close();
        AppMotionPolicy::setPlatformReduceMotion(false);
    }

    // Works for any page that can be built from a bloc. The fixture owns the page as a QWidget, so
    // the typed pointer returned here is valid only until page is reset or show() runs again.
    template <typename Page>
    Page *show()
    {
        bloc = std::make_shared<SettingsBloc>(dependencies());
        bloc->add(SettingsStarted{});
        settle();
        auto *typed = new Page(bloc);
        page.reset(typed);
        page->resize(720, 900);
        page->show();
        settle();
        return typed;
    }
    void settle()
    {
        if (bloc)
            ASSERT_TRUE(testing::pumpUntil([this] { return bloc->pendingEvents() == 0; }));
        QApplication::processEvents();
    }
    void click(QAbstractButton *button)
    {
        button->click();
        settle();
    }

    std::shared_ptr<SettingsBloc> bloc;
    std::unique_ptr<QWidget> page;
};

TEST_F(SmallSettingsPagesTest, Privacy_AnalyticsOffKeepsPrivacyModeAndLock)
{
    // Privacy mode lives in two places, the stored preferences and the privacy object. Both are
    // set so that they agree at the start, and both are checked after the analytics switch is
    // turned off.
    repository->settings.privacyPreferences.privacyModeEnabled = true;
    testing::waitFor(privacy->setPrivacyModeEnabled(true));
    auto *privacyPage = show<PrivacySettingsPage>();
    EXPECT_TRUE(privacyPage->privacyModeSwitch()->isChecked());
    EXPECT_TRUE(privacyPage->analyticsSwitch()->isChecked());
    click(privacyPage->analyticsSwitch());
    EXPECT_FALSE(repository->settings.privacyPreferences.analyticsEnabled);
    EXPECT_TRUE(repository->settings.privacyPreferences.privacyModeEnabled);
    EXPECT_FALSE(repository->settings.privacyPreferences.biometricLockEnabled);
    EXPECT_TRUE(privacy->privacyModeEnabled());
    EXPECT_FALSE(privacyPage->analyticsSwitch()->isChecked());
}

TEST_F(SmallSettingsPagesTest, Privacy_ALockWithoutAuthenticationStaysOff)
{
    // Must be set before the click, which is what makes the machine try to turn the lock on.
    authenticator->deviceSupported = false;
    auto *privacyPage = show<PrivacySettingsPage>();
    click(privacyPage->lockSwitch());
    EXPECT_EQ(bloc->state().status, SettingsViewStatus::failure);
    EXPECT_FALSE(repository->settings.privacyPreferences.biometricLockEnabled);
    // The click has toggled the button, so after the failure the page has to set it back to what
    // is stored.
    EXPECT_FALSE(privacyPage->lockSwitch()->isChecked());
}

TEST_F(SmallSettingsPagesTest, Api_AllDisabledByDefault_WithEnabledStoredTheLowerTwoChangeAndEnabledStays)
{
    auto *api = show<ApiSettingsPage>();
    EXPECT_FALSE(api->enabledSwitch()->isEnabled());
    EXPECT_FALSE(api->enabledSwitch()->isChecked());
    EXPECT_FALSE(api->cellularSwitch()->isEnabled());
    EXPECT_FALSE(api->backgroundSyncSwitch()->isEnabled());

    // The second show() replaces page and bloc, so the old pair is taken down first. The flag is
    // stored in between, for the new machine to load.
    page.reset();
    bloc->close();
    repository->settings.apiAccessSettings.enabled = true;
    api = show<ApiSettingsPage>();
    // Still disabled although its value is now true: it unlocks the two switches below it but
    // cannot itself be changed here.
    EXPECT_FALSE(api->enabledSwitch()->isEnabled());
    EXPECT_TRUE(api->cellularSwitch()->isEnabled());
    click(api->cellularSwitch());
    click(api->backgroundSyncSwitch());
    // Comparing the whole value shows that the second click kept the change of the first and that
    // enabled survived both.
    EXPECT_EQ(repository->settings.apiAccessSettings,
              (ApiAccessSettings{.enabled = true, .allowCellularData = true, .backgroundSyncEnabled = true}));
    EXPECT_TRUE(api->cellularSwitch()->isChecked());
}

TEST(CalendarSettingsPageTest, ShowsSaturdayWhateverIsStored_AndTheAccountsRowRunsItsCallback)
{
    int opened = 0;
    CalendarSettingsPage page([&] { ++opened; });
    bool saturday = false;
    // The page is not shown; findChildren() finds the labels regardless of visibility.
    for (AppText *text : page.findChildren<AppText *>())
        saturday = saturday || text->text() == u"شنبه"_s;
    EXPECT_TRUE(saturday);
    page.accountsRow()->click();
    EXPECT_EQ(opened, 1);
}

} // namespace
} // namespace vevuvi
