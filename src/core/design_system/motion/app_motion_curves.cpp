/*
 * Supplies shared easing curves, each built on the first call and returned by reference from then
 * on. Most are Bézier splines made by cubic(); the spring is a custom function that evaluates the
 * closed solution of the motion over springSettle.
 */
#include "core/design_system/motion/app_motion_curves.h"

#include <QPointF>

#include <cmath>

namespace vevuvi {

namespace {

// Under-damped spring x'' = -k (x - 1) - c x' with m = 1, k = 520, c = 36, x(0) = 0, x'(0) = 0:
// decay c / 2 = 18 and damped frequency sqrt(520 - 18²) = 14.
qreal springProgress(qreal progress)
{
    // The formula only comes close to 1 at the end; this makes the last value exact.
    if (progress >= 1.0)
        return 1.0;
    constexpr double decay = 18.0;
    constexpr double frequency = 14.0;
    // Progress becomes seconds: 0.5 is 0.2 s. The peak lies at pi / 14 = 0.224 s, progress 0.56,
    // with a value of about 1.018. A run of another length plays the same shape, stretched.
    const double t = progress * (double(AppMotionCurves::springSettle.count()) / 1000.0);
    return 1.0 - std::exp(-decay * t) * (std::cos(frequency * t) + decay / frequency * std::sin(frequency * t));
}

} // namespace

QEasingCurve AppMotionCurves::cubic(double x1, double y1, double x2, double y2)
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    // The spline starts at (0, 0) implicitly, and its last point must be (1, 1) to form a complete
    // easing.
    curve.addCubicBezierSegment(QPointF(x1, y1), QPointF(x2, y2), QPointF(1.0, 1.0));
    return curve;
}

const QEasingCurve &AppMotionCurves::linear()
{
    static const QEasingCurve curve = QEasingCurve(QEasingCurve::Linear);
    return curve;
}

const QEasingCurve &AppMotionCurves::standard()
{
    static const QEasingCurve curve = cubic(0.2, 0.0, 0.0, 1.0);
    return curve;
}

const QEasingCurve &AppMotionCurves::emphasizedDecelerate()
{
    static const QEasingCurve curve = cubic(0.05, 0.7, 0.1, 1.0);
    return curve;
}

const QEasingCurve &AppMotionCurves::emphasizedAccelerate()
{
    static const QEasingCurve curve = cubic(0.3, 0.0, 0.8, 0.15);
    return curve;
}

const QEasingCurve &AppMotionCurves::easeOutCubic()
{
    static const QEasingCurve curve = cubic(0.215, 0.61, 0.355, 1.0);
    return curve;
}

const QEasingCurve &AppMotionCurves::easeOutBack()
{
    static const QEasingCurve curve = cubic(0.175, 0.885, 0.32, 1.275);
    return curve;
}

const QEasingCurve &AppMotionCurves::spring()
{
    static const QEasingCurve curve = [] {
        QEasingCurve c;
        // Qt takes a plain function pointer here, so the spring's constants cannot be passed in
        // through a capture.
        c.setCustomType(&springProgress);
        return c;
    }();
    return curve;
}

} // namespace vevuvi
