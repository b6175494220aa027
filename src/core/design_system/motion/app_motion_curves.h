#pragma once

#include <QEasingCurve>

#include <chrono>

namespace vevuvi {

// The kit's lengths of motion. Every one of them goes through
// AppMotionPolicy::effectiveDuration before it is used.
struct AppMotionDurations {
    // "Short": cross-fades of content, hover and focus changes.
    static constexpr std::chrono::milliseconds quick{150};
    // Selection and completion changes.
    static constexpr std::chrono::milliseconds selection{190};
    // Value changes, presence, size changes, state switches.
    static constexpr std::chrono::milliseconds standard{260};
};

// The kit's easings as cubic Bézier curves from (0, 0) to (1, 1), built once.
struct AppMotionCurves {
    static const QEasingCurve &linear();
    // Material 3 standard easing (0.2, 0.0, 0.0, 1.0).
    static const QEasingCurve &standard();
    // What enters: (0.05, 0.7, 0.1, 1.0).
    static const QEasingCurve &emphasizedDecelerate();
    // What leaves: (0.3, 0.0, 0.8, 0.15).
    static const QEasingCurve &emphasizedAccelerate();
    // (0.215, 0.61, 0.355, 1.0).
    static const QEasingCurve &easeOutCubic();
    // (0.175, 0.885, 0.32, 1.275); overshoots 1 before it settles.
    static const QEasingCurve &easeOutBack();
    // A cubic Bézier through the two control points.
    static QEasingCurve cubic(double x1, double y1, double x2, double y2);

    // The press and hover spring (mass 1, stiffness 520, damping 36, starting at rest),
    // normalised: 0 at the start, 1 once settled, overshooting a little on the way.
    static const QEasingCurve &spring();
    // How long the spring takes to settle within a thousandth of its travel.
    static constexpr std::chrono::milliseconds springSettle{400};
};

} // namespace vevuvi
