/*
 * Drives the notification settings page over a real SettingsBloc and checks what its switches and
 * messages show against the stored preferences, the permission requests, the notification facility
 * and the calls to the server sync callback. A test sets up the fakes, show() builds the machine
 * and then the page, click() presses a control, and settle() lets both event queues empty before
 * anything is compared. The fakes stay reachable while the page runs, so a test can change their
 * behaviour between two clicks. Feedback goes through one process-wide controller, which each test
 * installs and removes.
 */
#include "features/settings/ui/pages/notification_settings_page.h"

#include "core/design_system/feedback/app_feedback.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/inputs/app_switch.h"
#include "core/design_system/motion/app_motion_policy.h"
#include "core/errors/core_error.h"
#include "features/settings/settings_machine_fixture.h"
#include "support/event_pump.h"
#include "support/fake_timer_source.h"
#include "support/persian_text.h"

#include <QAbstractButton>
#include <QApplication>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using Category = NotificationSettingsPage::Category;

class NotificationSettingsPageTest : public testing::SettingsMachineFixture {
protected:
    void SetUp() override
    {
        // Both motion settings are static, so they reach beyond this fixture; TearDown puts
        // reduced motion back to false.
        AppMotionPolicy::setFollowApplicationState(false);
        AppMotionPolicy::setPlatformReduceMotion(true);
        feedback = std::make_shared<AppFeedbackController>(clock, timers);
        AppFeedback::setController(feedback);
    }
    void TearDown() override
    {
        // The page goes first because its service callbacks capture this fixture and it was handed
        // the bloc. bloc is null when a test fails before show() has made it.
        page.reset();
        if (bloc)
            bloc->close();
        AppFeedback::setController(nullptr);
        AppMotionPolicy::setPlatformReduceMotion(false);
    }

    NotificationSettingsPage *show()
    {
        bloc = std::make_shared<SettingsBloc>(dependencies());
        // The machine handles its start event before the page exists, so the page is built from
        // the loaded preferences and not from the machine's initial state.
        bloc->add(SettingsStarted{});
        settle();
        NotificationSettingsPage::Services services;
        // These callbacks read the fixture's members when they are called, not when the page is
        // built.
        services.permission = [this] { return permission; };
        services.notifications = [this] { return notifications; };
        services.syncServerPreferences = [this](QMap<QString, bool> categories, bool enabled) {
            synced.append({categories, enabled});
        };
        services.clock = clock;
        page = std::make_unique<NotificationSettingsPage>(bloc, services);
        page->resize(720, 1000);
        page->show();
        settle();
        return page.get();
    }
    void settle()
    {
        // Work done by Qt events can add bloc events and the reverse, so one round could stop too
        // early. A timeout in ASSERT_TRUE only leaves settle(); the calling test goes on with its
        // own checks.
        for (int i = 0; i < 3; ++i) {
            if (bloc)
                ASSERT_TRUE(testing::pumpUntil([this] { return bloc->pendingEvents() == 0; }));
            QApplication::processEvents();
        }
    }
    void click(QAbstractButton *button)
    {
        // click() does nothing on a disabled button, so a control that is wrongly disabled shows
        // up as an expectation about state that did not change.
        button->click();
        settle();
    }
    // Empty when no message is on show, which the tests use as the condition for waiting.
    QString shownFeedback() const { return feedback->currentItem() ? feedback->currentItem()->message : QString(); }
    const NotificationPreferences &stored() const { return repository->settings.notificationPreferences; }

    std::shared_ptr<testing::FakeTimerSource> timers = std::make_shared<testing::FakeTimerSource>();
    std::shared_ptr<AppFeedbackController> feedback;
    std::shared_ptr<SettingsBloc> bloc;
    // One entry for each call of the sync callback, in call order: the category map, then the
    // master flag.
    QList<std::pair<QMap<QString, bool>, bool>> synced;
    std::unique_ptr<NotificationSettingsPage> page;
};

// A category switch shows its stored flag combined with the master. partnerUpdates is stored as
// true yet reads off while the master is off; turning on habitReminders also sets the master, and
// partnerUpdates then reads on without having been clicked.
TEST_F(NotificationSettingsPageTest, MasterOffShowsEveryCategoryOff_TurningOneOnSavesItAndTheMaster)
{
    repository->settings.notificationPreferences.enabled = false;
    repository->settings.notificationPreferences.partnerUpdates = true;
    platform->checkStatus = PlatformPermissionStatus::granted;
    show();
    for (Category c : {Category::taskReminders, Category::habitReminders, Category::partnerUpdates,
                       Category::morningCheckIn, Category::nightlyReview})
        EXPECT_FALSE(page->categorySwitch(c)->isChecked()) << int(c);
    EXPECT_EQ(page->permissionNotice(), nullptr);

    click(page->categorySwitch(Category::habitReminders));
    EXPECT_TRUE(stored().enabled);
    EXPECT_TRUE(stored().habitReminders);
    EXPECT_TRUE(page->masterSwitch()->isChecked());
    EXPECT_TRUE(page->categorySwitch(Category::partnerUpdates)->isChecked());
    // Minutes of the day: 480 is 08:00 and 1260 is 21:00. Saving a category must leave both times
    // alone.
    EXPECT_EQ(stored().morningMinuteOfDay, 480);
    EXPECT_EQ(stored().nightlyMinuteOfDay, 1260);
}

// The permission is refused both on checking and on asking, so a request count of zero shows that
// turning reminders off does not depend on it. The category flags stay stored for the next time
// the master goes on.
TEST_F(NotificationSettingsPageTest, MasterOffAsksNothing_AndKeepsTheCategories)
{
    platform->checkStatus = PlatformPermissionStatus::denied;
    platform->requestStatus = PlatformPermissionStatus::denied;
    show();
    EXPECT_EQ(page->masterIcon()->iconName(), u"notifications_active_rounded"_s);
    click(page->masterSwitch());
    EXPECT_EQ(platform->requestCount, 0);
    EXPECT_FALSE(stored().enabled);
    // The master card's bell is crossed out while reminders are off.
    EXPECT_EQ(page->masterIcon()->iconName(), u"notifications_off_rounded"_s);
    EXPECT_TRUE(stored().taskReminders);
    EXPECT_TRUE(stored().habitReminders);
    ASSERT_EQ(synced.size(), 1);
    EXPECT_FALSE(synced[0].second);
}

TEST_F(NotificationSettingsPageTest, Denied_OneRequestTheRefusalNothingSaved_AndTheNoticeChecksAgain)
{
    platform->checkStatus = PlatformPermissionStatus::denied;
    platform->requestStatus = PlatformPermissionStatus::denied;
    // Stored as off so that the click below is an attempt to turn the category on, which is the
    // direction that needs the permission.
    repository->settings.notificationPreferences.partnerUpdates = false;
    show();
    ASSERT_NE(page->noticeButton(), nullptr);
    EXPECT_PERSIAN_EQ(page->noticeButton()->text(), u"بررسی دوباره"_s);
    // Taken after show(), so a save made while loading would not be counted against the click.
    const int savesBefore = repository->saves;

    click(page->categorySwitch(Category::partnerUpdates));
    EXPECT_EQ(platform->requestCount, 1);
    EXPECT_EQ(repository->saves, savesBefore);
    EXPECT_TRUE(synced.isEmpty());
    // The click itself toggles the button, so the page has to set the switch back once the request
    // is refused.
    EXPECT_FALSE(page->categorySwitch(Category::partnerUpdates)->isChecked());
    EXPECT_PERSIAN_EQ(
        shownFeedback(),
        u"اجازه اعلان داده نشد. می‌توانی آن را از تنظیمات گوشی فعال کنی."_s);

    // Turning a category off is sent without the page asking (the save's own check of the
    // permission is the settings machine's).
    const int requestsBefore = platform->requestCount;
    click(page->categorySwitch(Category::taskReminders));
    ASSERT_EQ(synced.size(), 1);
    // taskReminders was on, so the click turned it off; the server knows that category by the key
    // tasks.
    EXPECT_FALSE(synced[0].first.value(u"tasks"_s));
    EXPECT_LE(platform->requestCount, requestsBefore + 1);
}

TEST_F(NotificationSettingsPageTest, PermanentlyDenied_TheNoticeOpensTheSystemSettings)
{
    platform->checkStatus = PlatformPermissionStatus::permanentlyDenied;
    show();
    ASSERT_NE(page->noticeButton(), nullptr);
    // The same notice button carries the check-again label when the permission is merely denied.
    EXPECT_PERSIAN_EQ(page->noticeButton()->text(), u"باز کردن تنظیمات گوشی"_s);
}

// The morning check-in has no key in the server map. Changing it still sends one sync, with the
// three categories and the master flag as they were.
TEST_F(NotificationSettingsPageTest, TheDailyRhythmSwitchesSendTheServerTheSameThreeCategories)
{
    platform->checkStatus = PlatformPermissionStatus::granted;
    show();
    click(page->categorySwitch(Category::morningCheckIn));
    EXPECT_FALSE(stored().morningCheckIn);
    ASSERT_EQ(synced.size(), 1);
    const QMap<QString, bool> expected{{u"tasks"_s, true}, {u"habits"_s, true}, {u"partner"_s, false}};
    EXPECT_EQ(synced[0].first, expected);
    EXPECT_TRUE(synced[0].second);
}

TEST_F(NotificationSettingsPageTest, TheImmediateTest_SaysItWasSentOrWhyNot)
{
    platform->checkStatus = PlatformPermissionStatus::granted;
    show();
    click(page->testNowButton());
    // settle() waits for the bloc's queue, which says nothing about when the test notification's
    // own result arrives, so the message is awaited separately.
    ASSERT_TRUE(testing::pumpUntil([this] { return !shownFeedback().isEmpty(); }));
    EXPECT_PERSIAN_EQ(shownFeedback(), u"اعلان آزمایشی فرستاده شد."_s);
    ASSERT_EQ(facility->shown.size(), 1);

    // Without this the next wait would end at once on the first message.
    feedback->dismiss();
    // The hook is given the operation's name. Throwing on show makes the display fail while the
    // permission is still granted, which leads to the second message.
    facility->beforeEach = [](const QString &operation, int) {
        if (operation == u"show"_s)
            throw StateError(u"no display"_s);
    };
    click(page->testNowButton());
    ASSERT_TRUE(testing::pumpUntil([this] { return !shownFeedback().isEmpty(); }));
    EXPECT_PERSIAN_EQ(shownFeedback(),
                      u"نمایش اعلان فوری ناموفق بود؛ مجوز اعلان یا تنظیمات کانال Android را بررسی کن."_s);
}

TEST_F(NotificationSettingsPageTest, TheOneMinuteTest_SaysWhetherThePendingListHasIt)
{
    platform->checkStatus = PlatformPermissionStatus::granted;
    show();
    click(page->testLaterButton());
    ASSERT_TRUE(testing::pumpUntil([this] { return !shownFeedback().isEmpty(); }));
    EXPECT_PERSIAN_EQ(shownFeedback(), u"اعلان آزمایشی ثبت شد و ۱ دقیقه دیگه باید نمایش داده بشه."_s);
    ASSERT_FALSE(facility->scheduled.isEmpty());
    // Exact equality works only because the fixture's clock does not advance between the
    // scheduling and this line.
    EXPECT_EQ(facility->scheduled.back().at, clock->now().add(std::chrono::seconds(60)));

    feedback->dismiss();
    // Emptying the list just as it is read back lets the scheduling succeed and the check after it
    // find nothing, which is a different outcome from a failed scheduling.
    facility->beforeEach = [this](const QString &operation, int) {
        if (operation == u"pendingNotificationRequests"_s)
            facility->scheduled.clear();
    };
    click(page->testLaterButton());
    ASSERT_TRUE(testing::pumpUntil([this] { return !shownFeedback().isEmpty(); }));
    EXPECT_PERSIAN_EQ(
        shownFeedback(),
        u"زمان‌بندی انجام شد، ولی Android آن را در Pending list برنگرداند."_s);
}

} // namespace
} // namespace vevuvi
