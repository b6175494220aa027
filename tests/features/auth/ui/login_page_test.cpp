/*
 * Builds the real login widgets over the fake host and checks what a user would meet: the order of
 * drawn text, the columns, the motion between stages, the card's height, focus and typed numbers.
 * A state sent with emitState() reaches the page through the signal, while tests that change the
 * stage through model() and then check motion or height call refresh() themselves. Animations are
 * moved by setting their time, so no test waits for one. The motion policy is shared by the whole
 * process, and tests that change it put it back at the end.
 */
#include "features/auth/ui/login_page.h"

#include "core/design_system/motion/app_first_visible_reveal.h"
#include "core/design_system/motion/app_motion_controller.h"
#include "core/design_system/motion/app_motion_effect.h"
#include "core/design_system/motion/app_motion_policy.h"
#include "core/design_system/motion/app_motion_presence.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/typography/app_text.h"
#include "fake_auth_state_host.h"
#include "features/auth/ui/auth_controls.h"
#include "features/auth/ui/login_page_model.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QTextLayout>
#include <QVariantAnimation>

#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::FakeAuthStateHost;

// Handling a resize or a layout request can post further events, so the queue is run three times
// before anything is measured.
void settle()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

// The leftmost and rightmost columns drawn in a tint of `colour` (antialiased over white).
std::pair<int, int> columnsOf(const QImage &image, QRgb colour)
{
    // A pixel matches when the wanted colour's strongest channel exceeds both others by at least
    // 60. Red blended halfway into white is about (255, 128, 128), a lead of 127, and matches;
    // white, grey and black have no lead and do not. This finds the soft edges of a glyph as well
    // as its solid core.
    const auto tinted = [colour](QRgb pixel) {
        const int channels[3] = {qRed(pixel), qGreen(pixel), qBlue(pixel)};
        const int wanted[3] = {qRed(colour), qGreen(colour), qBlue(colour)};
        int strong = 0;
        for (int i = 0; i < 3; ++i)
            strong = wanted[i] > wanted[strong] ? i : strong;
        for (int i = 0; i < 3; ++i)
            if (i != strong && channels[strong] - channels[i] < 60)
                return false;
        return true;
    };
    // Starts with the bounds crossed, so an image without the colour returns {width, -1}. Callers
    // test for the -1.
    int left = image.width(), right = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (tinted(image.pixel(x, y)))
                left = std::min(left, x), right = std::max(right, x);
    return {left, right};
}

TEST(LoginPageWidget, TheMaskedNumberReadsLeftToRightInsideTheSentence)
{
    // Every test in this file applies the light theme before it builds a widget.
    AppTheme::apply(buildAppTheme(AppPalette{}, Brightness::light));
    const QString text = u"کد تأیید به "_s + loginMaskedPhone(u"09123456789"_s) + u" ارسال شد."_s;
    // Laid out as a right-to-left AppText lays out its text, with three characters marked.
    AppText label(text, TypeRole::bodyMedium);
    // Only the font is taken from the label. The text is laid out separately so that single
    // characters can carry their own colour.
    QTextLayout layout(text, label.font());
    QTextOption option;
    option.setTextDirection(Qt::RightToLeft);
    layout.setTextOption(option);
    const auto mark = [](qsizetype at, QColor colour) {
        QTextLayout::FormatRange range;
        range.start = int(at);
        range.length = 1;
        range.format.setForeground(colour);
        return range;
    };
    const QColor plusColour(255, 0, 0), digitColour(0, 0, 255), wordColour(0, 160, 0);
    // The masked number ends in ۸۹ and no digit follows it in the sentence, so lastIndexOf finds
    // its last digit. Index 0 is the first letter of the first word.
    layout.setFormats(
        {mark(text.indexOf(u'+'), plusColour), mark(text.lastIndexOf(u'۹'), digitColour), mark(0, wordColour)});
    layout.beginLayout();
    QTextLine line = layout.createLine();
    // Wide enough to keep the sentence on the one line created, and equal to the image's width, so
    // nothing is cut off.
    line.setLineWidth(600);
    layout.endLayout();
    QImage image(600, 60, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        line.draw(&painter, QPointF(0, 10));
    }
    const auto plus = columnsOf(image, plusColour.rgb());
    const auto digit = columnsOf(image, digitColour.rgb());
    const auto word = columnsOf(image, wordColour.rgb());
    // A colour that was never drawn gives {600, -1}, which could pass the comparisons below, so
    // all three must be found first.
    ASSERT_GE(plus.second, 0);
    ASSERT_GE(digit.second, 0);
    ASSERT_GE(word.second, 0);
    // "+۹۸ ۹۱۲ ••• ••۸۹": the plus at the number's left end and its last digit at the right end,
    // with the sentence's first word right of the whole number.
    EXPECT_LT(plus.second, digit.first);
    EXPECT_LT(digit.second, word.first);
}

// The icon sits at the start edge, 14 to 34 pixels in; the message must start clear of it
// whichever way the page runs.
TEST(LoginPageWidget, TheFeedbackIconNeverCoversTheMessage)
{
    AppTheme::apply(buildAppTheme(AppPalette{}, Brightness::light));
    for (const Qt::LayoutDirection direction : {Qt::RightToLeft, Qt::LeftToRight}) {
        AuthInlineFeedback feedback;
        feedback.setLayoutDirection(direction);
        feedback.show(LoginFeedback{u"تعداد تلاش‌ها تمام شد. کد جدید بگیرید."_s, true});
        feedback.resize(320, 44);
        // The class has its own show() that takes a message. The qualified call is the one that
        // makes the widget visible, so that it gets laid out.
        feedback.QWidget::show();
        QApplication::processEvents();
        const QRect text = feedback.findChild<AppText *>()->geometry();
        // QRect::right() is the last column inside the rectangle, hence the extra 1. Right to
        // left, the icon begins at 320 - 34 = 286, so the text may reach column 285; left to
        // right, it may begin at 34.
        if (direction == Qt::RightToLeft)
            EXPECT_LE(text.right(), 320 - 34 - 1);
        else
            EXPECT_GE(text.left(), 34);
    }
}

TEST(LoginPageWidget, TwoColumnsFromItsOwnWidthWithTheBrandOnTheLeft)
{
    AppTheme::apply(buildAppTheme(AppPalette{}, Brightness::light));
    FakeAuthStateHost host;
    host.current.status = AuthStatus::unauthenticated;
    LoginPage page(&host);
    page.resize(1159, 800);
    page.show();
    settle();
    EXPECT_FALSE(page.currentLayout().twoColumns);
    EXPECT_TRUE(page.brandPanel()->isHidden());
    EXPECT_FALSE(page.mobileHeader()->isHidden());

    // One pixel wider than before crosses the breakpoint, and the page must rearrange itself on
    // the resize alone.
    page.resize(1160, 800);
    settle();
    EXPECT_TRUE(page.currentLayout().twoColumns);
    ASSERT_FALSE(page.brandPanel()->isHidden());
    // Both positions are mapped into the page, since the panels may have different parents. A
    // smaller x is further left whichever way the page runs.
    const int brandX = page.brandPanel()->mapTo(&page, QPoint(0, 0)).x();
    const int formX = page.authPanel()->mapTo(&page, QPoint(0, 0)).x();
    EXPECT_LT(brandX, formX);
}

TEST(LoginPageWidget, StagesComeInFromTheReadingWayAndJumpUnderReducedMotion)
{
    AppTheme::apply(buildAppTheme(AppPalette{}, Brightness::light));
    // These three calls take the application's state out of the decision and turn reduced motion
    // off, so the stages animate however the test program is run.
    AppMotionPolicy::setFollowApplicationState(false);
    AppMotionPolicy::reportLifecycleState(std::nullopt);
    AppMotionPolicy::setPlatformReduceMotion(false);
    FakeAuthStateHost host;
    host.current.status = AuthStatus::unauthenticated;
    LoginPage page(&host);
    page.resize(390, 844);
    page.show();
    settle();
    EXPECT_EQ(page.reveal()->contextKey(), u"auth:login"_s);
    AppMotionController *driver = page.stageDriver();
    ASSERT_FALSE(driver->isAnimating());

    // Forward, in a right-to-left page: from the left, faded out, over 330 ms.
    page.model().openPhone();
    page.refresh();
    ASSERT_TRUE(driver->isAnimating());
    EXPECT_EQ(driver->animation()->duration(), 330);
    // No events are processed after refresh(), so these checks see the first frame: invisible and
    // shifted to the left.
    EXPECT_DOUBLE_EQ(page.stepEffect()->opacity(), 0.0);
    EXPECT_DOUBLE_EQ(page.headingEffect()->opacity(), 0.0);
    EXPECT_LT(page.stepEffect()->offset().x(), 0.0);
    // Half of the 330 ms. The opacity is only required to lie strictly between its ends, so the
    // easing curve may change without breaking this.
    driver->animation()->setCurrentTime(165);
    EXPECT_GT(page.stepEffect()->opacity(), 0.0);
    EXPECT_LT(page.stepEffect()->opacity(), 1.0);
    driver->animation()->setCurrentTime(330);
    EXPECT_TRUE(page.stepEffect()->isAtRest());
    EXPECT_TRUE(page.headingEffect()->isAtRest());

    // Back: from the start of the line.
    page.model().backToMethods();
    page.refresh();
    ASSERT_TRUE(driver->isAnimating());
    EXPECT_GT(page.stepEffect()->offset().x(), 0.0);
    // Finishes the way back, so the isAnimating() check below speaks only of the next stage
    // change.
    driver->animation()->setCurrentTime(330);

    AppMotionPolicy::setPlatformReduceMotion(true);
    page.model().openPhone();
    page.refresh();
    // With reduced motion the new stage is in place as soon as refresh() returns, without an
    // animation to finish.
    EXPECT_FALSE(driver->isAnimating());
    EXPECT_TRUE(page.stepEffect()->isAtRest());
    // The policy outlives the page, so it is restored for the tests that run after this one.
    AppMotionPolicy::setPlatformReduceMotion(false);
    AppMotionPolicy::setFollowApplicationState(true);
}

TEST(LoginPageWidget, FeedbackGrowsInAndCollapsesWithItsMessage)
{
    AppTheme::apply(buildAppTheme(AppPalette{}, Brightness::light));
    AppMotionPolicy::setFollowApplicationState(false);
    AppMotionPolicy::reportLifecycleState(std::nullopt);
    AppMotionPolicy::setPlatformReduceMotion(false);
    FakeAuthStateHost host;
    host.current.status = AuthStatus::unauthenticated;
    LoginPage page(&host);
    page.resize(390, 844);
    page.show();
    settle();
    AuthInlineFeedback *feedback = page.methodsFeedback();
    AppMotionPresence *presence = feedback->presence();
    ASSERT_TRUE(presence);
    // Without a message the feedback is fully collapsed.
    EXPECT_DOUBLE_EQ(presence->presence(), 0.0);

    AuthState failed = host.current;
    failed.status = AuthStatus::failure;
    failed.failure = UnknownFailure(u"اتصال به سرور تارنل برقرار نشد."_s, u"connection_error"_s);
    host.emitState(failed);
    // No refresh() is needed here: the page hears of the state through the host's signal and
    // starts the animation before emitState() returns.
    ASSERT_TRUE(presence->controller()->isAnimating());
    EXPECT_EQ(presence->controller()->animation()->duration(), 150);
    EXPECT_EQ(feedback->text(), u"اتصال به سرور تارنل برقرار نشد."_s);
    presence->controller()->animation()->setCurrentTime(150);
    EXPECT_DOUBLE_EQ(presence->presence(), 1.0);

    AuthState cleared;
    cleared.status = AuthStatus::unauthenticated;
    host.emitState(cleared);
    ASSERT_TRUE(presence->controller()->isAnimating());
    // The message is gone from text() at once, while the collapse still has its 150 ms to run.
    EXPECT_TRUE(feedback->text().isEmpty());
    presence->controller()->animation()->setCurrentTime(150);
    EXPECT_DOUBLE_EQ(presence->presence(), 0.0);

    AppMotionPolicy::setPlatformReduceMotion(true);
    host.emitState(failed);
    // With reduced motion the same failure opens the feedback fully in one step.
    EXPECT_FALSE(presence->controller()->isAnimating());
    EXPECT_DOUBLE_EQ(presence->presence(), 1.0);
    AppMotionPolicy::setPlatformReduceMotion(false);
    AppMotionPolicy::setFollowApplicationState(true);
}

TEST(LoginPageWidget, TheCardIsAsTallAsTheStepShown)
{
    AppTheme::apply(buildAppTheme(AppPalette{}, Brightness::light));
    FakeAuthStateHost host;
    host.current.status = AuthStatus::unauthenticated;
    LoginPage page(&host);
    page.resize(390, 844);
    page.show();
    settle();
    // The height of the methods step is the baseline for both comparisons below.
    const int methods = page.steps()->height();

    host.emitState(testing::otpState(testing::phoneChallenge(u"c1"_s)));
    settle();
    const int code = page.steps()->height();
    EXPECT_GT(code, methods + 60) << "the code step holds the boxes, the countdown and three buttons";

    AuthState signedOut;
    signedOut.status = AuthStatus::unauthenticated;
    host.emitState(signedOut);
    // Names the stage outright, whichever one the page shows once the challenge is gone.
    page.model().backToMethods();
    page.refresh();
    settle();
    // The height must come back to exactly the first value, so the taller code step leaves no
    // space behind.
    EXPECT_EQ(page.steps()->height(), methods);
}

TEST(LoginPageWidget, ResumedChallengeFillsTheNumberAndFocusesTheCode)
{
    AppTheme::apply(buildAppTheme(AppPalette{}, Brightness::light));
    FakeAuthStateHost host;
    host.current = testing::otpState(testing::phoneChallenge(u"resumed"_s));
    LoginPage page(&host);
    page.resize(390, 844);
    page.show();
    // A widget has keyboard focus only in the active window, so hasFocus() below would fail
    // without this.
    QApplication::setActiveWindow(&page);
    settle();
    EXPECT_EQ(page.phoneEdit()->text(), u"9123456789"_s);
    EXPECT_TRUE(page.codeField()->lineEdit()->hasFocus());

    // Typing the sixth digit sends once.
    page.codeField()->lineEdit()->setText(u"۱۲۳۴۵۶"_s);
    // The text goes in as one change from empty to six digits, which must send just as typing them
    // singly does.
    EXPECT_EQ(host.eventsOf<AuthPhoneOtpVerifyRequested>().size(), 1);
    EXPECT_EQ(host.eventsOf<AuthPhoneOtpVerifyRequested>()[0].code, u"123456"_s);
}

// Every way of writing the number that the state machine takes can be typed into the field
// and is sent in its canonical form.
class LoginPhoneFieldTest : public ::testing::TestWithParam<const char16_t *> {};

// Types the text one key at a time, as a keyboard would (QTest's key clicks take only Latin).
void typeInto(QWidget *field, const QString &text)
{
    for (const QChar c : text) {
        // The key code is unknown, so the field has only the event's text to go by. That is how
        // Persian and Arabic digits get in.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        // sendEvent() delivers straight to the field before it returns, so the page needs neither
        // to be shown nor to have focus.
        QApplication::sendEvent(field, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(field, &release);
    }
}

TEST_P(LoginPhoneFieldTest, TakesTheNumberAsWritten_AndSendsItCanonical)
{
    AppTheme::apply(buildAppTheme(AppPalette{}, Brightness::light));
    FakeAuthStateHost host;
    host.current.status = AuthStatus::unauthenticated;
    LoginPage page(&host);
    page.model().openPhone();
    // The parameter is a null-terminated UTF-16 literal, and fromUtf16() reads up to the
    // terminator.
    const QString written = QString::fromUtf16(GetParam());
    typeInto(page.phoneEdit(), written);
    page.requestButton()->click();
    // Stops the test here, because the next line reads the first element. On failure the message
    // shows what the field kept of the typed text.
    ASSERT_EQ(host.eventsOf<AuthPhoneOtpRequested>().size(), 1) << page.phoneEdit()->text().toStdString();
    EXPECT_EQ(host.eventsOf<AuthPhoneOtpRequested>()[0].phone, u"+989120000000"_s);
}

// Covers the bare number, the prefixes 0, +98, 0098 and 98, spaces, brackets and a hyphen, and
// Persian and Arabic digits. All stand for the same number, so every case expects +989120000000.
INSTANTIATE_TEST_SUITE_P(Forms, LoginPhoneFieldTest,
                         ::testing::Values(u"9120000000", u"09120000000", u"0912 000 0000", u"+98 912 000 0000",
                                           u"+98 (912) 000-0000", u"00989120000000", u"989120000000", u"۰۹۱۲۰۰۰۰۰۰۰",
                                           u"٩١٢٠٠٠٠٠٠٠"));

TEST(LoginPageWidget, PhoneFieldDropsLettersAndStopsAtFourteenDigits)
{
    AppTheme::apply(buildAppTheme(AppPalette{}, Brightness::light));
    FakeAuthStateHost host;
    host.current.status = AuthStatus::unauthenticated;
    LoginPage page(&host);
    page.model().openPhone();
    typeInto(page.phoneEdit(), u"0912abc000"_s);
    // Letters are dropped one key at a time and typing goes on after them: 0912, then 000.
    EXPECT_EQ(page.phoneEdit()->text(), u"0912000"_s);
    // Empties the field, so the seven digits already there do not count towards the limit.
    page.phoneEdit()->clear();
    typeInto(page.phoneEdit(), u"009891200000001234"_s);
    // Fourteen digits is the length of the longest accepted form, 0098 and ten more. Of the 18
    // typed, the last four, 1234, find no room and are ignored.
    EXPECT_EQ(page.phoneEdit()->text(), u"00989120000000"_s);
}

} // namespace
} // namespace vevuvi
