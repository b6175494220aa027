/*
 * Checks the logic of the login page without building a widget: the phone and countdown text
 * helpers, the layout breakpoints, and the model that turns input into events for the state
 * machine. The model tests put a state into the fake host, call stateChanged() so the model takes
 * it in, and then read the recorded events, the stage and the view. Assigning the host's state
 * emits no signal, so a change made after opened() needs that call.
 */
#include "features/auth/ui/login_page_model.h"

#include "core/design_system/motion/app_haptics.h"
#include "fake_auth_state_host.h"
#include "support/persian_text.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::FakeAuthStateHost;
using testing::otpState;
using testing::phoneChallenge;

TEST(LoginPhoneText, CountdownClampsToAnHour)
{
    // 75 seconds is one minute and 15. A negative time shows as zero, and 4000 seconds, which
    // would be 66:40, is held at 59:59. The digits come out Persian.
    EXPECT_EQ(loginFormatCountdown(75), u"۰۱:۱۵"_s);
    EXPECT_EQ(loginFormatCountdown(-5), u"۰۰:۰۰"_s);
    EXPECT_EQ(loginFormatCountdown(4000), u"۵۹:۵۹"_s);
    EXPECT_EQ(loginFormatCountdown(0), u"۰۰:۰۰"_s);
}

TEST(LoginPhoneText, PhoneFormsReduceToTenLocalDigits)
{
    // The prefixes +98, 0 and 0098 all come off, spaces go, and Persian digits turn Latin, so each
    // full number ends as 9123456789.
    EXPECT_EQ(loginLocalPhoneDigits(u"+98 912 345 6789"_s), u"9123456789"_s);
    EXPECT_EQ(loginLocalPhoneDigits(u"09123456789"_s), u"9123456789"_s);
    EXPECT_EQ(loginLocalPhoneDigits(u"00989123456789"_s), u"9123456789"_s);
    EXPECT_EQ(loginLocalPhoneDigits(u"۰۹۱۲۳۴۵۶۷۸۹"_s), u"9123456789"_s);
    // A number still being typed has no prefix to remove and passes through as it is.
    EXPECT_EQ(loginLocalPhoneDigits(u"912"_s), u"912"_s);

    EXPECT_EQ(loginCanonicalPhone(u"9123456789"_s), u"+989123456789"_s);
    EXPECT_EQ(loginCanonicalPhone(u"09123456789"_s), u"+989123456789"_s);
    EXPECT_EQ(loginCanonicalPhone(u"٩١٢٣٤٥٦٧٨٩"_s), u"+989123456789"_s);
    EXPECT_EQ(loginCanonicalPhone(u"0912 345 6789"_s), u"+989123456789"_s);
    EXPECT_EQ(loginCanonicalPhone(u"+98 912 345 6789"_s), u"+989123456789"_s);
    EXPECT_EQ(loginCanonicalPhone(u"00989123456789"_s), u"+989123456789"_s);
    // Six digits cannot make a mobile number, so they come back without +98 in front.
    EXPECT_EQ(loginCanonicalPhone(u"123456"_s), u"123456"_s);
    // Ten digits that are not a mobile number are left for the state machine to refuse.
    EXPECT_EQ(loginCanonicalPhone(u"0912345678"_s), u"0912345678"_s);

    const QString masked = loginMaskedPhone(u"+989123456789"_s);
    // The country code, the first three digits and the last two stay readable; the five between
    // become dots. U+2066 and U+2069 wrap the number in a left-to-right isolate, so a
    // right-to-left sentence cannot reorder its parts.
    EXPECT_EQ(masked, QChar(0x2066) + u"+۹۸ ۹۱۲ ••• ••۸۹"_s + QChar(0x2069));
    // Too short to mask: returned unchanged, without the isolate characters.
    EXPECT_EQ(loginMaskedPhone(u"+98912"_s), u"+98912"_s);
}

TEST(LoginLayoutTest, BreakpointsComeFromTheGivenSize)
{
    // 1160 is the first width with two columns; one pixel less still gives one.
    EXPECT_FALSE(LoginLayout::forSize({1159, 800}).twoColumns);
    EXPECT_TRUE(LoginLayout::forSize({1160, 800}).twoColumns);
    const LoginLayout short_ = LoginLayout::forSize({390, 719});
    EXPECT_TRUE(short_.compact);
    EXPECT_EQ(short_.headerMarkSize, 74);
    EXPECT_EQ(short_.headerGap, 24);
    // The compact layout takes 36 off the height and the normal one 64, so a height of 719 gives
    // 683 while 720 gives 656: the minimum drops as the window crosses the breakpoint.
    EXPECT_EQ(short_.minContentHeight, 719 - 36);
    const LoginLayout tall = LoginLayout::forSize({390, 720});
    EXPECT_FALSE(tall.compact);
    EXPECT_EQ(tall.headerMarkSize, 92);
    EXPECT_EQ(tall.headerGap, 42);
    EXPECT_EQ(tall.minContentHeight, 720 - 64);
}

// Starts each test signed out with the page already opened. A test that needs a challenge present
// at opening builds its own host and model instead.
class LoginModelTest : public ::testing::Test {
protected:
    LoginModelTest()
    {
        host.current.status = AuthStatus::unauthenticated;
        // Set before opened(), so a focus request made while opening is recorded too.
        model.setOnFocusRequested([this](LoginPageModel::Focus f) { lastFocus = f; });
        model.opened();
    }

    void challengeArrives(std::shared_ptr<const OtpChallenge> challenge)
    {
        host.current = otpState(std::move(challenge));
        model.stateChanged();
    }

    // Counts every verify event since the fixture was built. The list is never emptied, so tests
    // compare running totals.
    int verifies() const { return int(host.eventsOf<AuthPhoneOtpVerifyRequested>().size()); }

    // Declared before the model, which holds its address: members are built in this order and
    // destroyed in reverse.
    FakeAuthStateHost host;
    LoginPageModel model{&host};
    LoginPageModel::Focus lastFocus = LoginPageModel::Focus::none;
};

TEST_F(LoginModelTest, PhoneStepRequestsTheCanonicalNumberAndClearsItsError)
{
    model.openPhone();
    EXPECT_EQ(model.effectiveStage(), AuthStage::phone);
    EXPECT_EQ(lastFocus, LoginPageModel::Focus::phone);
    model.phoneEdited(u"۹۱۲۳۴۵۶۷۸۹"_s);
    // An edit reports the name of the changed field, which lets the state machine drop the error
    // held under that name.
    ASSERT_EQ(host.eventsOf<AuthFieldChanged>().size(), 1);
    EXPECT_EQ(host.eventsOf<AuthFieldChanged>()[0].field, u"phone"_s);
    model.requestOtp();
    const auto requests = host.eventsOf<AuthPhoneOtpRequested>();
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].phone, u"+989123456789"_s);
    EXPECT_FALSE(requests[0].isResend);

    // A refused number keeps the page on the number stage with the error under the field.
    host.current.fieldErrors.insert(u"phone"_s, u"شماره موبایل معتبر نیست."_s);
    // Only the field error was added and the status is still unauthenticated, so the stage must
    // not move.
    model.stateChanged();
    EXPECT_EQ(model.view().stage, AuthStage::phone);
    ASSERT_TRUE(model.view().phoneError);
}

TEST_F(LoginModelTest, AFailureOutsideTheCodeFlowPlaysTheWarningCueOnce)
{
    QList<AppHapticKind> played;
    AppHaptics::setPlayer([&played](AppHapticKind kind) { played.append(kind); });
    const auto failing = [](AuthState s) {
        s.status = AuthStatus::failure;
        s.failure = UnknownFailure(u"اتصال به سرور تارنل برقرار نشد."_s, u"connection_error"_s);
        return s;
    };

    host.current = failing(host.current);
    model.stateChanged();
    EXPECT_EQ(played, QList<AppHapticKind>{AppHapticKind::warning});
    // The host still holds the same failure, as it would when something unrelated makes the model
    // look again.
    model.stateChanged();
    EXPECT_EQ(played.size(), 1) << "the same state again is not a new failure";

    // A failure of the code flow shows on the code step without the cue.
    host.current = failing(otpState(phoneChallenge(u"c1"_s)));
    // Puts back the status that failing() overwrote, which leaves a failure beside a pending
    // challenge at the code step.
    host.current.status = AuthStatus::phoneOtpRequired;
    model.stateChanged();
    EXPECT_EQ(played.size(), 1);
    // The player refers to the local list, so it is replaced before that list goes out of scope.
    AppHaptics::setPlayer({});
}

TEST_F(LoginModelTest, SixthDigitSendsOnceAndAgainOnlyAfterAChange)
{
    challengeArrives(phoneChallenge(u"c1"_s));
    EXPECT_EQ(model.effectiveStage(), AuthStage::otp);
    // Nothing was typed: the number comes from the state's pendingPhone, +989123456789, without
    // its country code.
    EXPECT_EQ(model.phoneText(), u"9123456789"_s);
    EXPECT_EQ(lastFocus, LoginPageModel::Focus::code);

    model.codeEdited(u"12345"_s);
    EXPECT_EQ(verifies(), 0);
    // Typed in Persian digits, but the event carries them as Latin 123456.
    model.codeEdited(u"۱۲۳۴۵۶"_s);
    ASSERT_EQ(verifies(), 1);
    EXPECT_EQ(host.eventsOf<AuthPhoneOtpVerifyRequested>()[0].challengeId, u"c1"_s);
    EXPECT_EQ(host.eventsOf<AuthPhoneOtpVerifyRequested>()[0].code, u"123456"_s);
    // The same six digits again (an edit that changed nothing) send nothing.
    model.codeEdited(u"123456"_s);
    EXPECT_EQ(verifies(), 1);
    // Deleting a digit and typing it again sends once more.
    model.codeEdited(u"12345"_s);
    model.codeEdited(u"123456"_s);
    EXPECT_EQ(verifies(), 2);
    // All five edits above are reported, even the one that left the digits unchanged; sending a
    // code is held back separately from reporting an edit.
    EXPECT_EQ(int(host.eventsOf<AuthPhoneOtpCodeChanged>().size()), 5);
}

TEST_F(LoginModelTest, SixthDigitSendsNothingWhileSubmittingExpiredOrExhausted)
{
    struct Case {
        const char *name;
        std::function<void(AuthState &)> change;
    };
    // Each case changes one field of a state that could otherwise send, with 75 seconds and five
    // attempts left, so a refusal can come only from that field.
    const Case cases[] = {
        {"submitting", [](AuthState &s) { s.status = AuthStatus::submitting; }},
        {"expired", [](AuthState &s) { s.phoneOtpExpiresInSeconds = 0; }},
        {"exhausted", [](AuthState &s) { s.phoneOtpAttemptsRemaining = 0; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new host and model for each case, so neither the typed code nor the recorded events
        // carry over.
        FakeAuthStateHost h;
        h.current = otpState(phoneChallenge(u"c1"_s));
        c.change(h.current);
        LoginPageModel m(&h);
        m.opened();
        m.codeEdited(u"12345"_s);
        m.codeEdited(u"123456"_s);
        // The explicit request is refused as well, not just the automatic one on the sixth digit.
        m.verifyOtp();
        EXPECT_TRUE(h.eventsOf<AuthPhoneOtpVerifyRequested>().isEmpty());
        EXPECT_FALSE(m.view().codeFieldEnabled);
    }
}

TEST_F(LoginModelTest, NewChallengeClearsTheCodeButTheSameOneKeepsIt)
{
    // Kept in a variable so the failed state below holds the very same challenge object, with the
    // same id.
    auto first = phoneChallenge(u"c1"_s);
    challengeArrives(first);
    model.codeEdited(u"123"_s);
    // A failure with the same challenge keeps the typed code.
    AuthState failed = otpState(first);
    failed.failure = UnknownFailure(u"کد نادرست است."_s, u"invalid_code"_s);
    host.current = failed;
    model.stateChanged();
    EXPECT_EQ(model.codeText(), u"123"_s);
    ASSERT_TRUE(model.view().feedback);
    EXPECT_TRUE(model.view().feedback->isError);
    // A resend brings a new challenge: the code is cleared.
    challengeArrives(phoneChallenge(u"c2"_s));
    EXPECT_TRUE(model.codeText().isEmpty());
}

TEST_F(LoginModelTest, ResumedChallengeOpensAtTheCodeStage)
{
    FakeAuthStateHost h;
    h.current = otpState(phoneChallenge(u"resumed"_s));
    // The challenge is already in the host when the model is built, so opened() alone must find
    // it; no stateChanged() follows.
    LoginPageModel m(&h);
    LoginPageModel::Focus focus = LoginPageModel::Focus::none;
    m.setOnFocusRequested([&](LoginPageModel::Focus f) { focus = f; });
    m.opened();
    EXPECT_EQ(m.stage(), AuthStage::otp);
    EXPECT_EQ(m.phoneText(), u"9123456789"_s);
    EXPECT_EQ(focus, LoginPageModel::Focus::code);
    const LoginView v = m.view();
    EXPECT_EQ(v.title, u"تأیید کد"_s);
    EXPECT_TRUE(v.subtitle.contains(loginMaskedPhone(u"+989123456789"_s)));
    EXPECT_TRUE(v.subtitle.startsWith(u"کد تأیید "_s + QChar(0x2066) + u"۶"_s + QChar(0x2069) + u" رقمی به "_s))
        << v.subtitle.toStdString();
    // The view counts down from the state's 75 seconds, not from the 120 in the challenge.
    EXPECT_EQ(v.expiryText, u"اعتبار کد تا "_s + QChar(0x2066) + u"۰۱:۱۵"_s + QChar(0x2069));
    EXPECT_EQ(v.resendCountdown, u"۰۰:۳۰"_s);
    // Resending stays off while its countdown, here 30 seconds, is above zero.
    EXPECT_FALSE(v.resendEnabled);
}

TEST_F(LoginModelTest, BackStepsThroughTheStagesAndIsHeldWhileSubmitting)
{
    // True means there is no earlier stage, so the caller may leave the page. False means the
    // model dealt with the request, by stepping back or by holding still.
    EXPECT_TRUE(model.back());
    model.openPhone();
    EXPECT_FALSE(model.back());
    EXPECT_EQ(model.stage(), AuthStage::methods);

    model.openPhone();
    challengeArrives(phoneChallenge(u"c1"_s));
    model.codeEdited(u"12"_s);
    EXPECT_FALSE(model.back());
    // Leaving the code stage sends an event and moves to the number stage at once, although the
    // host still holds the challenge at this point.
    EXPECT_EQ(host.eventsOf<AuthPhoneOtpEditRequested>().size(), 1);
    EXPECT_EQ(model.stage(), AuthStage::phone);
    EXPECT_TRUE(model.codeText().isEmpty());
    // The state machine drops the challenge: the page stays on the number stage.
    host.current = AuthState{};
    host.current.status = AuthStatus::unauthenticated;
    model.stateChanged();
    EXPECT_EQ(model.effectiveStage(), AuthStage::phone);

    host.current.status = AuthStatus::submitting;
    model.stateChanged();
    // While submitting, back() still returns false, so the caller does not leave the page, but the
    // stage does not change.
    EXPECT_FALSE(model.back());
    EXPECT_EQ(model.stage(), AuthStage::phone);
    model.openPhone();
    model.backToMethods();
    EXPECT_EQ(model.stage(), AuthStage::phone);
}

TEST_F(LoginModelTest, ResendSendsThePendingNumberAndClearsTheCode)
{
    // The last argument ends the resend countdown; with the default of 30 seconds resending would
    // not be enabled.
    AuthState s = otpState(phoneChallenge(u"c1"_s), 75, 0);
    host.current = s;
    model.stateChanged();
    model.codeEdited(u"12"_s);
    model.resendOtp();
    const auto requests = host.eventsOf<AuthPhoneOtpRequested>();
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].phone, u"+989123456789"_s);
    EXPECT_TRUE(requests[0].isResend);
    // The code is cleared by the request itself: the host still holds challenge c1 here.
    EXPECT_TRUE(model.codeText().isEmpty());
}

TEST_F(LoginModelTest, GoogleIsSentOnceAndNotWhileBusy)
{
    // A token of nothing but spaces counts as no token and sends no event.
    model.submitGoogleIdToken(u"   "_s);
    EXPECT_TRUE(host.eventsOf<AuthGoogleSignInRequested>().isEmpty());
    model.submitGoogle();
    ASSERT_EQ(host.eventsOf<AuthGoogleSignInRequested>().size(), 1);
    EXPECT_FALSE(host.eventsOf<AuthGoogleSignInRequested>()[0].idToken);
    // The fake host does not react to the event, so the test sets the progress flag that the real
    // state would carry. From then on both ways of signing in with Google are refused and the
    // count stays at one.
    host.current.googleSignInInProgress = true;
    model.stateChanged();
    model.submitGoogle();
    model.submitGoogleIdToken(u"token"_s);
    EXPECT_EQ(host.eventsOf<AuthGoogleSignInRequested>().size(), 1);
    const LoginView v = model.view();
    EXPECT_FALSE(v.googleEnabled);
    EXPECT_TRUE(v.googleInProgress);
    // Google sign-in in progress also blocks the phone method, so two sign-ins cannot run side by
    // side.
    EXPECT_FALSE(v.phoneMethodEnabled);
}

} // namespace
} // namespace vevuvi
