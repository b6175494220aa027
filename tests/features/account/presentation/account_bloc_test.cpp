/*
 * Drives AccountBloc with fake repositories, a fixed clock and hand-moved timers, and checks the
 * states it emits and the calls it makes. A test sends an event, the event loop is pumped until
 * the bloc is idle, and the test then reads the state, the list of statuses and the calls of the
 * fakes. Most tests begin with load, which puts a user in the state and clears both records,
 * because the same error ends in a different status with and without a user. Handlers that pause
 * on a timer must be driven by hand with add, pumpUntil and advance.
 */
#include "core/errors/network_exception.h"
#include "features/account/account_fakes.h"
#include "features/account/presentation/account_bloc.h"
#include "support/event_pump.h"
#include "support/fake_clock.h"
#include "support/fake_timer_source.h"
#include "support/persian_text.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi::testing {
namespace {

class AccountBlocTest : public ::testing::Test {
protected:
    // The bloc is built here for each test, after the member fakes it takes exist. The connection
    // records the status at every change signal, so a skipped or an extra step shows up in
    // statuses.
    void SetUp() override
    {
        bloc = std::make_shared<AccountBloc>(auth, account, clock, timers);
        QObject::connect(bloc.get(), &StateMachineBase::changed, bloc.get(),
                         [this] { statuses.append(bloc->state().status); });
    }
    void TearDown() override
    {
        // A handler may still be paused on a fake timer when a test ends early. Moving time on by
        // more than the 250 ms pause lets it finish, so that settle can succeed before the bloc is
        // closed.
        timers->advance(1s);
        settle();
        bloc->close();
    }

    // Suits handlers that finish without a timer. Nothing moves the fake time in here, so a
    // handler waiting for it would keep settle from succeeding.
    void send(AccountEvent event)
    {
        bloc->add(std::move(event));
        settle();
    }
    void settle()
    {
        // Both counts are needed: an event may have left the queue while its handler is still
        // awaiting an answer. A failed ASSERT leaves this helper only, and the calling test runs
        // on with the failure recorded.
        ASSERT_TRUE(pumpUntil([&] { return bloc->pendingEvents() == 0 && bloc->runningHandlers() == 0; }));
    }
    // Loads the account and its devices, then forgets the calls and states so far.
    void load()
    {
        send(AccountStarted{false});
        ASSERT_EQ(state().status, AccountStatusView::ready);
        // Cleared so that a test can compare whole lists, or take the first call, without counting
        // those of the load.
        account->calls.clear();
        statuses.clear();
    }
    const AccountState &state() const { return bloc->state(); }
    QString failureMessage() const { return state().failure ? state().failure->message() : QString(); }
    FieldErrors fieldErrors() const { return state().failure ? state().failure->fieldErrors() : FieldErrors{}; }

    // Local noon of 20 March 2024.
    std::shared_ptr<FakeClockService> clock = std::make_shared<FakeClockService>(DateTime::local(2024, 3, 20, 12));
    // Time stands still until a test calls advance, which makes the pause before a second refresh
    // exact to the millisecond.
    std::shared_ptr<FakeTimerSource> timers = std::make_shared<FakeTimerSource>();
    std::shared_ptr<FakeAccountAuthRepository> auth = std::make_shared<FakeAccountAuthRepository>();
    std::shared_ptr<FakeAccountRepository> account = std::make_shared<FakeAccountRepository>();
    std::shared_ptr<AccountBloc> bloc;
    QList<AccountStatusView> statuses;
};

TEST_F(AccountBlocTest, StartLoadsTheAccountAloneOrWithMethodsAndSessions)
{
    // The flag true asks for the account alone, and false also fetches the sign-in methods and the
    // sessions.
    send(AccountStarted{true});
    EXPECT_EQ(account->calls, QStringList{u"getAccount"_s});
    EXPECT_EQ(statuses, (QList{AccountStatusView::loading, AccountStatusView::ready}));
    ASSERT_TRUE(state().user);
    EXPECT_FALSE(state().authMethods);

    account->calls.clear();
    account->sessions = {AccountSession{u"s1"_s, true, u"Desk"_s, std::nullopt, DateTime::utc(2024, 1, 1), {}}};
    send(AccountStarted{false});
    EXPECT_EQ(account->calls, (QStringList{u"getAccount"_s, u"getAuthMethods"_s, u"listSessions"_s}));
    ASSERT_TRUE(state().authMethods);
    EXPECT_EQ(state().sessions.size(), 1);
    EXPECT_FALSE(state().message);
}

TEST_F(AccountBlocTest, AFailedLoadIsAFailureWithoutUserAndKeepsTheUserAfterwards)
{
    // Nothing has been loaded yet, so there is no user to keep showing and the status itself
    // becomes failure.
    account->accountError = std::make_exception_ptr(NotFoundException(u"پیدا نشد"_s, u"not_found"_s));
    send(AccountStarted{true});
    EXPECT_EQ(state().status, AccountStatusView::failure);
    ASSERT_TRUE(state().failure);

    account->accountError = nullptr;
    load();
    // Now the second of the three calls fails while a user is already in the state. The status
    // stays ready, the earlier user and methods remain, and the error is found only in failure.
    account->methodsError = std::make_exception_ptr(NotFoundException(u"پیدا نشد"_s, u"not_found"_s));
    send(AccountStarted{false});
    // Every call ran before the error was reported.
    EXPECT_EQ(account->calls, (QStringList{u"getAccount"_s, u"getAuthMethods"_s, u"listSessions"_s}));
    EXPECT_EQ(state().status, AccountStatusView::ready);
    EXPECT_TRUE(state().user);
    EXPECT_TRUE(state().authMethods);
    ASSERT_TRUE(state().failure);
    EXPECT_EQ(state().failure->code(), u"not_found"_s);
}

// One row of the validation table. Names and birth date are the input; field and message are the
// expected error.
struct ProfileCase {
    const char *name;
    QString displayName;
    std::optional<QString> firstName;
    std::optional<DateTime> birthDate;
    // Empty: accepted and sent.
    QString field;
    QString message;
};

// Adds the row to the common fixture, so every case gets a fresh bloc and fresh fakes.
class AccountProfileValidation : public AccountBlocTest, public ::testing::WithParamInterface<ProfileCase> {};

TEST_P(AccountProfileValidation, ChecksBeforeSending)
{
    load();
    const ProfileCase &c = GetParam();
    // The values are, in order, display name, first name, last name, birth date and gender. Last
    // name and gender stay empty, so a row can fail only on the fields it sets.
    send(AccountProfileUpdated{{c.displayName, c.firstName, std::nullopt, c.birthDate, std::nullopt}});
    if (c.field.isEmpty()) {
        EXPECT_TRUE(account->calls.contains(u"updateProfile"_s)) << c.name;
        EXPECT_FALSE(state().failure) << c.name;
        return;
    }
    EXPECT_FALSE(account->calls.contains(u"updateProfile"_s)) << c.name;
    // The user from load is still there, so a rejected form leaves the screen usable.
    EXPECT_EQ(state().status, AccountStatusView::ready);
    ASSERT_TRUE(state().failure) << c.name;
    EXPECT_EQ(state().failure->code(), u"validation_error"_s);
    EXPECT_PERSIAN_EQ(state().failure->message(), c.message);
    EXPECT_PERSIAN_EQ(fieldErrors().value(c.field).value_or(QString()), c.message);
}

const QString kDisplayNameRange = u"نام نمایشی باید بین ۱ تا ۸۰ نویسه باشد."_s;

// The rows sit on both sides of each limit: 80 and 81 characters, today and tomorrow, the last day
// of 1899 and the first of 1900. Spaces alone are an error for the required display name but count
// as no value for the optional first name. A birth date of today at 23:59 passes although the
// clock says 12:00, so days are compared and not instants.
INSTANTIATE_TEST_SUITE_P(
    Cases, AccountProfileValidation,
    ::testing::Values(
        ProfileCase{"display name of 80", QString(80, u'a'), {}, {}, {}, {}},
        ProfileCase{"display name of 81", QString(81, u'a'), {}, {}, u"displayName"_s, kDisplayNameRange},
        ProfileCase{"display name of spaces", u"   "_s, {}, {}, u"displayName"_s, kDisplayNameRange},
        ProfileCase{
            "first name of Persian digits", u"سارا"_s, u"۱۲"_s, {}, u"firstName"_s, u"نام نباید شامل عدد باشد."_s},
        ProfileCase{
            "first name of Arabic-Indic digit", u"سارا"_s, u"سا٣"_s, {}, u"firstName"_s, u"نام نباید شامل عدد باشد."_s},
        ProfileCase{"first name of 81",
                    u"سارا"_s,
                    QString(81, u'س'),
                    {},
                    u"firstName"_s,
                    u"نام نمی‌تواند بیشتر از ۸۰ نویسه باشد."_s},
        ProfileCase{"first name of spaces", u"سارا"_s, u"   "_s, {}, {}, {}},
        ProfileCase{"born today", u"سارا"_s, {}, DateTime::local(2024, 3, 20, 23, 59), {}, {}},
        ProfileCase{"born tomorrow",
                    u"سارا"_s,
                    {},
                    DateTime::local(2024, 3, 21),
                    u"birthDate"_s,
                    u"تاریخ تولد نمی‌تواند در آینده باشد."_s},
        ProfileCase{"born 1899-12-31",
                    u"سارا"_s,
                    {},
                    DateTime::local(1899, 12, 31),
                    u"birthDate"_s,
                    u"تاریخ تولد انتخاب‌شده معتبر نیست."_s},
        ProfileCase{"born 1900-01-01", u"سارا"_s, {}, DateTime::local(1900, 1, 1), {}, {}}));

TEST_F(AccountBlocTest, AProfileValidationWithoutUserIsAFailureAndKeepsEveryMessageInOrder)
{
    // Every field is wrong at once: a blank display name, a Persian digit and an ASCII digit as
    // names, and a birth date years after the clock's 2024. No load came first, hence the failure
    // status.
    send(AccountProfileCompleted{{u" "_s, u"۱"_s, u"2"_s, DateTime::local(2030, 1, 1), std::nullopt}});
    EXPECT_TRUE(account->calls.isEmpty());
    EXPECT_EQ(state().status, AccountStatusView::failure);
    EXPECT_EQ(fieldErrors().fields(), (QStringList{u"displayName"_s, u"firstName"_s, u"lastName"_s, u"birthDate"_s}));
    // The overall message is that of the first field in the order above.
    EXPECT_PERSIAN_EQ(failureMessage(), kDisplayNameRange);
}

TEST_F(AccountBlocTest, AnUpdateSendsTrimmedValuesRefreshesAndReloads)
{
    load();
    send(AccountProfileUpdated{{u"  سارا رضایی "_s, u" سارا "_s, u"  "_s, std::nullopt, u"prefer_not_to_say"_s}});
    ASSERT_TRUE(account->lastProfile);
    EXPECT_EQ(account->lastProfile->displayName, u"سارا رضایی"_s);
    EXPECT_EQ(account->lastProfile->firstName, u"سارا"_s);
    // A last name of two spaces is sent as none and not as an empty text.
    EXPECT_FALSE(account->lastProfile->lastName);
    EXPECT_EQ(account->lastProfile->gender, u"prefer_not_to_say"_s);
    // No answer is queued, so this refresh yields no session. An update still succeeds, whereas a
    // completion treats the same answer as a failure.
    EXPECT_EQ(auth->calls, QStringList{u"refreshCurrentSession"_s});
    EXPECT_EQ(account->calls,
              (QStringList{u"updateProfile"_s, u"getAccount"_s, u"getAuthMethods"_s, u"listSessions"_s}));
    // The reload after the update does not pass through loading, so the form is not replaced by a
    // progress view in between.
    EXPECT_EQ(statuses, (QList{AccountStatusView::submitting, AccountStatusView::ready}));
    EXPECT_PERSIAN_EQ(state().message.value_or(QString()), u"پروفایل به‌روزرسانی شد."_s);
}

TEST_F(AccountBlocTest, ACompletionWaitsForASecondRefreshWhenTheFirstShowsItIncomplete)
{
    send(AccountStarted{true});
    auth->refreshes = {FakeAccountAuthRepository::sessionWith(false), FakeAccountAuthRepository::sessionWith(true)};
    // Added without send, because the handler pauses between its two refreshes and would not
    // become idle by itself.
    bloc->add(AccountProfileCompleted{{u"سارا"_s, {}, {}, {}, {}}});
    ASSERT_TRUE(pumpUntil([&] { return auth->calls.size() == 1; }));
    // Gives a second refresh that does not wait the chance to show up before the count is checked
    // again.
    pumpTurns();
    EXPECT_EQ(auth->calls.size(), 1);
    EXPECT_EQ(state().status, AccountStatusView::submitting);
    // One millisecond short of the pause, which ends at 250 ms.
    timers->advance(249ms);
    pumpTurns();
    EXPECT_EQ(auth->calls.size(), 1);
    timers->advance(1ms);
    settle();
    EXPECT_EQ(auth->calls.size(), 2);
    EXPECT_EQ(state().status, AccountStatusView::ready);
    ASSERT_TRUE(state().user);
    // The account fake still returns its unfinished user, so the flag must have come from the
    // second refreshed session.
    EXPECT_TRUE(state().user->profileCompleted);
    EXPECT_PERSIAN_EQ(state().message.value_or(QString()), u"پروفایل کامل شد."_s);
    EXPECT_FALSE(account->calls.contains(u"listSessions"_s));
}

TEST_F(AccountBlocTest, ACompletionTheServerDoesNotConfirmOrWithoutSessionIsAFailure)
{
    send(AccountStarted{true});
    // A single entry repeats, so both refreshes report an unfinished profile and the handler gives
    // up after the second.
    auth->refreshes = {FakeAccountAuthRepository::sessionWith(false)};
    bloc->add(AccountProfileCompleted{{u"سارا"_s, {}, {}, {}, {}}});
    ASSERT_TRUE(pumpUntil([&] { return auth->calls.size() == 1; }));
    timers->advance(250ms);
    settle();
    EXPECT_EQ(auth->calls.size(), 2);
    EXPECT_EQ(state().status, AccountStatusView::ready);
    ASSERT_TRUE(state().failure);
    EXPECT_EQ(state().failure->code(), u"profile_completion_not_confirmed"_s);

    // A missing session fails at once: send gets the bloc idle here although the fake time does
    // not move.
    auth->refreshes = {std::nullopt};
    send(AccountProfileCompleted{{u"سارا"_s, {}, {}, {}, {}}});
    ASSERT_TRUE(state().failure);
    EXPECT_EQ(state().failure->code(), u"profile_completion_session_missing"_s);
    EXPECT_TRUE(state().user);
}

TEST_F(AccountBlocTest, APasswordLinkReportsEveryMessageWithThePasswordsFirst)
{
    load();
    // 14 characters is one below the minimum of 15, and the email has no dot in its domain. Both
    // errors are reported together, and the password's comes first and gives the overall message.
    send(AccountPasswordLinkRequested{QString(14, u'p'), u"sara@example"_s, std::nullopt});
    EXPECT_TRUE(account->calls.isEmpty());
    EXPECT_EQ(fieldErrors().fields(), (QStringList{u"password"_s, u"email"_s}));
    EXPECT_PERSIAN_EQ(failureMessage(), u"رمز عبور باید بین ۱۵ تا ۱۲۸ نویسه باشد."_s);

    // The password now has the minimum length and the email is left out, so the short username is
    // the only error.
    send(AccountPasswordLinkRequested{QString(15, u'p'), std::nullopt, u"ab"_s});
    EXPECT_EQ(fieldErrors().fields(), QStringList{u"username"_s});
}

TEST_F(AccountBlocTest, APasswordLinkNeedsALocatorWhenTheAccountHasNone)
{
    // Set before load, since the bloc checks the user it has loaded. An email of spaces counts as
    // none, both here and in the event below.
    account->user.email = u"  "_s;
    load();
    send(AccountPasswordLinkRequested{QString(15, u'p'), u"  "_s, std::nullopt});
    EXPECT_EQ(fieldErrors().fields(), QStringList{u"locator"_s});

    send(AccountPasswordLinkRequested{QString(15, u'p'), u" sara@example.test "_s, std::nullopt});
    EXPECT_FALSE(state().failure);
    // The email is sent trimmed, and the dash stands for the absent username. The rejected attempt
    // above left nothing in the list, or this would not be the first call.
    EXPECT_EQ(account->calls.first(), u"linkPassword sara@example.test -"_s);
    EXPECT_PERSIAN_EQ(state().message.value_or(QString()), u"ورود با رمز عبور به حساب متصل شد."_s);
}

TEST_F(AccountBlocTest, APasswordLinkWithAnEmailCheckLeavesItPendingAcrossAReload)
{
    load();
    PendingEmailVerification pending;
    pending.challengeId = u"email-7"_s;
    account->linkAnswer = pending;
    // Neither email nor username is needed here, because the loaded account already has an email.
    send(AccountPasswordLinkRequested{QString(15, u'p'), std::nullopt, std::nullopt});
    ASSERT_TRUE(state().pendingChallenge);
    EXPECT_EQ(state().pendingChallenge->challengeId, u"email-7"_s);
    EXPECT_EQ(state().verificationKind, AccountVerificationKind::email);
    // The state holds the challenge through a pointer to a more general type. The cast shows that
    // the object behind it is still the email kind and was not cut down to its base.
    EXPECT_TRUE(dynamic_cast<const PendingEmailVerification *>(state().pendingChallenge.get()));

    // A reload replaces the account data but must not drop a check the user is still busy with.
    // Only the dismissal below clears the challenge, together with its kind.
    send(AccountStarted{false});
    ASSERT_TRUE(state().pendingChallenge);
    EXPECT_EQ(state().verificationKind, AccountVerificationKind::email);

    send(AccountVerificationDismissed{});
    EXPECT_FALSE(state().pendingChallenge);
    EXPECT_FALSE(state().verificationKind);
}

TEST_F(AccountBlocTest, CodesMustBeSixDigitsAndAreSentTrimmedInAsciiDigits)
{
    load();
    // Five and seven digits in ASCII and in Persian, and six characters with a letter among them.
    // None may reach the repository.
    for (const QString &code : {u"۱۲۳۴۵"_s, u"12345"_s, u"1234567"_s, u"12a456"_s, u"۱۲۳۴۵۶۷"_s}) {
        account->calls.clear();
        send(AccountEmailVerificationSubmitted{u"email-1"_s, code});
        EXPECT_TRUE(account->calls.isEmpty()) << code.toStdString();
        EXPECT_EQ(fieldErrors().fields(), QStringList{u"code"_s}) << code.toStdString();
        EXPECT_PERSIAN_EQ(failureMessage(), u"کد باید دقیقاً ۶ رقم باشد."_s);
    }
    // Surrounding spaces are dropped and Persian and Arabic-Indic digits become ASCII, even when
    // mixed in one code. The row that starts with zero shows that the code stays text: as a
    // number, 012345 would lose its first digit.
    const struct {
        QString typed;
        QString sent;
    } accepted[] = {
        {u"  123456 "_s, u"123456"_s},
        {u"۱۲۳۴۵۶"_s, u"123456"_s},
        {u" ٠١٢٣٤٥"_s, u"012345"_s},
        {u"۱2٣4۵6"_s, u"123456"_s},
    };
    for (const auto &c : accepted) {
        account->calls.clear();
        send(AccountEmailVerificationSubmitted{u"email-1"_s, c.typed});
        ASSERT_FALSE(account->calls.isEmpty()) << c.typed.toStdString();
        // Only the first call is compared, so calls made after the check do not matter.
        EXPECT_EQ(account->calls.first(), u"verifyEmail email-1 "_s + c.sent);
        EXPECT_PERSIAN_EQ(state().message.value_or(QString()), u"ایمیل حساب تأیید شد."_s);

        account->calls.clear();
        // The phone code goes through the same rules as the email code.
        send(AccountPhoneLinkOtpSubmitted{u"phone-1"_s, c.typed});
        ASSERT_FALSE(account->calls.isEmpty()) << c.typed.toStdString();
        EXPECT_EQ(account->calls.first(), u"verifyPhoneLinkOtp phone-1 "_s + c.sent);
    }
    account->calls.clear();
    send(AccountPhoneLinkOtpSubmitted{u"phone-1"_s, u"٠١٢٣٤"_s});
    EXPECT_TRUE(account->calls.isEmpty());
}

TEST_F(AccountBlocTest, EveryMobilePrefixPassesAndIsSentAsTyped)
{
    load();
    // The last prefix is empty, so the bare ten digits are accepted too. Only the outer spaces are
    // removed; the prefix is not rewritten to one common form.
    for (const QString &prefix : {u"+98"_s, u"0098"_s, u"98"_s, u"0"_s, u""_s}) {
        account->calls.clear();
        send(AccountPhoneLinkOtpRequested{u" "_s + prefix + u"9121234567 "_s});
        // The whole list is compared, so asking for a code must not reload the account.
        EXPECT_EQ(account->calls, QStringList{u"requestPhoneLinkOtp "_s + prefix + u"9121234567"_s})
            << prefix.toStdString();
        EXPECT_EQ(state().verificationKind, AccountVerificationKind::phone);
        EXPECT_PERSIAN_EQ(state().message.value_or(QString()), u"کد تأیید موبایل ارسال شد."_s);

        account->calls.clear();
        // The same prefix with nine digits instead of ten is rejected before anything is sent.
        send(AccountPhoneLinkOtpRequested{prefix + u"912123456"_s});
        EXPECT_TRUE(account->calls.isEmpty()) << prefix.toStdString();
        EXPECT_EQ(fieldErrors().fields(), QStringList{u"phone"_s});
    }
}

TEST_F(AccountBlocTest, RevokingTheCurrentSessionSendsNothing)
{
    account->sessions = {AccountSession{u"here"_s, true, u"Desk"_s, {}, DateTime::utc(2024, 1, 1), {}},
                         AccountSession{u"there"_s, false, u"Phone"_s, {}, DateTime::utc(2024, 1, 1), {}}};
    load();
    // The bloc recognises the current session from the loaded list. It answers with a message
    // instead of a failure, and the single ready status shows that it never went through
    // submitting.
    send(AccountSessionRevoked{u"here"_s});
    EXPECT_TRUE(account->calls.isEmpty());
    EXPECT_EQ(statuses, QList{AccountStatusView::ready});
    EXPECT_FALSE(state().failure);
    EXPECT_PERSIAN_EQ(
        state().message.value_or(QString()),
        u"نشست فعلی از این بخش بسته نمی‌شود؛ برای خروج از حساب از گزینه خروج در تنظیمات استفاده کنید."_s);

    send(AccountSessionRevoked{u"there"_s});
    EXPECT_EQ(account->calls.first(), u"revokeSession there"_s);
    EXPECT_PERSIAN_EQ(state().message.value_or(QString()), u"نشست دستگاه لغو شد."_s);
}

TEST_F(AccountBlocTest, LoggingOutEverywhereEndsLoggedOutAndOthersReloads)
{
    load();
    send(AccountLogoutOtherSessionsRequested{});
    EXPECT_EQ(account->calls.first(), u"logoutOtherSessions"_s);
    EXPECT_PERSIAN_EQ(state().message.value_or(QString()),
                      u"نشست‌های سایر دستگاه‌ها بسته شدند."_s);

    send(AccountLogoutAllRequested{});
    // Signing out everywhere goes through the auth repository. The exact list also shows that
    // closing the other sessions did not refresh the session.
    EXPECT_EQ(auth->calls, QStringList{u"signOutAll"_s});
    EXPECT_EQ(state().status, AccountStatusView::loggedOut);
}

TEST_F(AccountBlocTest, TheStateTextHoldsNoChallengeOrCode)
{
    load();
    send(AccountPhoneLinkOtpRequested{u"09121234567"_s});
    const QString text = state().toString();
    EXPECT_FALSE(text.contains(u"phone-1"_s));
    EXPECT_FALSE(text.contains(u"9121234567"_s));
    // The text names the kind of check, phone, but neither the challenge id nor the number.
    EXPECT_TRUE(text.contains(u"phone"_s));
}

} // namespace
} // namespace vevuvi::testing
