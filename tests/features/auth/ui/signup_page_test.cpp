#include "features/auth/ui/signup_page.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/motion/app_first_visible_reveal.h"
#include "core/design_system/theme/app_theme.h"
#include "fake_auth_state_host.h"
#include "features/auth/ui/auth_controls.h"
#include "support/persian_text.h"
#include "support/widget_events.h"

#include <QApplication>
#include <QLineEdit>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::FakeAuthStateHost;

class SignupPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AppTheme::apply(buildAppTheme(AppPalette{}, Brightness::light));
        host.current.status = AuthStatus::unauthenticated;
        page = std::make_unique<SignupPage>(&host, [this] { ++haveAccount; });
    }
    void toCodeForm(qint64 expiresIn = 599)
    {
        AuthState s;
        s.status = AuthStatus::emailVerificationRequired;
        s.pendingChallenge = testing::emailChallenge(u"e1"_s, u"sara@example.com"_s, expiresIn);
        host.emitState(s);
    }
    FakeAuthStateHost host;
    std::unique_ptr<SignupPage> page;
    int haveAccount = 0;
};

TEST(AuthPublicPages, EachComesInOnceUnderItsOwnMotionKey)
{
    using namespace std::chrono_literals;
    AppTheme::apply(buildAppTheme(AppPalette{}, Brightness::light));
    FakeAuthStateHost host;
    host.current.status = AuthStatus::unauthenticated;
    const struct {
        QString key;
        std::function<QWidget *()> make;
    } pages[] = {
        {u"auth:signup"_s, [&host] { return new SignupPage(&host, [] {}); }},
        {u"auth:reset-password"_s, [&host] { return new ResetPasswordPage(&host, [] {}); }},
    };
    for (const auto &p : pages) {
        SCOPED_TRACE(p.key.toStdString());
        const std::unique_ptr<QWidget> page(p.make());
        const auto *reveal = page->findChild<AppFirstVisibleReveal *>();
        ASSERT_TRUE(reveal);
        EXPECT_EQ(reveal->contextKey(), p.key);
        EXPECT_EQ(reveal->options().duration, 260ms);
        EXPECT_EQ(reveal->options().beginOffset, QPointF(0, 8));
        EXPECT_DOUBLE_EQ(reveal->options().beginOpacity, 0.94);
        EXPECT_TRUE(reveal->isAncestorOf(page->findChild<QLineEdit *>()));
    }
}

TEST_F(SignupPageTest, IdentifierSurvivesTheMethodAndTheErrorFollowsIt)
{
    page->identifierField()->lineEdit()->setText(u"sara@example.com"_s);
    AuthState s = host.current;
    s.fieldErrors.insert(u"email"_s, u"ایمیل معتبر نیست."_s);
    host.emitState(s);
    EXPECT_TRUE(page->identifierField()->errorText());
    page->usernameSegment()->click();
    EXPECT_EQ(page->identifierField()->text(), u"sara@example.com"_s);
    EXPECT_FALSE(page->identifierField()->errorText());
    EXPECT_PERSIAN_EQ(page->submitButton()->label(), u"ساخت حساب"_s);
    page->passwordField()->lineEdit()->setText(u"a long pass phrase here"_s);
    page->submitButton()->click();
    ASSERT_EQ(host.eventsOf<AuthUsernameSignUpRequested>().size(), 1);
    EXPECT_EQ(host.eventsOf<AuthUsernameSignUpRequested>()[0].username, u"sara@example.com"_s);
    page->emailSegment()->click();
    EXPECT_TRUE(page->identifierField()->errorText());
}

TEST_F(SignupPageTest, CodeFormShowsWholeMinutesAndEnterNeedsSixDigits)
{
    toCodeForm(599);
    ASSERT_TRUE(page->showsCodeForm());
    EXPECT_TRUE(page->model().view().lifetimeText.contains(QChar(0x2066) + u"۹"_s + QChar(0x2069)));
    page->codeField()->lineEdit()->setText(u"12345"_s);
    testing::pressKey(page->codeField()->lineEdit(), Qt::Key_Return);
    EXPECT_TRUE(host.eventsOf<AuthEmailVerificationRequested>().isEmpty());
    page->codeField()->lineEdit()->setText(u"123456"_s);
    testing::pressKey(page->codeField()->lineEdit(), Qt::Key_Return);
    ASSERT_EQ(host.eventsOf<AuthEmailVerificationRequested>().size(), 1);
    EXPECT_EQ(host.eventsOf<AuthEmailVerificationRequested>()[0].challengeId, u"e1"_s);
}

TEST_F(SignupPageTest, ResendUsesTheChallengeAddressAndTheFormPassword)
{
    page->identifierField()->lineEdit()->setText(u"typed@example.com"_s);
    page->passwordField()->lineEdit()->setText(u"form password value"_s);
    page->displayNameField()->lineEdit()->setText(u"سارا"_s);
    toCodeForm();
    page->resendButton()->click();
    const auto resends = host.eventsOf<AuthEmailVerificationResendRequested>();
    ASSERT_EQ(resends.size(), 1);
    EXPECT_EQ(resends[0].email, u"sara@example.com"_s);
    EXPECT_EQ(resends[0].password, u"form password value"_s);
    EXPECT_EQ(resends[0].displayName, u"سارا"_s);

    page->codeField()->lineEdit()->setText(u"123"_s);
    page->editEmailButton()->click();
    EXPECT_EQ(host.eventsOf<AuthPendingChallengeCleared>().size(), 1);
    EXPECT_TRUE(page->codeField()->text().isEmpty());
}

TEST_F(SignupPageTest, SubmittingDisablesTheSecondaryActionsButNotTheWayBack)
{
    toCodeForm();
    AuthState s = host.current;
    s.status = AuthStatus::submitting;
    host.emitState(s);
    EXPECT_FALSE(page->resendButton()->isEnabled());
    EXPECT_FALSE(page->editEmailButton()->isEnabled());
    EXPECT_TRUE(page->verifyButton()->isLoading());
    EXPECT_TRUE(page->submitButton()->isLoading());
    EXPECT_FALSE(page->emailSegment()->isEnabled());
    page->haveAccountButton()->click();
    EXPECT_EQ(haveAccount, 1);
}

TEST_F(SignupPageTest, ARepeatedFailureIsShownOnce)
{
    AuthState s = host.current;
    s.failure = UnknownFailure(u"ارتباط برقرار نشد."_s, u"network"_s);
    host.emitState(s);
    EXPECT_EQ(page->lastShownMessage(), u"ارتباط برقرار نشد."_s);
    // The same failure again shows nothing; a new message beside it does.
    EXPECT_FALSE(page->model().stateChanged());
    s.message = u"کد جدید ارسال شد."_s;
    host.current = s;
    EXPECT_EQ(page->model().stateChanged(), u"ارتباط برقرار نشد."_s);
}

TEST(ResetPasswordPageTest, TakesNoInputAndSendsNothing)
{
    AppTheme::apply(buildAppTheme(AppPalette{}, Brightness::light));
    FakeAuthStateHost host;
    int resets = 0;
    ResetPasswordPage page(&host, [&] { ++resets; });
    EXPECT_FALSE(page.emailField()->isEnabled());
    EXPECT_TRUE(page.passwordField()->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_TRUE(page.passwordField()->lineEdit()->isReadOnly());
    EXPECT_FALSE(page.button()->isEnabled());
    page.button()->click();
    EXPECT_TRUE(host.events.isEmpty());
    AuthState s;
    s.status = AuthStatus::passwordReset;
    host.emitState(s);
    EXPECT_EQ(resets, 1);
}

} // namespace
} // namespace vevuvi
