/*
 * Checks the sign-in controls one by one: the code field, the digit formatter, the password field,
 * the buttons and the Google mark. Behaviour is tested through typed text, clicks and grabbed
 * pictures. Motion is tested by a table of cases, each of which builds a control and changes it,
 * while one shared test steps the animation by hand and then repeats the case with reduced motion.
 * The theme and the motion policy are shared by the whole process, so the fixtures set what they
 * need before each test.
 */
#include "features/auth/ui/auth_controls.h"
#include "features/auth/ui/auth_digits_validator.h"

#include "core/design_system/icons/app_icons.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/motion/app_animated_double.h"
#include "core/design_system/motion/app_motion_controller.h"
#include "core/design_system/motion/app_motion_policy.h"
#include "core/design_system/motion/app_motion_presence.h"
#include "core/design_system/theme/app_theme.h"
#include "support/persian_text.h"
#include "support/widget_events.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPainter>
#include <QTest>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::typeText;

class AuthControlsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        theme = buildAppTheme(AppPalette{}, Brightness::light);
        AppTheme::apply(theme);
    }
    // Kept so that tests can compare drawn colours with the ones that were applied.
    AppThemeData theme;
};

// Adds a six-box code field in an active window. Each call of its completion callback appends to a
// list, so a code sent twice would show up as two entries.
class CodeFieldTest : public AuthControlsTest {
protected:
    void SetUp() override
    {
        AuthControlsTest::SetUp();
        field = std::make_unique<AuthOtpCodeField>(6);
        field->resize(360, 120);
        field->setOnCompleted([this](const QString &code) { completed.append(code); });
        field->show();
        // Without an active window the field could not take focus, and the tests of the active box
        // need it.
        QApplication::setActiveWindow(field.get());
    }
    QLineEdit *edit() const { return field->lineEdit(); }
    std::unique_ptr<AuthOtpCodeField> field;
    QStringList completed;
};

TEST_F(CodeFieldTest, TypedDigitsArriveAsAsciiAndOthersAreDropped)
{
    // Persian and Arabic digits are mixed with a letter and a space; the last two are dropped and
    // 1234 is left.
    typeText(edit(), u"۱۲a ٣٤"_s);
    EXPECT_EQ(field->text(), u"1234"_s);

    edit()->clear();
    edit()->insert(u"۱۲۳-۴۵۶۷۸"_s); // eight digits pasted into an empty field
    EXPECT_EQ(field->text(), u"123456"_s);
    // A full field takes nothing more, and the new digit does not push out an old one.
    edit()->insert(u"9"_s);
    EXPECT_EQ(field->text(), u"123456"_s);
}

TEST_F(CodeFieldTest, BoxesShowPersianDigits)
{
    // One digit each from the ASCII, Arabic and Persian sets: the boxes show all of them as
    // Persian, whatever was typed.
    typeText(edit(), u"1٣۵"_s);
    EXPECT_EQ(field->boxText(0), u"۱"_s);
    EXPECT_EQ(field->boxText(1), u"۳"_s);
    EXPECT_EQ(field->boxText(2), u"۵"_s);
    EXPECT_EQ(field->boxText(3), QString());
}

TEST_F(CodeFieldTest, ActiveBoxFollowsTheLengthOnlyWithFocus)
{
    // Three digits fill boxes 0 to 2, so box 3 is the one that waits for input.
    edit()->setText(u"123"_s);
    edit()->clearFocus();
    EXPECT_FALSE(field->activeBoxIndex());
    edit()->setFocus();
    ASSERT_TRUE(edit()->hasFocus());
    EXPECT_EQ(field->activeBoxIndex(), 3);
    EXPECT_DOUBLE_EQ(field->boxBorderWidth(3), 1.8);
    EXPECT_DOUBLE_EQ(field->boxBorderWidth(2), 1.0);
    // With six digits there is no next box, so the marker stays on the last one, index 5.
    edit()->setText(u"123456"_s);
    EXPECT_EQ(field->activeBoxIndex(), 5);
    // Left to right whatever the direction.
    field->setLayoutDirection(Qt::RightToLeft);
    EXPECT_LT(field->boxRect(0).left(), field->boxRect(5).left());
}

TEST_F(CodeFieldTest, EnterSendsOnlyAFullCodeOnce)
{
    edit()->setText(u"12345"_s);
    // Enter must not send an incomplete code.
    testing::pressKey(edit(), Qt::Key_Return);
    EXPECT_TRUE(completed.isEmpty());
    edit()->setText(u"123456"_s);
    // The sixth digit already completes the code, and Enter on the same code must not add a second
    // entry.
    testing::pressKey(edit(), Qt::Key_Return);
    EXPECT_EQ(completed, QStringList{u"123456"_s});
}

TEST_F(CodeFieldTest, ErrorColoursEveryBoxAndDisabledTakesNoFocus)
{
    field->setErrorText(u"کد نادرست است."_s);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(field->boxBorderColor(i), withOpacity(theme.colorScheme.error, 0.72));
    EXPECT_TRUE(field->showsError());
    // An empty optional removes the error and gives the boxes their normal border back.
    field->setErrorText(std::nullopt);
    EXPECT_FALSE(field->showsError());
    EXPECT_NE(field->boxBorderColor(0), withOpacity(theme.colorScheme.error, 0.72));

    field->setFieldEnabled(false);
    testing::clickWidget(edit());
    EXPECT_FALSE(edit()->hasFocus());
    EXPECT_PERSIAN_EQ(edit()->accessibleName(), u"کد تأیید ۶ رقمی"_s);
}

TEST_F(AuthControlsTest, FormatterNormalisesAndMovesTheCaretToTheEnd)
{
    QLineEdit edit;
    edit.setValidator(new AuthLocalizedDigitsFormatter(&edit));
    edit.setText(u"12345"_s);
    // The 7 goes in after "12", giving 127345. An ordinary insert would leave the caret at 3; the
    // formatter moves it to the end, 6.
    edit.setCursorPosition(2);
    typeText(&edit, u"۷"_s);
    EXPECT_EQ(edit.text(), u"127345"_s);
    EXPECT_EQ(edit.cursorPosition(), 6);
}

TEST_F(AuthControlsTest, PasswordToggleFlipsEchoAndTooltip)
{
    PasswordField field(u"رمز عبور"_s);
    EXPECT_TRUE(field.isHidden());
    EXPECT_EQ(field.lineEdit()->echoMode(), QLineEdit::Password);
    // The tooltip names what the next click will do, so it offers to show the password while it is
    // hidden.
    EXPECT_PERSIAN_EQ(field.toggleAction()->toolTip(), u"نمایش رمز عبور"_s);
    field.toggleAction()->trigger();
    EXPECT_EQ(field.lineEdit()->echoMode(), QLineEdit::Normal);
    EXPECT_PERSIAN_EQ(field.toggleAction()->toolTip(), u"پنهان‌کردن رمز عبور"_s);
    field.toggleAction()->trigger();
    EXPECT_EQ(field.lineEdit()->echoMode(), QLineEdit::Password);
}

TEST_F(AuthControlsTest, MethodButtonsTapOnlyWithACallbackAndNotWhileLoading)
{
    int taps = 0;
    AuthMethodButton button(u"ادامه با شماره موبایل"_s, new AuthMethodIcon(u"smartphone_outlined"_s));
    button.resize(320, 60);
    const QColor normal = button.effectiveBackground();
    // A button without a callback is disabled from the start, yet its background is the same as
    // with one.
    EXPECT_FALSE(button.isEnabled());
    button.setOnPressed([&] { ++taps; });
    EXPECT_EQ(button.effectiveBackground(), normal);
    testing::clickWidget(&button);
    EXPECT_EQ(taps, 1);
    // The click is ignored while loading, so the count stays at 1 although the callback is still
    // set.
    button.setLoading(true);
    testing::clickWidget(&button);
    EXPECT_EQ(taps, 1);
    EXPECT_TRUE(button.showsProgress());
    EXPECT_TRUE(button.leading()->isHidden());

    GoogleSignInEntryButton google;
    // Having a callback is not enough here: with both flags false the button stays disabled,
    // though it is highlighted.
    google.setState(false, false, [&] { ++taps; });
    EXPECT_FALSE(google.isEnabled());
    EXPECT_TRUE(google.isHighlighted());
    google.setState(true, true, [&] { ++taps; });
    EXPECT_TRUE(google.showsProgress());
    EXPECT_TRUE(google.leading()->isHidden());
}

TEST_F(AuthControlsTest, GradientButtonFadesWithoutACallbackButNotWhileLoading)
{
    AuthGradientButton button(u"ارسال کد تأیید"_s, u"sms_outlined"_s);
    EXPECT_DOUBLE_EQ(button.effectiveOpacity(), 0.52);
    EXPECT_EQ(button.effectiveBackground(),
              theme.colorScheme.surfaceContainerHighest.value_or(theme.colorScheme.surface));
    // Loading brings back full opacity and the primary colour, but the button still cannot be
    // clicked.
    button.setLoading(true);
    EXPECT_DOUBLE_EQ(button.effectiveOpacity(), 1.0);
    EXPECT_EQ(button.effectiveBackground(), theme.colorScheme.primary);
    EXPECT_TRUE(button.showsProgress());
    EXPECT_FALSE(button.isEnabled());
}

// Whether the chevron at one end of the button's content points left: the glyph drawn first
// from that end, whose middle rows lie left of its top and bottom rows when it points left.
bool chevronPointsLeft(const QImage &image, const QColor &colour, bool atLeftEnd)
{
    // Cuts off the rim of the picture, so that the button's edge is not taken for part of a glyph.
    const QRect inner = image.rect().adjusted(12, 8, -12, -8);
    // Adds up the differences of the three channels, so softened edge pixels still count. For
    // white, a pixel of 230 in each channel differs by 75 and counts; one of 210 differs by 135
    // and does not.
    const auto near = [&](int x, int y) {
        const QColor c = image.pixelColor(x, y);
        return std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green())
                   + std::abs(c.blue() - colour.blue())
               < 120;
    };
    const auto columnHas = [&](int x) {
        for (int y = inner.top(); y <= inner.bottom(); ++y)
            if (near(x, y))
                return true;
        return false;
    };
    const int step = atLeftEnd ? 1 : -1;
    int x = atLeftEnd ? inner.left() : inner.right();
    // Walks inwards from the chosen end to the first column with ink. Only x moves, and
    // inner.top() is there just to give contains() a valid row.
    while (inner.contains(x, inner.top()) && !columnHas(x))
        x += step;
    // The glyph: the columns up to the first empty one.
    int from = x, to = x;
    while (inner.contains(x, inner.top()) && columnHas(x))
        to = x, x += step;
    // A walk from the right meets the columns in falling order, so the two ends are sorted first.
    const int left = std::min(from, to), right = std::max(from, to);
    // Starts with the limits crossed, so the first matching pixel sets both. If none matches, top
    // stays below bottom in the picture and the counting loop does not run.
    int top = inner.bottom(), bottom = inner.top();
    for (int cx = left; cx <= right; ++cx)
        for (int y = inner.top(); y <= inner.bottom(); ++y)
            if (near(cx, y))
                top = std::min(top, y), bottom = std::max(bottom, y);
    // Splits the glyph's height in three. With nine rows, the first three and the last three are
    // edge rows and the three between are the middle. At least one row is taken, even for a very
    // flat glyph.
    const int third = std::max(1, (bottom - top + 1) / 3);
    double edgeSum = 0, middleSum = 0;
    int edgeCount = 0, middleCount = 0;
    for (int cx = left; cx <= right; ++cx)
        for (int y = top; y <= bottom; ++y) {
            if (!near(cx, y))
                continue;
            if (y < top + third || y > bottom - third)
                edgeSum += cx, ++edgeCount;
            else
                middleSum += cx, ++middleCount;
        }
    // Avoids dividing by zero when there is no glyph or it is too flat to judge; the answer is
    // then the same as for pointing right.
    if (!edgeCount || !middleCount)
        return false;
    // Compares average columns. In a left-pointing chevron the tip is in the middle rows, so with
    // a tip near column 10 and arms near 13 the result is true.
    return middleSum / middleCount < edgeSum / edgeCount;
}

TEST_F(AuthControlsTest, GradientButtonChevronPointsTheReadingWay)
{
    for (const Qt::LayoutDirection direction : {Qt::RightToLeft, Qt::LeftToRight}) {
        SCOPED_TRACE(direction == Qt::RightToLeft ? "rtl" : "ltr");
        AuthGradientButton button{u"تأیید و ادامه"_s, u"verified_user_outlined"_s};
        // Without a callback the button is faded, and its glyph would no longer match the colour
        // searched for.
        button.setOnPressed([] {});
        button.setLayoutDirection(direction);
        button.resize(300, 52);
        const QImage image = button.grab().toImage();
        // One flag serves twice: in right-to-left layout the chevron is at the left end and points
        // left, in the other it is at the right end and points right.
        const bool rtl = direction == Qt::RightToLeft;
        EXPECT_EQ(chevronPointsLeft(image, theme.colorScheme.onPrimary, rtl), rtl);
    }
}

// Tests the helper itself on icons painted directly, so that the button test above does not rest
// on an unproved check.
TEST_F(AuthControlsTest, ChevronCheckTellsTheTwoIconsApart)
{
    for (const bool left : {true, false}) {
        QImage image(120, 52, QImage::Format_ARGB32);
        image.fill(theme.colorScheme.primary);
        QPainter painter(&image);
        AppIcons::paint(painter, QRectF(40, 18, 16, 16), left ? u"chevron_left_rounded"_s : u"chevron_right_rounded"_s,
                        theme.colorScheme.onPrimary);
        // The painter has to finish before the picture's pixels are read.
        painter.end();
        EXPECT_EQ(chevronPointsLeft(image, theme.colorScheme.onPrimary, true), left);
    }
}

TEST_F(AuthControlsTest, GoogleMarkRendersFromItsSvg)
{
    GoogleGlyph glyph(34);
    glyph.resize(34, 34);
    const QImage image = glyph.grab().toImage();
    // The blue bar runs right of the centre at mid height.
    const QColor bar = image.pixelColor(26, 17);
    // Loose limits, so that smoothing at the edges of the mark does not matter.
    EXPECT_GT(bar.blue(), 200);
    EXPECT_LT(bar.red(), 120);
    EXPECT_TRUE(GoogleGlyph::svg(34).contains("#EA4335"));
}

// Each control's motion: what changes, the driver that carries it, how long it runs, and the
// value shown before and after.
struct Motion {
    // Not owned: the driver belongs to the control, and the control to the host. Like the pointer
    // held in shown, it is valid only while the host lives.
    AppMotionController *driver = nullptr;
    std::function<double()> shown;
    double before = 0;
    double after = 0;
};

// The change runs twice in a test, with and without reduced motion, so it must build a new control
// each time and must not rely on an earlier one.
struct MotionCase {
    // Becomes the last part of the test's name, so it must be unique and made of letters, digits
    // or underscores.
    const char *name;
    int durationMs;
    // Builds the control in the shown `host` and changes it once.
    std::function<Motion(QWidget *host)> change;
};

// Hands the widget to the host: adding it to the layout makes it the host's child, so it is
// deleted with the host. The host must already have a layout.
template <typename W>
W *placed(QWidget *host, W *widget)
{
    host->layout()->addWidget(widget);
    widget->show();
    return widget;
}

const MotionCase motionCases[] = {
    {"GradientButtonOpacity", 150,
     [](QWidget *host) {
         auto *button = placed(host, new AuthGradientButton(u"ارسال کد تأیید"_s, u"sms_outlined"_s));
         // Setting a callback enables the button, which starts the fade from 0.52 to 1.
         button->setOnPressed([] {});
         return Motion{button->fade()->controller(), [button] { return button->shownOpacity(); }, 0.52, 1.0};
     }},
    {"GradientButtonContentGivesWayToRing", 150,
     [](QWidget *host) {
         auto *button = placed(host, new AuthGradientButton(u"تأیید و ادامه"_s, u"verified_user_outlined"_s));
         button->setOnPressed([] {});
         // Ends the fade that setOnPressed started, so the change to loading is the only motion
         // left.
         button->fade()->controller()->jumpToEnd();
         button->setLoading(true);
         return Motion{button->busy()->controller(), [button] { return button->busy()->value(); }, 0.0, 1.0};
     }},
    {"MethodButtonPressScale", 90,
     [](QWidget *host) {
         auto *button = placed(host, new AuthMethodButton(u"ادامه با شماره موبایل"_s, nullptr));
         button->setOnPressed([] {});
         button->resize(320, 60);
         // A press without a release keeps the button held, so the scale settles at 0.99 and does
         // not return.
         QTest::mousePress(button, Qt::LeftButton, {}, button->rect().center());
         return Motion{button->pressScale()->controller(), [button] { return button->pressScale()->value(); }, 1.0,
                       0.99};
     }},
    {"PasswordEyeCrossFade", 150,
     [](QWidget *host) {
         auto *field = placed(host, new PasswordField(u"رمز عبور"_s));
         field->toggle();
         return Motion{field->iconFade()->controller(), [field] { return field->iconFade()->value(); }, 1.0, 0.0};
     }},
    {"CodeDigitComesIn", 150,
     [](QWidget *host) {
         auto *field = placed(host, new AuthOtpCodeField(6));
         field->setText(u"12"_s);
         // Finishes the entrance of the first two digits, so that only the third, at index 2,
         // comes in afterwards.
         field->digitDriver()->jumpToEnd();
         field->setText(u"123"_s);
         EXPECT_DOUBLE_EQ(field->digitEntrance(1), 1.0) << "a digit already there stays put";
         return Motion{field->digitDriver(), [field] { return field->digitEntrance(2); }, 0.0, 1.0};
     }},
    {"CodeErrorLineGrows", 150,
     [](QWidget *host) {
         auto *field = placed(host, new AuthOtpCodeField(6));
         field->setErrorText(u"کد واردشده صحیح نیست."_s);
         return Motion{field->errorPresence()->controller(), [field] { return field->errorPresence()->presence(); },
                       0.0, 1.0};
     }},
};

class AuthControlMotionTest : public ::testing::TestWithParam<MotionCase> {
protected:
    // Sets every policy switch the animations depend on, so that neither an earlier test nor the
    // application's own state can turn them off.
    void SetUp() override
    {
        AppTheme::apply(buildAppTheme(AppPalette{}, Brightness::light));
        AppMotionPolicy::setFollowApplicationState(false);
        AppMotionPolicy::reportLifecycleState(std::nullopt);
        AppMotionPolicy::setPlatformReduceMotion(false);
        host = std::make_unique<QWidget>();
        // Given a parent, the layout installs itself there, and placed() relies on finding it.
        new QVBoxLayout(host.get());
        host->resize(420, 300);
        host->show();
    }
    void TearDown() override
    {
        // The controls go before the policy changes back. The reset keeps reduced motion, which
        // the test ends with, from reaching later tests.
        host.reset();
        AppMotionPolicy::setPlatformReduceMotion(false);
    }
    std::unique_ptr<QWidget> host;
};

TEST_P(AuthControlMotionTest, RunsForItsDurationAndJumpsUnderReducedMotion)
{
    const MotionCase &c = GetParam();
    const Motion motion = c.change(host.get());
    // Stops the test here, since the steps below mean nothing without a running animation.
    ASSERT_TRUE(motion.driver->isAnimating());
    EXPECT_EQ(motion.driver->animation()->duration(), c.durationMs);
    EXPECT_NEAR(motion.shown(), motion.before, 1e-9);
    // Moves the animation by hand instead of waiting, so no real time is involved: 75 ms for a
    // case of 150, 45 for one of 90.
    motion.driver->animation()->setCurrentTime(c.durationMs / 2);
    const double midway = motion.shown();
    // Half way, the value must differ from both ends, which a plain jump would fail. The exact
    // value is left open, as it depends on the curve.
    EXPECT_GT(std::abs(midway - motion.before), 1e-6);
    EXPECT_GT(std::abs(midway - motion.after), 1e-6);
    motion.driver->animation()->setCurrentTime(c.durationMs);
    EXPECT_NEAR(motion.shown(), motion.after, 1e-9);

    AppMotionPolicy::setPlatformReduceMotion(true);
    // Builds a second control beside the first. With reduced motion it must already be at its end
    // value when the change returns.
    const Motion reduced = c.change(host.get());
    EXPECT_FALSE(reduced.driver->isAnimating());
    EXPECT_NEAR(reduced.shown(), reduced.after, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Controls, AuthControlMotionTest, ::testing::ValuesIn(motionCases),
                         [](const ::testing::TestParamInfo<MotionCase> &info) { return std::string(info.param.name); });

} // namespace
} // namespace vevuvi
