/*
 * Drives an AuthBloc with events and checks the state it ends in, the calls its fake repository
 * recorded and the code that repository holds in store. Every bloc of a test shares one
 * repository, one clock and one timer source, so closing a bloc and building another stands for a
 * restart. Fake time moves when a test advances it, and send() returns once the handlers are idle.
 * Tests that look at a handler half way add the event themselves and pump up to the point they
 * need.
 */
#include "core/errors/app_exception.h"
#include "core/errors/network_exception.h"
#include "core/validators/email_validator.h"
#include "core/validators/password_validator.h"
#include "features/auth/domain/auth_use_cases.h"
#include "features/auth/fake_auth_repository.h"
#include "features/auth/presentation/auth_bloc.h"
#include "support/event_pump.h"
#include "support/fake_clock.h"
#include "support/fake_timer_source.h"
#include "support/persian_text.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi::testing {
namespace {

// Already in normalised form, so it also matches the number inside the recorded "requestPhoneOtp"
// calls.
const QString kPhone = u"+989121234567"_s;

class AuthBlocTest : public ::testing::Test {
protected:
    void SetUp() override { bloc = makeBloc(); }

    // A second call gives a new bloc over the same repository, clock and timers, so it finds what
    // the first one left stored.
    std::shared_ptr<AuthBloc> makeBloc()
    {
        // Designated initialisers must keep the order in which AuthBlocDependencies declares its
        // members.
        auto machine = std::make_shared<AuthBloc>(AuthBlocDependencies{
            .authRepository = repository,
            .signIn = std::make_shared<SignIn>(repository, std::make_shared<EmailValidator>()),
            .signUp = std::make_shared<SignUp>(repository, std::make_shared<EmailValidator>(),
                                               std::make_shared<PasswordValidator>()),
            .signOut = std::make_shared<SignOut>(repository),
            .signInWithGoogle = std::make_shared<SignInWithGoogle>(repository),
            .resetPassword = std::make_shared<ResetPassword>(repository, std::make_shared<EmailValidator>(),
                                                             std::make_shared<PasswordValidator>()),
            .clock = clock,
            .timers = timers});
        // The bloc is its own context object, so the connection ends with it. The count runs on
        // over all blocs of a test and is not reset, so tests compare it with a value taken just
        // before the step.
        QObject::connect(machine.get(), &StateMachineBase::changed, machine.get(), [this] { ++emitted; });
        return machine;
    }

    void TearDown() override { bloc->close(); }

    // Adds the event and runs the loop until every handler has ended.
    void send(AuthEvent event)
    {
        bloc->add(std::move(event));
        settle();
    }
    // An empty queue is not enough: a handler can still wait on a task or a timer after its event
    // has left the queue. A failed assertion ends only this function, so the calling test goes on.
    void settle()
    {
        ASSERT_TRUE(pumpUntil([&] { return bloc->pendingEvents() == 0 && bloc->runningHandlers() == 0; }));
    }
    // Moves both fake clocks together.
    void advance(Duration d)
    {
        // The clock goes first, so that whatever a timer fires reads the new time.
        clock->advance(d);
        timers->advance(d);
        settle();
    }
    const AuthState &state() const { return bloc->state(); }

    // Starts with nothing stored and asks a code for kPhone.
    void openPhoneChallenge()
    {
        send(AuthStarted{});
        send(AuthPhoneOtpRequested{kPhone, false});
        ASSERT_EQ(state().status, AuthStatus::phoneOtpRequired);
    }

    // Members are initialised in the order of declaration, so the clock has to stand above the
    // repository that is built from it.
    std::shared_ptr<FakeClockService> clock = std::make_shared<FakeClockService>();
    std::shared_ptr<FakeTimerSource> timers = std::make_shared<FakeTimerSource>();
    std::shared_ptr<FakeAuthRepository> repository = std::make_shared<FakeAuthRepository>(clock);
    std::shared_ptr<AuthBloc> bloc;
    int emitted = 0;
};

TEST(IranianPhone, NormalisesTheAcceptedFormsAndRefusesTheRest)
{
    // The accepted rows all reduce to ten digits starting with 9, with +98 put in front; Persian
    // and Arabic digits, spaces, brackets, dashes and direction marks make no difference. The
    // refused rows are 98 with only nine digits after it, a number whose first digit after the 0
    // is 8, one that is a digit short, and the empty text.
    const QList<std::pair<QString, std::optional<QString>>> cases{
        {u"09121234567"_s, u"+989121234567"_s},
        {u"0912 123 4567"_s, u"+989121234567"_s},
        {u"+98 (912) 123-4567"_s, u"+989121234567"_s},
        {u"00989121234567"_s, u"+989121234567"_s},
        {u"989121234567"_s, u"+989121234567"_s},
        {u"۰۹۱۲۱۲۳۴۵۶۷"_s, u"+989121234567"_s},
        {u"٩١٢١٢٣٤٥٦٧"_s, u"+989121234567"_s},
        {u"\u200E+989121234567\u200F"_s, u"+989121234567"_s},
        {u"98912123456"_s, std::nullopt},
        {u"08121234567"_s, std::nullopt},
        {u"0912123456"_s, std::nullopt},
        {u""_s, std::nullopt},
    };
    for (const auto &[input, expected] : cases)
        EXPECT_EQ(normalizeIranianPhone(input), expected) << input.toStdString();
}

TEST_F(AuthBlocTest, StartWithoutSessionOrCode_IsUnauthenticatedAndFollowsTheSessionStream)
{
    send(AuthStarted{});
    EXPECT_EQ(state().status, AuthStatus::unauthenticated);
    // The session comes in from the stream and not from an event, so the loop has to be run by
    // hand afterwards.
    repository->announce(FakeAuthRepository::sessionOf(u"user-9"_s));
    settle();
    EXPECT_EQ(state().status, AuthStatus::authenticated);
    EXPECT_EQ(state().session->user.id, u"user-9"_s);
}

TEST_F(AuthBlocTest, StartWhoseCheckFails_IsFailureAndDoesNotSubscribe)
{
    // The co_return is never reached, but it makes the lambda a coroutine. The exception is then
    // kept in the task and comes out where the task is awaited, not at the call itself. The other
    // throwing fakes here rely on the same thing.
    repository->currentSession = []() -> QCoro::Task<std::optional<AuthSession>> {
        throw NetworkException(u"x"_s, u"session_restore_timeout"_s, NetworkFailureKind::timeout);
        co_return std::nullopt;
    };
    send(AuthStarted{});
    EXPECT_EQ(state().status, AuthStatus::failure);
    EXPECT_EQ(state().failure->code(), u"session_restore_timeout"_s);
    // A bloc listening to the stream would become authenticated here, as in the test above;
    // staying in failure shows that it does not listen.
    repository->announce(FakeAuthRepository::sessionOf(u"user-9"_s));
    settle();
    EXPECT_EQ(state().status, AuthStatus::failure);
}

TEST_F(AuthBlocTest, GoogleDeclinedWhileAPhoneChallengeWaits_ReturnsToTheCodeWithoutFailure)
{
    openPhoneChallenge();
    // A copy, since state() returns a reference whose content changes with the next events.
    const auto challenge = state().pendingChallenge;
    // The exception's code decides the outcome: a cancelled sign-in leaves no failure behind,
    // while google_sign_in_failed below is shown. Both keep the waiting phone challenge.
    repository->google = []() -> QCoro::Task<AuthSession> {
        throw AuthenticationException(u"ورود با گوگل لغو شد."_s, u"google_sign_in_cancelled"_s);
        co_return FakeAuthRepository::sessionOf(u"x"_s);
    };
    send(AuthGoogleSignInRequested{});
    EXPECT_EQ(state().status, AuthStatus::phoneOtpRequired);
    EXPECT_FALSE(state().failure);
    EXPECT_FALSE(state().googleSignInInProgress);
    EXPECT_EQ(state().pendingChallenge, challenge);

    repository->google = []() -> QCoro::Task<AuthSession> {
        throw AuthenticationException(u"ورود با گوگل انجام نشد؛ لطفاً دوباره تلاش کنید."_s, u"google_sign_in_failed"_s);
        co_return FakeAuthRepository::sessionOf(u"x"_s);
    };
    // A token of spaces counts as no token, so this still ends in the throwing fake set above.
    send(AuthGoogleSignInRequested{u"  "_s});
    EXPECT_EQ(state().status, AuthStatus::phoneOtpRequired);
    EXPECT_EQ(state().failure->code(), u"google_sign_in_failed"_s);
    // The fake above still throws, so signing in proves that a real token takes the other
    // repository call, with its outer spaces removed.
    send(AuthGoogleSignInRequested{u" token "_s});
    EXPECT_EQ(state().status, AuthStatus::authenticated);
    EXPECT_TRUE(repository->calls.contains(u"signInWithGoogleIdToken token"_s));
}

TEST_F(AuthBlocTest, NoSessionOnTheStreamWhileAPhoneChallengeWaits_ChangesNothing)
{
    openPhoneChallenge();
    // Comparing the count catches an emission even if it carried an unchanged state.
    const int before = emitted;
    repository->announce(std::nullopt);
    settle();
    EXPECT_EQ(emitted, before);
    EXPECT_EQ(state().status, AuthStatus::phoneOtpRequired);
}

TEST_F(AuthBlocTest, FieldChangedWithNothingToClear_EmitsNothing)
{
    send(AuthStarted{});
    const int before = emitted;
    send(AuthFieldChanged{u"phone"_s});
    EXPECT_EQ(emitted, before);
    // The refused number sets both a field error and a failure, which gives the next field change
    // something to clear.
    send(AuthPhoneOtpRequested{u"123"_s, false});
    EXPECT_EQ(state().status, AuthStatus::failure);
    EXPECT_PERSIAN_EQ(*state().fieldErrors.value(u"phone"_s), u"شماره موبایل ایران معتبر نیست."_s);
    send(AuthFieldChanged{u"phone"_s});
    EXPECT_EQ(state().status, AuthStatus::unauthenticated);
    EXPECT_TRUE(state().fieldErrors.isEmpty());
    EXPECT_FALSE(state().failure);
}

TEST_F(AuthBlocTest, UsernameSignUpTooShortEverywhere_GivesAllThreeErrorsAndNoCall)
{
    // Each value is just too short: "ab" has 2 characters once the spaces are trimmed, the
    // password has 14 where 15 are needed, and the name has one. The spaces would otherwise make
    // the username 4 long and let it pass.
    send(AuthUsernameSignUpRequested{u" ab "_s, u"fourteen-chars"_s, u"S"_s});
    EXPECT_EQ(state().status, AuthStatus::failure);
    EXPECT_EQ(state().failure->code(), u"validation_error"_s);
    // Compared as a list, so the order of the fields counts too.
    EXPECT_EQ(state().fieldErrors.fields(), (QStringList{u"username"_s, u"password"_s, u"displayName"_s}));
    EXPECT_PERSIAN_EQ(*state().fieldErrors.value(u"username"_s),
                      u"نام کاربری باید دست‌کم ۳ نویسه باشد."_s);
    EXPECT_TRUE(repository->calls.isEmpty());
}

TEST_F(AuthBlocTest, EmailCodeMustBeSixDigits_PersianDigitsAndOuterSpacesAllowed)
{
    send(AuthEmailVerificationRequested{u"email-1"_s, u"12345"_s, u"Sara"_s});
    EXPECT_EQ(state().status, AuthStatus::failure);
    EXPECT_PERSIAN_EQ(*state().fieldErrors.value(u"code"_s), u"کد باید دقیقاً ۶ رقم باشد."_s);
    // Six digits, but the space between them is refused. The phone code below is more lenient and
    // accepts inner spaces.
    send(AuthEmailVerificationRequested{u"email-1"_s, u"۱۲۳ ۴۵۶"_s, u"Sara"_s});
    EXPECT_EQ(state().status, AuthStatus::failure);
    EXPECT_TRUE(repository->calls.isEmpty());
    send(AuthEmailVerificationRequested{u"email-1"_s, u"  ۱۲۳۴۵۶ "_s, u"Sara"_s});
    EXPECT_EQ(state().status, AuthStatus::authenticated);
    // The whole list is compared, so this is the only call made and the two refused codes sent
    // nothing.
    EXPECT_EQ(repository->calls, QStringList{u"verifyEmail email-1 123456"_s});
}

TEST_F(AuthBlocTest, SignUpWithAOneLetterName_IsTheUseCasesValidationFailure)
{
    // Only displayName is reported, so the email and the password passed their own checks.
    send(AuthSignUpRequested{u"sara@x.test"_s, u"a-long-enough-password"_s, u"S"_s});
    EXPECT_EQ(state().status, AuthStatus::failure);
    EXPECT_EQ(state().fieldErrors.fields(), QStringList{u"displayName"_s});
    send(AuthSignUpRequested{u"sara@x.test"_s, u"a-long-enough-password"_s, u"Sara"_s});
    EXPECT_EQ(state().status, AuthStatus::emailVerificationRequired);
    EXPECT_TRUE(state().hasEmailVerification());
    EXPECT_PERSIAN_EQ(*state().message, u"کد تأیید به ایمیل ارسال شد."_s);
}

TEST_F(AuthBlocTest, RequestForANumberWithAValidStoredCode_ResumesIt_ResendGoesToTheServerOnceAllowed)
{
    openPhoneChallenge();
    // Editing the number leaves the challenge in the state but not in the store: the stored code
    // survives, and the next request depends on that.
    send(AuthPhoneOtpEditRequested{});
    EXPECT_EQ(state().status, AuthStatus::unauthenticated);
    EXPECT_TRUE(repository->stored);
    // The local form normalises to kPhone and so matches the stored code. The count stays at 1
    // because the code is resumed without a new request.
    send(AuthPhoneOtpRequested{u"09121234567"_s, false});
    EXPECT_EQ(state().status, AuthStatus::phoneOtpRequired);
    EXPECT_PERSIAN_EQ(*state().message, u"کد قبلی هنوز معتبر است؛ همان کد را وارد کنید."_s);
    EXPECT_EQ(repository->calls.count(u"requestPhoneOtp +989121234567"_s), 1);

    // A resend opens 60 seconds after the request, so 60 - 18 = 42 are left and a resend now is
    // refused without a call.
    advance(18s);
    EXPECT_EQ(state().phoneOtpResendInSeconds, 42);
    send(AuthPhoneOtpRequested{kPhone, true});
    EXPECT_PERSIAN_EQ(
        state().failure->message(),
        u"امکان ارسال دوباره کد تا ۴۲ ثانیه دیگر فعال می‌شود."_s);
    EXPECT_EQ(state().failure->code(), u"phone_otp_validation"_s);
    EXPECT_EQ(repository->calls.count(u"requestPhoneOtp +989121234567"_s), 1);

    // 18 + 42 = 60, the first moment at which a resend is allowed.
    advance(42s);
    EXPECT_TRUE(state().canResendPhoneOtp());
    send(AuthPhoneOtpRequested{kPhone, true});
    EXPECT_EQ(repository->calls.count(u"requestPhoneOtp +989121234567"_s), 2);
    EXPECT_PERSIAN_EQ(*state().message, u"کد جدید ارسال شد."_s);
    EXPECT_EQ(state().pendingChallenge->challengeId, u"phone-2"_s);
}

TEST_F(AuthBlocTest, CountdownRoundsUpAndTheTickReachingZeroStopsAndDeletesTheStoredCode)
{
    openPhoneChallenge();
    advance(119s);
    // The code lives 120 seconds. After 119.999 the remaining millisecond is rounded up to 1, so
    // the countdown shows 0 only when no time is left.
    clock->advance(999ms); // 1 ms left
    timers->advance(999ms);
    settle();
    EXPECT_EQ(state().phoneOtpExpiresInSeconds, 1);
    EXPECT_EQ(timers->activeTimerCount(), 1);
    advance(1ms);
    // The timers move before the clock here, so a tick fired by this step reads the clock at
    // exactly 120 seconds, with nothing left. The clock then catches up.
    timers->advance(1s);
    clock->advance(1s);
    settle();
    EXPECT_EQ(state().phoneOtpExpiresInSeconds, 0);
    EXPECT_TRUE(state().isPhoneOtpExpired());
    // The challenge stays in the state although its stored copy is gone, so the page can still
    // show the expired code and offer a resend.
    EXPECT_TRUE(state().pendingChallenge);
    EXPECT_FALSE(repository->stored);
    EXPECT_EQ(timers->activeTimerCount(), 0);
    EXPECT_TRUE(state().canResendPhoneOtp());
    send(AuthPhoneOtpVerifyRequested{u"phone-1"_s, u"123456"_s});
    EXPECT_EQ(state().failure->code(), u"otp_expired"_s);
    // Joined into one text because contains() on the list would match only whole entries, and a
    // call carries its arguments.
    EXPECT_FALSE(repository->calls.join(u'|').contains(u"verifyPhoneOtp"_s));
}

// One refused verification: the value sent back as attemptsRemaining, where a null Value leaves
// the key out, the error code, and the count expected afterwards.
struct AttemptsCase {
    Value detail;
    QString code;
    int expected;
};

TEST_F(AuthBlocTest, WrongCodeAttemptsReachStateAndStore_ExhaustedBlocksTheNextTry)
{
    openPhoneChallenge();
    // The answer's count is held between 0 and 5: 9 becomes 5 and -1 becomes 0. A number sent as
    // text is read as well, and otp_attempts_exceeded means 0 even without a count.
    const QList<AttemptsCase> cases{{3, u"invalid_otp"_s, 3},
                                    {9, u"invalid_otp"_s, 5},
                                    {-1, u"invalid_otp"_s, 0},
                                    {u"2"_s, u"invalid_otp"_s, 2},
                                    {Value(), u"otp_attempts_exceeded"_s, 0}};
    for (const AttemptsCase &c : cases) {
        SCOPED_TRACE(c.detail.debugString().toStdString());
        // Captures its case by value, because the repository keeps this function after the loop
        // step has ended.
        repository->verify = [c](QString, QString) -> QCoro::Task<AuthSession> {
            AppExceptionDetails details;
            if (!c.detail.isNull())
                details.metadata.insert(u"attemptsRemaining"_s, c.detail);
            throw AuthenticationException(u"کد واردشده صحیح نیست."_s, c.code, details);
            co_return FakeAuthRepository::sessionOf(u"x"_s);
        };
        // Reopen the attempts so the verification is tried.
        if (state().phoneOtpAttemptsRemaining == 0) {
            // A valid stored code could be resumed instead of replaced, so it is dropped first.
            // With these rows this runs once, before the fourth, because the third leaves 0
            // attempts.
            repository->stored.reset();
            send(AuthPhoneOtpEditRequested{});
            send(AuthPhoneOtpRequested{kPhone, false});
        }
        send(AuthPhoneOtpVerifyRequested{state().pendingChallenge->challengeId, u"000000"_s});
        EXPECT_EQ(state().status, AuthStatus::phoneOtpRequired);
        EXPECT_EQ(state().phoneOtpAttemptsRemaining, c.expected);
        // The stored copy has to carry the same count, or a restart would give the attempts back.
        EXPECT_EQ(repository->stored->attemptsRemaining, c.expected);
        EXPECT_TRUE(state().fieldErrors.contains(u"code"_s));
    }
    // With no attempts left, a code change emits nothing, so the error stays on screen.
    const int before = emitted;
    send(AuthPhoneOtpCodeChanged{});
    EXPECT_EQ(emitted, before);
    const qsizetype calls = repository->calls.size();
    // Refused before the repository is reached, even though the code has six digits.
    send(AuthPhoneOtpVerifyRequested{state().pendingChallenge->challengeId, u"123456"_s});
    EXPECT_PERSIAN_EQ(*state().fieldErrors.value(u"code"_s), u"این کد دیگر قابل استفاده نیست."_s);
    EXPECT_EQ(repository->calls.size(), calls);
}

TEST_F(AuthBlocTest, LostVerificationAnswer_PollsAndTheSecondPollSignsIn)
{
    openPhoneChallenge();
    repository->verify = [](QString, QString) -> QCoro::Task<AuthSession> {
        throw NetworkException(u"x"_s, u"service_unavailable"_s, NetworkFailureKind::server, 503, false);
        co_return FakeAuthRepository::sessionOf(u"x"_s);
    };
    // The first poll finds no session and the second one does.
    int polls = 0;
    repository->currentSession = [&polls]() -> QCoro::Task<std::optional<AuthSession>> {
        ++polls;
        if (polls < 2)
            co_return std::nullopt;
        co_return FakeAuthRepository::sessionOf(u"user-1"_s);
    };
    const int pollsBefore = 0;
    polls = pollsBefore;
    // send() would not do here: its settle() waits for the handler, and the handler waits for a
    // fake timer that only this test moves.
    bloc->add(AuthPhoneOtpVerifyRequested{u"phone-1"_s, u"123456"_s});
    ASSERT_TRUE(pumpUntil([&] { return timers->nextDueIn() == Duration(300ms); }));
    timers->advance(300ms);
    // Waits until the next delay is set as well as for the first poll. Time moved before the timer
    // exists would not count towards it. The second poll therefore comes 300 + 700 = 1000 ms after
    // the lost answer.
    ASSERT_TRUE(pumpUntil([&] { return polls == 1 && timers->nextDueIn() == Duration(700ms); }));
    timers->advance(700ms);
    settle();
    EXPECT_EQ(polls, 2);
    EXPECT_EQ(state().status, AuthStatus::authenticated);
    EXPECT_FALSE(repository->stored);
}

TEST_F(AuthBlocTest, EditWhileARequestIsInFlight_DropsTheLateAnswerAndItsStoredCode)
{
    send(AuthStarted{});
    // The fake's request now stays open until complete() is called on this gate.
    repository->requestGate = SharedFuture<void>();
    bloc->add(AuthPhoneOtpRequested{kPhone, false});
    ASSERT_TRUE(pumpUntil([&] { return repository->calls.contains(u"requestPhoneOtp +989121234567"_s); }));
    bloc->add(AuthPhoneOtpEditRequested{});
    // The queue is empty and one handler still runs: the edit has been handled while the request
    // is waiting.
    ASSERT_TRUE(pumpUntil([&] { return bloc->pendingEvents() == 0 && bloc->runningHandlers() == 1; }));
    EXPECT_EQ(state().status, AuthStatus::unauthenticated);
    // The answer arrives only now, after the edit, and must change neither the state nor the
    // store.
    repository->requestGate->complete();
    settle();
    EXPECT_EQ(state().status, AuthStatus::unauthenticated);
    EXPECT_FALSE(state().pendingChallenge);
    EXPECT_FALSE(repository->stored);
}

TEST_F(AuthBlocTest, PhoneCodeInPersianGroupsIsSentAsSixAsciiDigits_FiveDigitsAreRefused)
{
    openPhoneChallenge();
    send(AuthPhoneOtpVerifyRequested{u"phone-1"_s, u"۱۲۳۴۵"_s});
    EXPECT_EQ(state().failure->message(), u"کد باید دقیقاً ۶ رقم باشد."_s);
    EXPECT_EQ(*state().fieldErrors.value(u"code"_s), u"کد باید دقیقاً ۶ رقم باشد."_s);
    send(AuthPhoneOtpCodeChanged{});
    EXPECT_FALSE(state().failure);
    // Inner and outer spaces are dropped here and the Persian digits become ASCII, so the
    // repository receives 123456.
    send(AuthPhoneOtpVerifyRequested{u"phone-1"_s, u"  ۱۲۳  ۴۵۶ "_s});
    EXPECT_EQ(state().status, AuthStatus::authenticated);
    EXPECT_TRUE(repository->calls.contains(u"verifyPhoneOtp phone-1 123456"_s));
    // Signing in also stops the countdown.
    EXPECT_EQ(timers->activeTimerCount(), 0);
}

TEST_F(AuthBlocTest, VerificationForAnotherChallenge_IsRefusedBeforeAnyCall)
{
    openPhoneChallenge();
    // The open challenge is phone-1, so this id does not match and a well-formed code does not
    // help.
    send(AuthPhoneOtpVerifyRequested{u"phone-7"_s, u"123456"_s});
    EXPECT_EQ(state().status, AuthStatus::phoneOtpRequired);
    EXPECT_PERSIAN_EQ(*state().fieldErrors.value(u"code"_s), u"ابتدا یک کد ورود جدید دریافت کنید."_s);
}

TEST_F(AuthBlocTest, RestartWithinTheCodesLifetime_ResumesIt_AfterExpiryStartsSignedOut)
{
    openPhoneChallenge();
    bloc->close();
    // 50 seconds pass with no open bloc. The new one works out what is left from the stored code:
    // 120 - 50 = 70 until expiry and 60 - 50 = 10 until a resend.
    advance(50s);
    bloc = makeBloc();
    send(AuthStarted{});
    EXPECT_EQ(state().status, AuthStatus::phoneOtpRequired);
    EXPECT_EQ(state().phoneOtpExpiresInSeconds, 70);
    EXPECT_EQ(state().phoneOtpResendInSeconds, 10);
    EXPECT_EQ(state().phoneOtpAttemptsRemaining, 5);
    EXPECT_EQ(state().pendingPhone, kPhone);
    EXPECT_PERSIAN_EQ(*state().message, u"کد قبلی هنوز معتبر است؛ همان کد را وارد کنید."_s);

    bloc->close();
    // 50 + 71 = 121 seconds, one past the lifetime, so the start finds the code expired and
    // removes it.
    advance(71s);
    bloc = makeBloc();
    send(AuthStarted{});
    EXPECT_EQ(state().status, AuthStatus::unauthenticated);
    EXPECT_FALSE(repository->stored);
}

TEST_F(AuthBlocTest, ConsumedChallengeAnswer_ZeroesTheCountsAndAllowsAResendAtOnce)
{
    openPhoneChallenge();
    repository->verify = [](QString, QString) -> QCoro::Task<AuthSession> {
        throw AuthenticationException(u"این کد قبلاً استفاده شده است؛ کد جدید دریافت کنید."_s, u"otp_consumed"_s);
        co_return FakeAuthRepository::sessionOf(u"x"_s);
    };
    send(AuthPhoneOtpVerifyRequested{u"phone-1"_s, u"123456"_s});
    // No fake time has passed, so both zeros come from the otp_consumed answer and not from the
    // countdown.
    EXPECT_EQ(state().phoneOtpExpiresInSeconds, 0);
    EXPECT_EQ(state().phoneOtpResendInSeconds, 0);
    EXPECT_FALSE(repository->stored);
    EXPECT_TRUE(state().canResendPhoneOtp());
}

TEST_F(AuthBlocTest, ApplicationSignedOut_ClearsEverything)
{
    openPhoneChallenge();
    send(AuthApplicationSignedOut{});
    EXPECT_EQ(state().status, AuthStatus::unauthenticated);
    EXPECT_FALSE(state().pendingChallenge);
    EXPECT_FALSE(repository->stored);
    EXPECT_EQ(timers->activeTimerCount(), 0);
    // A sign-out asked for by the user leaves a farewell message in the state.
    send(AuthSignOutRequested{});
    EXPECT_PERSIAN_EQ(*state().message, u"از حساب خارج شدی."_s);
}

} // namespace
} // namespace vevuvi::testing
