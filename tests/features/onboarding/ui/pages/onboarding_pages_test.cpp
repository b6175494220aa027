/*
 * Shows the onboarding pages as real widgets on a machine over fakes, works their fields, cards
 * and buttons, and checks both what the page displays and what gets stored. A test calls
 * startedAt() first, which makes the bloc, and then shown(), which builds a page on it. Clicks
 * lead to queued events, so settle() has to run before their stored results are read. The final
 * test stands apart and checks page registration with its own container and registry.
 */
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/inputs/app_segmented_control.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/motion/app_motion_policy.h"
#include "core/design_system/typography/app_text.h"
#include "core/di/service_locator.h"
#include "core/shell_contracts/page_registry.h"
#include "features/onboarding/onboarding_machine_fixture.h"
#include "features/onboarding/presentation/onboarding_step_pages.h"
#include "features/onboarding/ui/pages/energy_setup_page.h"
#include "features/onboarding/ui/pages/notification_setup_page.h"
#include "features/onboarding/ui/pages/onboarding_complete_page.h"
#include "features/onboarding/ui/pages/welcome_page.h"
#include "features/onboarding/ui/register_onboarding_pages.h"
#include "features/onboarding/ui/widgets/onboarding_progress_header.h"
#include "support/persian_text.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QSlider>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

class OnboardingPagesTest : public testing::OnboardingMachineFixture {
protected:
    void SetUp() override
    {
        // These switches are static and so hold for the whole process. They are set before a page
        // exists, so each page is built under the same motion rules whatever the machine running
        // the tests is set to.
        AppMotionPolicy::setFollowApplicationState(false);
        AppMotionPolicy::setPlatformReduceMotion(true);
    }
    void TearDown() override
    {
        // The page goes first, while the bloc and the fakes it works with are still alive and
        // before the motion setting changes back.
        page.reset();
        AppMotionPolicy::setPlatformReduceMotion(false);
    }

    // A machine started on a stored profile at the step.
    std::shared_ptr<OnboardingBloc> startedAt(OnboardingStep step,
                                              const std::function<void(OnboardingProfile &)> &edit = {})
    {
        OnboardingProfile profile = storedProfile(step);
        // The default argument is an empty function, and calling one throws
        // std::bad_function_call.
        if (edit)
            edit(profile);
        // Stored a second time because storedProfile() kept a copy from before the edit.
        profiles->stored = profile;
        bloc = makeBloc();
        send(*bloc, OnboardingStarted{u"u1"_s});
        return bloc;
    }

    template <typename Page>
    Page *shown()
    {
        // The returned pointer does not own the page; the fixture's page member does. Another call
        // to shown() deletes the earlier page and leaves its pointer dangling.
        auto *typed = new Page(bloc);
        page.reset(typed);
        page->resize(720, 900);
        page->show();
        // Lets the show and layout events arrive, so that visibility checks see the page as it
        // really stands.
        QApplication::processEvents();
        return typed;
    }

    void settle()
    {
        // The machine's queue is worked off first and Qt's remaining events after it, so the
        // widgets have caught up with the last state. A failure here ends settle() but not the
        // test that called it.
        ASSERT_TRUE(testing::pumpUntil([this] { return bloc->pendingEvents() == 0; }));
        QApplication::processEvents();
    }

    // Searched anew on each call and null when the page has no header.
    OnboardingProgressHeader *header() const { return page->findChild<OnboardingProgressHeader *>(); }

    // Null until startedAt() runs, so shown() and settle() must come after it.
    std::shared_ptr<OnboardingBloc> bloc;
    std::unique_ptr<QWidget> page;
};

TEST_F(OnboardingPagesTest, Welcome_SpacesKeepStartDisabled_ANameIsSentAndStored)
{
    startedAt(OnboardingStep::welcome);
    auto *welcome = shown<WelcomePage>();
    EXPECT_FALSE(welcome->startButton()->isEnabled());
    // Spaces alone do not count as a name, although the field is no longer empty.
    welcome->nameField()->lineEdit()->setText(u"   "_s);
    EXPECT_FALSE(welcome->startButton()->isEnabled());
    welcome->nameField()->lineEdit()->setText(u" سارا "_s);
    // Fatal, because the click and the save expected below make sense only with an enabled button.
    ASSERT_TRUE(welcome->startButton()->isEnabled());
    welcome->startButton()->click();
    settle();
    ASSERT_EQ(profiles->saved.size(), 1);
    EXPECT_EQ(profiles->saved[0].displayName, u"سارا"_s);
    EXPECT_EQ(profiles->saved[0].currentStep, OnboardingStep::energy);
}

TEST_F(OnboardingPagesTest, Welcome_TakesTheStoredName_AndAFailedSaveShowsItsMessageWithTheButtonEnabled)
{
    startedAt(OnboardingStep::welcome, [](OnboardingProfile &p) { p.displayName = u"مریم"_s; });
    auto *welcome = shown<WelcomePage>();
    EXPECT_EQ(welcome->nameField()->text(), u"مریم"_s);
    EXPECT_EQ(header()->failureText(), QString());

    // Set after the profile was loaded, so the start succeeds and it is the save that fails.
    profiles->failSaves = true;
    welcome->startButton()->click();
    settle();
    EXPECT_PERSIAN_EQ(header()->failureText(), u"ذخیره نشد."_s);
    // After the failure the button must be usable again, with its spinner gone and the name still
    // in the field, so that a retry needs no typing.
    EXPECT_TRUE(welcome->startButton()->isEnabled());
    EXPECT_FALSE(welcome->startButton()->isLoading());
    EXPECT_EQ(welcome->nameField()->text(), u"مریم"_s);
}

TEST_F(OnboardingPagesTest, Energy_TheSliderAtSevenShowsAndSendsSeven_WithTheChosenChronotype)
{
    startedAt(OnboardingStep::energy);
    auto *energy = shown<EnergySetupPage>();
    EXPECT_EQ(energy->chronotypeControl()->selectedId(), u"balanced"_s);
    // The untouched profile has an energy of 6, which the label writes in Persian digits.
    EXPECT_PERSIAN_EQ(energy->energyLabel()->text(), u"انرژی معمول روزانه: ۶/۱۰"_s);
    // Setting the value in code emits the slider's change signal just as dragging does, so the
    // label has to follow.
    energy->energySlider()->setValue(7);
    EXPECT_PERSIAN_EQ(energy->energyLabel()->text(), u"انرژی معمول روزانه: ۷/۱۰"_s);
    energy->chronotypeControl()->segmentButton(u"nightOwl"_s)->click();
    // The page itself holds the choice at this point; nothing has been sent to the machine yet.
    EXPECT_EQ(energy->chronotype(), Chronotype::nightOwl);
    energy->continueButton()->click();
    settle();
    ASSERT_EQ(profiles->saved.size(), 1);
    EXPECT_EQ(profiles->saved[0].baselineEnergy, 7);
    EXPECT_EQ(profiles->saved[0].chronotype, Chronotype::nightOwl);
    EXPECT_EQ(profiles->saved[0].currentStep, OnboardingStep::notifications);
}

TEST_F(OnboardingPagesTest, Notifications_ANewProfileShowsEightAndNineWithNotNowChosen)
{
    startedAt(OnboardingStep::notifications);
    auto *setup = shown<NotificationSetupPage>();
    // A new profile has reminders off, so the declining card is the chosen one.
    EXPECT_TRUE(setup->declineCard()->isChecked());
    EXPECT_FALSE(setup->enableCard()->isChecked());
    EXPECT_FALSE(setup->timesSection()->isVisible());
    // The hidden section is filled all the same: minute 480 reads as 08:00 and 1260 as 21:00, in
    // Persian digits.
    EXPECT_EQ(setup->morningText(), u"۰۸:۰۰"_s);
    EXPECT_EQ(setup->nightText(), u"۲۱:۰۰"_s);
}

TEST_F(OnboardingPagesTest, Notifications_TurnedOffHidesTheTimes_AndStillSendsThemWithRemindersOff)
{
    startedAt(OnboardingStep::notifications, [](OnboardingProfile &p) {
        p.notificationsEnabled = true;
        // 450 is 07:30 and 1350 is 22:30, both different from a new profile's times, so the page
        // has to read them from this one.
        p.morningReminderMinuteOfDay = 450;
        p.nightlyReminderMinuteOfDay = 1350;
    });
    auto *setup = shown<NotificationSetupPage>();
    EXPECT_TRUE(setup->enableCard()->isChecked());
    EXPECT_TRUE(setup->timesSection()->isVisible());
    EXPECT_EQ(setup->nightText(), u"۲۲:۳۰"_s);
    setup->declineCard()->click();
    // Checked without settle(), because the section must hide at the click itself.
    EXPECT_FALSE(setup->timesSection()->isVisible());
    setup->continueButton()->click();
    settle();
    // Declining must not bring up the permission prompt.
    EXPECT_EQ(platform->requestCount, 0);
    ASSERT_EQ(profiles->saved.size(), 1);
    EXPECT_FALSE(profiles->saved[0].notificationsEnabled);
    // Hiding the times does not drop them: 450 and 1350 are sent unchanged together with the
    // reminders turned off.
    EXPECT_EQ(profiles->saved[0].morningReminderMinuteOfDay, 450);
    EXPECT_EQ(profiles->saved[0].nightlyReminderMinuteOfDay, 1350);
}

TEST_F(OnboardingPagesTest, Complete_AllFourSegmentsActiveAndReadAsStepFourOfFour)
{
    startedAt(OnboardingStep::completed);
    shown<OnboardingCompletePage>();
    // The loop dereferences the header, so a missing one must end the test here.
    ASSERT_NE(header(), nullptr);
    for (int i = 0; i < OnboardingProgressHeader::segmentCount; ++i)
        EXPECT_TRUE(header()->isSegmentActive(i)) << i;
    EXPECT_PERSIAN_EQ(header()->accessibleName(), u"مرحله ۴ از ۴"_s);
}

struct NoteCase {
    const char *name;
    PlatformPermissionStatus answer;
    // An empty title means that no note is expected.
    const char16_t *title;
    bool settingsButton;
};

class OnboardingCompleteNoteTest : public OnboardingPagesTest, public ::testing::WithParamInterface<NoteCase> {};

TEST_P(OnboardingCompleteNoteTest, TheNoteFollowsThePermissionOutcome)
{
    startedAt(OnboardingStep::notifications);
    // The platform is asked while the event below is handled, so its answer has to be set before
    // that.
    platform->requestStatus = GetParam().answer;
    // The outcome is taken from the running machine, so the answer goes through the same bloc that
    // the page is then built on.
    send(*bloc, OnboardingNotificationsSubmitted{true, 480, 1260});
    auto *complete = shown<OnboardingCompletePage>();
    const QString title = QString::fromUtf16(GetParam().title);
    if (title.isEmpty()) {
        EXPECT_EQ(complete->permissionNote(), nullptr);
        // Without a note there is no title or button to look at, and the checks below would fail
        // on the missing note.
        return;
    }
    ASSERT_NE(complete->permissionNote(), nullptr);
    EXPECT_PERSIAN_EQ(complete->noteTitle(), title);
    // Compares presence with expectation, so a button that should not be there fails as well as a
    // missing one.
    EXPECT_EQ(complete->settingsButton() != nullptr, GetParam().settingsButton);
    if (complete->settingsButton()) {
        EXPECT_PERSIAN_EQ(complete->settingsButton()->label(), u"باز کردن تنظیمات"_s);
        complete->settingsButton()->click();
        settle();
        // Asking for the settings neither completes the onboarding nor leaves a failure behind.
        EXPECT_EQ(bloc->state().status, OnboardingViewStatus::ready);
    }
}

// Both refusals share one title and differ in the button: denied has none, while
// permanentlyDenied, which the machine turns into requiresSettings, offers the way to the
// settings.
INSTANTIATE_TEST_SUITE_P(Cases, OnboardingCompleteNoteTest,
                         ::testing::Values(NoteCase{"granted", PlatformPermissionStatus::granted, u"", false},
                                           NoteCase{"denied", PlatformPermissionStatus::denied,
                                                    u"اعلان‌ها فعلاً خاموش موندن", false},
                                           NoteCase{"requiresSettings", PlatformPermissionStatus::permanentlyDenied,
                                                    u"اعلان‌ها فعلاً خاموش موندن", true}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(OnboardingPagesTest, Complete_TheButtonCompletesAndSpinsWhileSaving)
{
    startedAt(OnboardingStep::completed);
    auto *complete = shown<OnboardingCompletePage>();
    QList<bool> loading;
    // Connected after the page was built. Qt runs slots in the order of connection, so a page that
    // connects while being built has already updated its button when this reads it; the other way
    // round, each value would lag one state behind.
    QObject::connect(bloc.get(), &StateMachineBase::changed, [&] { loading << complete->enterButton()->isLoading(); });
    complete->enterButton()->click();
    settle();
    // One entry per change: saving turns the spinner on and completed turns it off.
    EXPECT_EQ(loading, (QList<bool>{true, false}));
    EXPECT_EQ(bloc->state().status, OnboardingViewStatus::completed);
}

} // namespace
} // namespace vevuvi

namespace vevuvi {
namespace {

TEST(RegisterOnboardingPagesTest, OffersThePageOfEachStepOnce)
{
    ServiceLocator container;
    PageRegistry registry;
    registerOnboardingPages(container, registry);
    const std::shared_ptr<OnboardingStepPages> pages = container.get<OnboardingStepPages>();
    // Registering a second time must keep the first pages object, which is why the pointer was
    // fetched before this call.
    registerOnboardingPages(container, registry);
    EXPECT_EQ(container.get<OnboardingStepPages>(), pages);
    const std::pair<OnboardingStep, const char *> cases[] = {{OnboardingStep::welcome, "WelcomePage"},
                                                             {OnboardingStep::energy, "EnergySetupPage"},
                                                             {OnboardingStep::notifications, "NotificationSetupPage"},
                                                             {OnboardingStep::completed, "OnboardingCompletePage"}};
    for (const auto &[step, type] : cases) {
        // Each page is owned here and deleted at the end of its round, before the next one is
        // built.
        std::unique_ptr<QWidget> page(pages->build(step, nullptr));
        ASSERT_NE(page, nullptr);
        // className() gives the name with its namespace, hence the prefix. A page class without
        // Q_OBJECT would report its base class and fail here.
        EXPECT_STREQ(page->metaObject()->className(), (std::string("vevuvi::") + type).c_str());
    }
}

} // namespace
} // namespace vevuvi
