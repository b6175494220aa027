/*
 * Feeds hand-made account states to the profile settings page and checks what it shows and which
 * events it sends back. show() emits a state through FakeAccount, the page updates, and a click on
 * a button found by its object name lands in the fixture's events list. Nothing answers those
 * events, so the account changes only when a test emits its next state. Signing out and refreshing
 * the session leave through callbacks that the fixture counts.
 */
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/motion/app_motion_policy.h"
#include "core/design_system/typography/app_text.h"
#include "core/errors/failure.h"
#include "core/shared/state_machine.h"
#include "features/settings/ui/pages/profile_settings_page.h"
#include "support/event_pump.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

#include <qcoro/qcorotimer.h>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Adds no logic of its own: whatever a test passes to set() is emitted as it is, including
// combinations such as a failure without a user.
class FakeAccount final : public Cubit<AccountState> {
public:
    FakeAccount() : Cubit<AccountState>(AccountState{}) {}
    void set(AccountState state) { emitState(std::move(state)); }
};

User sampleUser()
{
    User user;
    // isEmailVerified keeps its default. The linked-methods test relies on that default being
    // false, or the verify button would not appear.
    user.id = u"u1"_s;
    user.email = u"sara@example.com"_s;
    user.displayName = u"سارا"_s;
    return user;
}

AccountSession session(const QString &id, bool current, std::optional<DateTime> lastUsed = std::nullopt)
{
    AccountSession s;
    s.id = id;
    s.isCurrent = current;
    s.deviceName = u"لپ‌تاپ "_s + id;
    s.createdAt = DateTime::utc(2024, 3, 19, 8, 0);
    s.lastUsedAt = lastUsed;
    return s;
}

class ProfileSettingsPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AppMotionPolicy::setFollowApplicationState(false);
        AppMotionPolicy::setPlatformReduceMotion(true);
        // The page is built before any state is emitted, so its own start event is already in the
        // events list when a test begins. The callbacks capture this fixture, which is why
        // TearDown destroys the page explicitly.
        page = std::make_unique<ProfileSettingsPage>(
            account, [this](AccountEvent event) { events.push_back(std::move(event)); }, nullptr,
            ProfileSettingsPage::Links{{}, [this] { ++signOuts; }, [this] { ++refreshes; }});
        page->resize(800, 1600);
        page->show();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        page.reset();
        AppMotionPolicy::setPlatformReduceMotion(false);
    }

    void show(AccountState state)
    {
        account->set(std::move(state));
        QApplication::processEvents();
    }
    // A usable baseline: a user with an e-mail address and a password as the one linked method,
    // with no sessions and no pending challenge. Tests change their own copy before showing it.
    AccountState ready() const
    {
        AccountState state;
        state.status = AccountStatusView::ready;
        state.user = sampleUser();
        state.authMethods = AccountAuthMethods{{LinkedAuthProvider::password}};
        return state;
    }

    // isVisibleTo() asks whether a label would be seen if the page were, so text in a hidden card
    // is left out even though its widget still exists.
    QStringList texts() const
    {
        QStringList all;
        for (const AppText *text : page->findChildren<AppText *>())
            if (text->isVisibleTo(page.get()))
                all << text->text();
        return all;
    }
    // Returns the first visible match or null, and the tests read null as "not offered", whether
    // the widget is hidden or was not created. Several session rows can share a name such as
    // revokeSession; this yields just one of them.
    template <typename T>
    T *named(const QString &name) const
    {
        for (T *w : page->findChildren<T *>(name))
            if (w->isVisibleTo(page.get()))
                return w;
        return nullptr;
    }

    std::shared_ptr<FakeAccount> account = std::make_shared<FakeAccount>();
    std::vector<AccountEvent> events;
    int signOuts = 0;
    int refreshes = 0;
    std::unique_ptr<ProfileSettingsPage> page;
};

TEST_F(ProfileSettingsPageTest, StartsTheAccountOnceAndShowsOnlyProgressWhileLoadingWithoutAUser)
{
    ASSERT_EQ(events.size(), 1u);
    // An ASSERT, because std::get on the next line throws when the variant holds another event.
    ASSERT_TRUE(std::holds_alternative<AccountStarted>(events[0]));
    EXPECT_FALSE(std::get<AccountStarted>(events[0]).accountOnly);

    AccountState loading;
    loading.status = AccountStatusView::loading;
    show(loading);
    EXPECT_TRUE(page->showsProgressOnly());
    EXPECT_FALSE(texts().contains(u"اطلاعات پروفایل"_s));

    // Loading with a known user: the cards, every operation disabled.
    loading.user = sampleUser();
    // One current and one other session, so that the logout and revoke buttons exist at all;
    // named() would otherwise return null for the checks below.
    loading.sessions = {session(u"a"_s, true), session(u"b"_s, false)};
    show(loading);
    EXPECT_FALSE(page->showsProgressOnly());
    EXPECT_FALSE(named<AppButton>(u"profileAddPhone"_s)->isEnabled());
    EXPECT_FALSE(named<AppButton>(u"logoutOthers"_s)->isEnabled());
    EXPECT_FALSE(named<AppIconButton>(u"revokeSession"_s)->isEnabled());
}

// With no user, methods or sessions the cards stay and show their empty texts. Both add buttons
// are offered because no method is known to be linked, while verifying an e-mail and logging out
// others need data that is absent.
TEST_F(ProfileSettingsPageTest, WithoutDataTheCardsSayNothingCameFromTheServer)
{
    AccountState failed;
    failed.status = AccountStatusView::failure;
    show(failed);
    const QStringList shown = texts();
    EXPECT_TRUE(shown.contains(u"روش ورود متصل از سرور دریافت نشد"_s));
    EXPECT_TRUE(shown.contains(u"نشست فعالی برای نمایش وجود ندارد"_s));
    EXPECT_TRUE(shown.contains(u"دستگاه دیگری به این حساب متصل نیست."_s));
    EXPECT_NE(named<AppButton>(u"profileAddPassword"_s), nullptr);
    EXPECT_NE(named<AppButton>(u"profileAddPhone"_s), nullptr);
    EXPECT_EQ(named<AppButton>(u"logoutOthers"_s), nullptr);
    EXPECT_EQ(named<AppButton>(u"profileVerifyEmail"_s), nullptr);
}

TEST_F(ProfileSettingsPageTest, LinkedMethodsReadTheirSubtitlesAndHideTheirAddButtons)
{
    AccountState state = ready();
    // Two spaces are not null and not empty, yet they must count as having no address to verify.
    state.user->email = u"  "_s;
    state.authMethods = AccountAuthMethods{{LinkedAuthProvider::phone, LinkedAuthProvider::password}};
    show(state);
    QStringList shown = texts();
    EXPECT_TRUE(shown.contains(u"ورود امن با رمز عبور"_s));
    EXPECT_TRUE(shown.contains(u"شماره تأییدشده"_s));
    EXPECT_EQ(named<AppButton>(u"profileAddPassword"_s), nullptr);
    EXPECT_EQ(named<AppButton>(u"profileAddPhone"_s), nullptr);
    EXPECT_EQ(named<AppButton>(u"profileVerifyEmail"_s), nullptr); // blank e-mail

    state.user->email = u"sara@example.com"_s;
    show(state);
    ASSERT_NE(named<AppButton>(u"profileVerifyEmail"_s), nullptr);
    named<AppButton>(u"profileVerifyEmail"_s)->click();
    // Events pile up over a test, so back() is the one caused by the latest click.
    EXPECT_TRUE(std::holds_alternative<AccountEmailVerificationRequested>(events.back()));
    state.user->isEmailVerified = true;
    show(state);
    EXPECT_EQ(named<AppButton>(u"profileVerifyEmail"_s), nullptr);
}

// Seconds left on a code and the whole minutes the page should announce for them.
struct ValidityCase {
    qint64 expiresIn;
    int minutes;
};

class ProfileValidityTest : public ::testing::TestWithParam<ValidityCase> {};

TEST_P(ProfileValidityTest, MinutesRoundUp)
{
    EXPECT_EQ(ProfileSettingsPage::validityMinutes(GetParam().expiresIn), GetParam().minutes);
}

// 61 seconds must give 2, where rounding to the nearest minute would give 1; 60 must give 1, where
// always adding a minute would give 2. Zero stays zero and is not raised to one minute.
INSTANTIATE_TEST_SUITE_P(Codes, ProfileValidityTest,
                         ::testing::Values(ValidityCase{300, 5}, ValidityCase{61, 2}, ValidityCase{60, 1},
                                           ValidityCase{0, 0}));

TEST_F(ProfileSettingsPageTest, TheCodeFieldTakesSixDigitsAndSubmitsTheChallengesKind)
{
    AccountState state = ready();
    auto challenge = std::make_shared<OtpChallenge>();
    challenge->challengeId = u"c1"_s;
    // 300 seconds are the five minutes named in the text expected below.
    challenge->expiresIn = 300;
    state.pendingChallenge = challenge;
    // The kind decides both the card's title and which event the confirm button sends.
    state.verificationKind = AccountVerificationKind::phone;
    show(state);
    EXPECT_TRUE(texts().contains(u"کد ۶ رقمی را وارد کنید. اعتبار کد حدود ۵ دقیقه است."_s));
    EXPECT_TRUE(texts().contains(u"تأیید شماره موبایل"_s));

    QLineEdit *edit = page->codeField()->lineEdit();
    edit->setFocus();
    // Sent as single key presses, the way typing arrives; the line edit takes the character from
    // the event's text, so the key code can be 0. From ab12345678 the letters are refused, and the
    // 7 and 8 come after the sixth digit, which leaves 123456.
    for (const QChar c : u"ab12345678"_s) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(edit, &press);
    }
    EXPECT_EQ(page->codeField()->text(), u"123456"_s);

    named<AppButton>(u"verificationConfirm"_s)->click();
    ASSERT_TRUE(std::holds_alternative<AccountPhoneLinkOtpSubmitted>(events.back()));
    // The id comes from the pending challenge in the state and the code from the field, so the
    // event has to join the two.
    EXPECT_EQ(std::get<AccountPhoneLinkOtpSubmitted>(events.back()).challengeId, u"c1"_s);
    EXPECT_EQ(std::get<AccountPhoneLinkOtpSubmitted>(events.back()).code, u"123456"_s);

    // The code stays while the challenge is pending and goes with it.
    show(state);
    EXPECT_EQ(page->codeField()->text(), u"123456"_s);
    show(ready());
    // ready() has no pending challenge. Emptying the field with the card keeps a code typed for
    // one challenge from turning up in the next.
    EXPECT_EQ(page->codeField()->text(), QString());
    EXPECT_FALSE(texts().contains(u"تأیید شماره موبایل"_s));
}

// The number of other sessions picks the button: none hides it, one gives the singular label, two
// give the plural.
TEST_F(ProfileSettingsPageTest, SessionsOfferLoggingOutOthersByTheirNumber)
{
    AccountState state = ready();
    state.sessions = {session(u"a"_s, true)};
    show(state);
    EXPECT_TRUE(texts().contains(u"دستگاه دیگری به این حساب متصل نیست."_s));
    EXPECT_EQ(named<AppButton>(u"logoutOthers"_s), nullptr);
    EXPECT_EQ(named<AppIconButton>(u"revokeSession"_s), nullptr);
    EXPECT_TRUE(texts().contains(u"نشست فعلی"_s));

    state.sessions << session(u"b"_s, false);
    show(state);
    ASSERT_NE(named<AppButton>(u"logoutOthers"_s), nullptr);
    EXPECT_EQ(named<AppButton>(u"logoutOthers"_s)->label(), u"خروج از دستگاه دیگر"_s);
    // findChildren() also counts hidden widgets, so a result of 1 for two sessions means that the
    // current one has no revoke button, not even a hidden one.
    EXPECT_EQ(page->findChildren<AppIconButton *>(u"revokeSession"_s).size(), 1);

    state.sessions << session(u"c"_s, false, DateTime::utc(2024, 3, 20, 8, 0));
    show(state);
    EXPECT_EQ(named<AppButton>(u"logoutOthers"_s)->label(), u"خروج از سایر دستگاه‌ها"_s);
}

// The two failures differ only by a full stop, so they are different states with the same code.
// The second arrives while the dialog is open and must not open another.
TEST_F(ProfileSettingsPageTest, TwoRecentLoginFailuresOpenOneDialogWhoseAnswerSignsOut)
{
    int prompts = 0;
    // Shared with the prompt, which reads it only after the wait, so the test can still choose the
    // answer once the dialog is open.
    auto answer = std::make_shared<bool>(false);
    // The dialog stays open until the test answers it.
    auto answered = std::make_shared<QTimer>();
    answered->setSingleShot(true);
    answered->start(3'600'000);
    // Awaiting the timer suspends the prompt and so keeps the dialog open. A coroutine lambda
    // reaches its captures through the lambda object, which therefore has to live until the answer
    // is returned.
    page->setRecentLoginPrompt([&prompts, answer, answered](QWidget *) -> QCoro::Task<bool> {
        ++prompts;
        co_await *answered;
        co_return *answer;
    });
    AccountState state = ready();
    state.failure = UnknownFailure(u"ورود تازه لازم است"_s, u"recent_login_required"_s);
    show(state);
    EXPECT_TRUE(page->recentLoginOpen());
    state.failure = UnknownFailure(u"ورود تازه لازم است."_s, u"recent_login_required"_s);
    show(state);
    *answer = true;
    // Restarting with 0 fires the timer on the next turn of the event loop. The answer has to be
    // set before that, since the prompt reads it as soon as it resumes.
    answered->start(0);
    ASSERT_TRUE(testing::pumpUntil([&] { return !page->recentLoginOpen(); }));
    EXPECT_EQ(prompts, 1);
    EXPECT_EQ(signOuts, 1);
}

TEST_F(ProfileSettingsPageTest, ALoggedOutAccountAsksTheApplicationToResolveTheSession)
{
    // The ready state comes first, so that logging out reaches the page as a change from a working
    // account.
    show(ready());
    AccountState out = ready();
    out.status = AccountStatusView::loggedOut;
    show(out);
    EXPECT_EQ(refreshes, 1);
}

// A device name that starts in Latin still reads right to left in its Persian line; a Persian one
// is shown as it is.
TEST_F(ProfileSettingsPageTest, ASessionRowStartingInLatinReadsRightToLeft)
{
    AccountState state = ready();
    AccountSession latin = session(u"a"_s, true);
    latin.deviceName = u"Linux Desktop"_s;
    state.sessions = {latin, session(u"b"_s, false)};
    show(state);
    const QStringList shown = texts();
    // U+200F is the right-to-left mark. Without it the direction of the line could be taken from
    // the L of Linux, its first strong letter; a name that begins with a Persian letter already
    // sets the right direction.
    EXPECT_TRUE(shown.contains(u"\u200FLinux Desktop — همین دستگاه"_s)) << shown.join(u" | ").toStdString();
    EXPECT_TRUE(shown.contains(u"لپ‌تاپ b"_s)) << shown.join(u" | ").toStdString();
}

} // namespace
} // namespace vevuvi
