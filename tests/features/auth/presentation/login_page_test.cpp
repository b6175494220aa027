/*
 * Shows the real login page over a fake state host and checks its layout, its focus and the events
 * it sends. The host's state is set before the page is built, so the page opens in that state.
 * Events the page sends are collected by the host and read back by type.
 */
#include "features/auth/presentation/widgets/login_page.h"

#include "core/design_system/theme/app_theme.h"
#include "features/auth/presentation/widgets/auth_controls.h"
#include "fake_auth_state_host.h"

#include <QApplication>
#include <QLineEdit>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::FakeAuthStateHost;

// Runs several rounds, because a resize or a show can post further events that the checks depend
// on.
void settle()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

TEST(LoginPageWidget, TwoColumnsFromItsOwnWidthWithTheBrandOnTheLeft)
{
    AppTheme::apply(buildAppTheme(AppPalette{}, Brightness::light));
    FakeAuthStateHost host;
    host.current.status = AuthStatus::unauthenticated;
    LoginPage page(&host);
    // One pixel below the change to two columns, which the second resize reaches exactly.
    page.resize(1159, 800);
    page.show();
    settle();
    EXPECT_FALSE(page.currentLayout().twoColumns);
    EXPECT_TRUE(page.brandPanel()->isHidden());
    EXPECT_FALSE(page.mobileHeader()->isHidden());

    page.resize(1160, 800);
    settle();
    EXPECT_TRUE(page.currentLayout().twoColumns);
    ASSERT_FALSE(page.brandPanel()->isHidden());
    // Both positions are mapped to the page, since each panel's own x counts from its parent and
    // could not be compared.
    const int brandX = page.brandPanel()->mapTo(&page, QPoint(0, 0)).x();
    const int formX = page.authPanel()->mapTo(&page, QPoint(0, 0)).x();
    EXPECT_LT(brandX, formX);
}

TEST(LoginPageWidget, ResumedChallengeFillsTheNumberAndFocusesTheCode)
{
    AppTheme::apply(buildAppTheme(AppPalette{}, Brightness::light));
    FakeAuthStateHost host;
    host.current = testing::otpState(testing::phoneChallenge(u"resumed"_s));
    LoginPage page(&host);
    page.resize(390, 844);
    page.show();
    // Qt gives keyboard focus only inside the active window, so the focus check below needs this.
    QApplication::setActiveWindow(&page);
    settle();
    // The page shows the number without its +98 prefix.
    EXPECT_EQ(page.phoneEdit()->text(), u"9123456789"_s);
    EXPECT_TRUE(page.codeField()->lineEdit()->hasFocus());

    // Typing the sixth digit sends once.
    page.codeField()->lineEdit()->setText(u"۱۲۳۴۵۶"_s);
    // setText delivers all six digits in one change, and the Persian ones reach the event as
    // ASCII.
    EXPECT_EQ(host.eventsOf<AuthPhoneOtpVerifyRequested>().size(), 1);
    EXPECT_EQ(host.eventsOf<AuthPhoneOtpVerifyRequested>()[0].code, u"123456"_s);
}

TEST(LoginPageWidget, PhoneFieldTakesTenDigits)
{
    AppTheme::apply(buildAppTheme(AppPalette{}, Brightness::light));
    FakeAuthStateHost host;
    host.current.status = AuthStatus::unauthenticated;
    LoginPage page(&host);
    page.model().openPhone();
    // Eleven digits go in and the last one, 9, is cut off. The leading 0 takes up one of the ten
    // places.
    page.phoneEdit()->insert(u"09123456789"_s);
    EXPECT_EQ(page.phoneEdit()->text(), u"0912345678"_s);
    page.requestButton()->click();
    ASSERT_EQ(host.eventsOf<AuthPhoneOtpRequested>().size(), 1);
    // Left for the state machine to refuse with the field error.
    EXPECT_EQ(host.eventsOf<AuthPhoneOtpRequested>()[0].phone, u"0912345678"_s);
}

} // namespace
} // namespace vevuvi
