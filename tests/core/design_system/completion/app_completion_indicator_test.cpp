/*
 * Checks the frames an AppCompletionIndicator shows while it is completed or uncompleted. Two
 * controllers start at each flip: one moves the progress over 190 ms, the other a scale pulse over
 * 260 ms, and frame() combines their current values into what is drawn. The tests move both
 * controllers to a chosen time and read the frame, so nothing depends on the clock. The stroke
 * width, the pulse scale and the check mark path are static functions, tested without an indicator
 * on screen.
 */
#include "core/design_system/completion/app_completion_indicator.h"
#include "core/design_system/motion/app_motion_curves.h"

#include "../motion/motion_fixture.h"

#include <QAccessible>
#include <QVariantAnimation>

#include <gtest/gtest.h>

namespace vevuvi {
namespace {

using testing::MotionTest;

class AppCompletionIndicatorTest : public MotionTest {
protected:
    AppCompletionIndicator *indicator(bool completed, double size = 24)
    {
        return place(new AppCompletionIndicator(completed, {.size = size}));
    }

    // Both drivers at `ms` since the flip.
    static void advance(AppCompletionIndicator *ind, int ms)
    {
        at(ind->progressController(), ms);
        at(ind->pulseController(), ms);
    }
};

TEST_F(AppCompletionIndicatorTest, Completing_FramesAt0_88_190_260ms)
{
    AppCompletionIndicator *ind = indicator(false);
    ind->setCompleted(true);
    const QEasingCurve &decel = AppMotionCurves::emphasizedDecelerate();

    AppCompletionIndicator::Frame f = ind->frame();
    EXPECT_DOUBLE_EQ(f.progress, 0.0);
    EXPECT_DOUBLE_EQ(f.scale, 1.0);
    EXPECT_TRUE(f.glow);
    EXPECT_NEAR(f.glowOpacity, 0.14, 1e-9);
    EXPECT_NEAR(f.glowSpread, 2.0, 1e-9);
    EXPECT_NEAR(f.glowBlur, 10.0, 1e-9);

    // The pulse is at 88 / 260, about 0.34, which is its lowest point. The glow fades evenly over
    // the same run, so about 0.093 of its 0.14 is left.
    advance(ind, 88);
    f = ind->frame();
    EXPECT_NEAR(f.progress, decel.valueForProgress(88.0 / 190.0), 1e-6);
    EXPECT_NEAR(f.scale, 0.91, 0.001) << "the dip";
    EXPECT_NEAR(f.glowOpacity, 0.14 * (1 - 88.0 / 260.0), 1e-6);

    // Progress is complete here, but the pulse is only at 190 / 260, about 0.73, so the circle is
    // still larger than normal and the glow still shows.
    advance(ind, 190);
    f = ind->frame();
    EXPECT_DOUBLE_EQ(f.progress, 1.0);
    EXPECT_DOUBLE_EQ(f.checkProgress, 1.0);
    EXPECT_GT(f.scale, 1.0) << "the overshoot";
    EXPECT_TRUE(f.glow);

    advance(ind, 260);
    f = ind->frame();
    EXPECT_DOUBLE_EQ(f.scale, 1.0);
    EXPECT_FALSE(f.glow);
    EXPECT_DOUBLE_EQ(f.pulse, 1.0);
}

TEST_F(AppCompletionIndicatorTest, PulseScale_DipsOvershootsSettles)
{
    EXPECT_DOUBLE_EQ(AppCompletionIndicator::pulseScaleFor(0.0), 1.0);
    EXPECT_NEAR(AppCompletionIndicator::pulseScaleFor(0.34), 0.91, 1e-9);
    // Looks for the peak between the dip and the end, since only its being above 1 matters and not
    // where it falls.
    double peak = 0;
    for (double u = 0.35; u < 1.0; u += 0.01)
        peak = std::max(peak, AppCompletionIndicator::pulseScaleFor(u));
    EXPECT_GT(peak, 1.0);
    // Just before the end the scale must already be close to 1, or the last frame would jump.
    EXPECT_NEAR(AppCompletionIndicator::pulseScaleFor(0.9999), 1.0, 1e-3);
    EXPECT_DOUBLE_EQ(AppCompletionIndicator::pulseScaleFor(1.0), 1.0);
}

TEST_F(AppCompletionIndicatorTest, Uncompleting_RecedesWithAccelerateAndNoGlow)
{
    AppCompletionIndicator *ind = indicator(true);
    EXPECT_DOUBLE_EQ(ind->frame().progress, 1.0) << "the first build is complete at once";
    ind->setCompleted(false);
    const QEasingCurve &accel = AppMotionCurves::emphasizedAccelerate();
    for (int ms : {0, 50, 88, 150, 190, 260}) {
        advance(ind, ms);
        const AppCompletionIndicator::Frame f = ind->frame();
        EXPECT_FALSE(f.glow) << ms;
        EXPECT_DOUBLE_EQ(f.glowOpacity, 0.0);
        // The curve is compared only inside the run; the finished value is checked after the loop.
        if (ms > 0 && ms < 190) {
            EXPECT_NEAR(f.progress, accel.valueForProgress(1.0 - ms / 190.0), 1e-6) << ms;
        }
    }
    EXPECT_DOUBLE_EQ(ind->frame().progress, 0.0);
    // Two flips with no time between them: the second restarts the pulse, so 88 ms later the dip
    // is there again.
    ind->setCompleted(true);
    ind->setCompleted(false);
    advance(ind, 88);
    EXPECT_NEAR(ind->frame().scale, 0.91, 0.001) << "the circle pulses both ways";
}

TEST_F(AppCompletionIndicatorTest, ReducedMotion_NewStateInTheSameFrame)
{
    AppMotionPolicy::setPlatformReduceMotion(true);
    AppCompletionIndicator *ind = indicator(false);
    // The frame is read with no time passed, so the new state has to be in place when the setter
    // returns.
    ind->setCompleted(true);
    const AppCompletionIndicator::Frame f = ind->frame();
    EXPECT_DOUBLE_EQ(f.progress, 1.0);
    EXPECT_DOUBLE_EQ(f.scale, 1.0);
    EXPECT_FALSE(f.glow);
    EXPECT_FALSE(ind->progressController()->isAnimating());
    EXPECT_FALSE(ind->pulseController()->isAnimating());
}

TEST_F(AppCompletionIndicatorTest, FlippingTwice_ReversesFromTheShownValueAndRestartsPulse)
{
    AppCompletionIndicator *ind = indicator(false);
    ind->setCompleted(true);
    advance(ind, 95);
    // The controller's value is linear, 95 of 190 ms being 0.5; the easing is applied only in the
    // frame.
    EXPECT_NEAR(ind->progressController()->value(), 0.5, 1e-6);
    ind->setCompleted(false);
    EXPECT_NEAR(ind->progressController()->value(), 0.5, 1e-6);
    // Going back covers just the distance already travelled, 0.5 of 190 ms, so the speed stays the
    // same.
    EXPECT_EQ(ind->progressController()->animation()->duration(), 95) << "half the way back";
    EXPECT_DOUBLE_EQ(ind->pulseController()->value(), 0.0);
    advance(ind, 95);
    EXPECT_DOUBLE_EQ(ind->progressController()->value(), 0.0);
}

TEST_F(AppCompletionIndicatorTest, Background_JumpsToTheEnd)
{
    AppCompletionIndicator *ind = indicator(false);
    ind->setCompleted(true);
    // At 40 ms both runs are still under way, so it is the lifecycle change that finishes them.
    advance(ind, 40);
    AppMotionPolicy::reportLifecycleState(Qt::ApplicationInactive);
    EXPECT_DOUBLE_EQ(ind->frame().progress, 1.0);
    EXPECT_DOUBLE_EQ(ind->frame().pulse, 1.0);
    EXPECT_FALSE(ind->frame().glow);
}

// The width is 0.095 of the size, held between 1.7 and 2.6. Size 24 gives 2.28, while 31 would
// give 2.945 and is cut to 2.6, and 10 would give 0.95 and is raised to 1.7.
TEST(AppCompletionIndicatorStroke, WidthPerSize)
{
    const std::pair<double, double> cases[] = {{21, 1.995}, {24, 2.28},     {31, 2.6}, {27.4, 2.6},
                                               {27, 2.565}, {17.9, 1.7005}, {17, 1.7}, {10, 1.7}};
    for (auto [size, width] : cases)
        EXPECT_NEAR(AppCompletionIndicator::strokeWidthFor(size), width, 1e-3) << size;
}

TEST(AppCompletionIndicatorCheck, DrawsTheShortArmFirst)
{
    const QSizeF box(100, 100);
    EXPECT_TRUE(AppCompletionIndicator::checkMarkPath(box, 0.0).isEmpty());
    EXPECT_TRUE(AppCompletionIndicator::checkMarkPath(box, -0.5).isEmpty());
    // In a box of 100 the mark goes from (27, 52) to (44, 68) and on to (75, 34). Progress is
    // measured along the total length of both arms, about 23.3 + 46.0.
    const double first = std::hypot(17.0, 16.0);
    const double second = std::hypot(31.0, 34.0);
    // Half of the first arm's share of the length, about 0.17, so the path is one line ending
    // midway along that arm, at (35.5, 60).
    const QPainterPath part = AppCompletionIndicator::checkMarkPath(box, first / (first + second) / 2.0);
    EXPECT_EQ(part.elementCount(), 2);
    EXPECT_NEAR(part.currentPosition().x(), 27 + 17 / 2.0, 1e-6);
    EXPECT_NEAR(part.currentPosition().y(), 52 + 8.0, 1e-6);
    const QPainterPath full = AppCompletionIndicator::checkMarkPath(box, 1.0);
    EXPECT_EQ(full.elementCount(), 3);
    EXPECT_EQ(full.currentPosition(), QPointF(75, 34));
    EXPECT_NEAR(full.length(), first + second, 1e-6);
}

TEST_F(AppCompletionIndicatorTest, Accessibility_CheckedState)
{
    AppCompletionIndicator *ind = indicator(false);
    // Fetched once before the flip, so the later check proves that the state is read live from the
    // indicator.
    QAccessibleInterface *a = QAccessible::queryAccessibleInterface(ind);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->role(), QAccessible::CheckBox);
    EXPECT_FALSE(a->state().checked);
    ind->setCompleted(true);
    EXPECT_TRUE(a->state().checked);
    // It reports itself as a check box but offers no action, because it only displays a state and
    // cannot be toggled through accessibility.
    EXPECT_TRUE(a->actionInterface() == nullptr || a->actionInterface()->actionNames().isEmpty());
}

} // namespace
} // namespace vevuvi
