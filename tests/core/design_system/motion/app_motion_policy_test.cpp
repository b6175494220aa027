/*
 * Checks the static policy that decides whether a widget may animate, and compares the easing
 * curves with their mathematical definitions. The policy's answers combine process-wide switches
 * (reduced motion, the application's lifecycle state) with facts about the widget itself: whether
 * it is shown, whether an ancestor has animations disabled and how wide its window is. The
 * switches are static, so within a test each one keeps its last value until it is set again. The
 * curve tests need no widget and use no fixture.
 */
#include "core/design_system/motion/app_motion_curves.h"
#include "core/design_system/motion/app_motion_policy.h"

#include "motion_fixture.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace vevuvi {
namespace {

using namespace std::chrono_literals;
using testing::MotionTest;
using namespace Qt::StringLiterals;

class AppMotionPolicyTest : public MotionTest {};

TEST_F(AppMotionPolicyTest, ReduceMotion_GivesZeroForEveryLength)
{
    auto *label = place(new QLabel(u"x"_s));
    for (auto length : {1ms, 150ms, 190ms, 260ms, 330ms, 10000ms}) {
        // The previous round left reduced motion on, so it has to be switched off before the
        // unreduced length can be checked.
        AppMotionPolicy::setPlatformReduceMotion(false);
        EXPECT_EQ(AppMotionPolicy::effectiveDuration(label, length), length);
        AppMotionPolicy::setPlatformReduceMotion(true);
        EXPECT_EQ(AppMotionPolicy::effectiveDuration(label, length), 0ms) << length.count();
        EXPECT_FALSE(AppMotionPolicy::allowOneShot(label));
        EXPECT_TRUE(AppMotionPolicy::reduceMotion(label));
    }
}

TEST_F(AppMotionPolicyTest, SubtreeSwitch_ReducesOnlyBelowItsRoot)
{
    // The label sits under the widget that gets the switch, while the sibling is placed
    // separately. This tells a switch for a subtree from one that affects the whole window.
    auto *inner = new QWidget;
    auto *label = new QLabel(u"x"_s, inner);
    place(inner);
    auto *sibling = place(new QLabel(u"y"_s));
    AppMotionPolicy::setAnimationsDisabled(inner, true);
    EXPECT_TRUE(AppMotionPolicy::reduceMotion(label));
    EXPECT_EQ(AppMotionPolicy::effectiveDuration(label, 260ms), 0ms);
    EXPECT_FALSE(AppMotionPolicy::reduceMotion(sibling));
    EXPECT_EQ(AppMotionPolicy::effectiveDuration(sibling, 260ms), 260ms);
}

TEST_F(AppMotionPolicyTest, Lifecycle_OnlyActiveOrUnreportedIsInteractive)
{
    auto *label = place(new QLabel(u"x"_s));
    // Has to come before the first report, because from then on the policy answers from the
    // reported state.
    EXPECT_TRUE(AppMotionPolicy::appIsInteractive()) << "nothing reported yet";
    for (Qt::ApplicationState state : {Qt::ApplicationInactive, Qt::ApplicationHidden, Qt::ApplicationSuspended}) {
        AppMotionPolicy::reportLifecycleState(state);
        EXPECT_FALSE(AppMotionPolicy::appIsInteractive());
        EXPECT_FALSE(AppMotionPolicy::isVisible(label));
        EXPECT_EQ(AppMotionPolicy::effectiveDuration(label, 190ms), 0ms);
    }
    AppMotionPolicy::reportLifecycleState(Qt::ApplicationActive);
    EXPECT_TRUE(AppMotionPolicy::isVisible(label));
}

TEST_F(AppMotionPolicyTest, HiddenWidget_IsNotVisibleAndGetsNoMotion)
{
    auto *label = place(new QLabel(u"x"_s));
    label->hide();
    EXPECT_FALSE(AppMotionPolicy::isVisible(label));
    EXPECT_FALSE(AppMotionPolicy::allowOneShot(label));
    label->show();
    EXPECT_TRUE(AppMotionPolicy::allowOneShot(label));
}

TEST_F(AppMotionPolicyTest, ContinuousDecoration_OffOnCompactWindows)
{
    auto *label = place(new QLabel(u"x"_s));
    // The limit lies between 599 and 600 pixels of width. One-shot motion stays allowed on the
    // narrow side, so the two questions must not share one answer.
    host->resize(599, 600);
    EXPECT_TRUE(AppMotionPolicy::allowOneShot(label));
    EXPECT_FALSE(AppMotionPolicy::allowContinuousDecoration(label));
    host->resize(600, 600);
    EXPECT_TRUE(AppMotionPolicy::allowContinuousDecoration(label));
}

TEST_F(AppMotionPolicyTest, Switches_TellTheNotifier)
{
    int changes = 0;
    QObject::connect(AppMotionPolicy::notifier(), &AppMotionPolicyNotifier::changed, host.get(), [&] { ++changes; });
    AppMotionPolicy::setPlatformReduceMotion(true);
    // Setting the value it already has must stay silent, so three calls give two notifications.
    AppMotionPolicy::setPlatformReduceMotion(true);
    AppMotionPolicy::reportLifecycleState(Qt::ApplicationInactive);
    EXPECT_EQ(changes, 2);
}

// The curves are the named cubic Béziers, overshoot included.
TEST(AppMotionCurves, MatchTheirBeziers)
{
    // Finds the curve's y for a given x by bisection. A cubic Bézier gives x and y as functions of
    // t, and x grows with t while both control x values lie in 0 to 1, so halving the range of t
    // closes in on the right one. For the standard curve t = 0.5 gives x = 0.2 and y = 0.5, so
    // bezierY returns 0.5 for x = 0.2.
    const auto bezierY = [](double x1, double y1, double x2, double y2, double x) {
        double lo = 0, hi = 1;
        // Eighty halvings narrow t down to the limits of a double, so the 1e-3 tolerance below is
        // left entirely to the curve under test.
        for (int i = 0; i < 80; ++i) {
            const double t = (lo + hi) / 2;
            const double bx = 3 * (1 - t) * (1 - t) * t * x1 + 3 * (1 - t) * t * t * x2 + t * t * t;
            (bx < x ? lo : hi) = t;
        }
        const double t = (lo + hi) / 2;
        return 3 * (1 - t) * (1 - t) * t * y1 + 3 * (1 - t) * t * t * y2 + t * t * t;
    };
    struct Case {
        const QEasingCurve *curve;
        double x1, y1, x2, y2;
    };
    const Case cases[] = {
        {&AppMotionCurves::standard(), 0.2, 0.0, 0.0, 1.0},
        {&AppMotionCurves::emphasizedDecelerate(), 0.05, 0.7, 0.1, 1.0},
        {&AppMotionCurves::emphasizedAccelerate(), 0.3, 0.0, 0.8, 0.15},
        {&AppMotionCurves::easeOutCubic(), 0.215, 0.61, 0.355, 1.0},
        {&AppMotionCurves::easeOutBack(), 0.175, 0.885, 0.32, 1.275},
    };
    for (const Case &c : cases) {
        for (double x = 0.05; x < 1.0; x += 0.1)
            EXPECT_NEAR(c.curve->valueForProgress(x), bezierY(c.x1, c.y1, c.x2, c.y2, x), 1e-3) << c.x1 << " at " << x;
    }
    // The second control point's y of 1.275 lifts the curve above 1 before it ends. This check
    // fails if the output is clamped to 1.
    EXPECT_GT(AppMotionCurves::easeOutBack().valueForProgress(0.6), 1.05);
}

TEST(AppMotionCurves, Spring_OvershootsAndSettles)
{
    const QEasingCurve &spring = AppMotionCurves::spring();
    EXPECT_DOUBLE_EQ(spring.valueForProgress(0.0), 0.0);
    double peak = 0;
    for (double x = 0; x <= 1.0; x += 0.01)
        peak = std::max(peak, spring.valueForProgress(x));
    EXPECT_GT(peak, 1.0);
    EXPECT_LT(peak, 1.05);
    // The value just before the end has to be close to 1, otherwise the exact 1.0 at the end would
    // show as a jump.
    EXPECT_NEAR(spring.valueForProgress(0.999), 1.0, 2e-3);
    EXPECT_DOUBLE_EQ(spring.valueForProgress(1.0), 1.0);
}

} // namespace
} // namespace vevuvi
