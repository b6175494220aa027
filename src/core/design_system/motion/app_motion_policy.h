#pragma once

#include <QObject>

#include <chrono>
#include <optional>

class QWidget;

namespace vevuvi {

// Tells motion components that one of the policy's inputs changed (the reduce-motion
// switches or the application's lifecycle state), so that they re-check and, when
// they may no longer move, jump to their end.
class AppMotionPolicyNotifier : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

Q_SIGNALS:
    void changed();
};

// Asks whether an animation may run. Stateless apart from the process-wide switches
// below; every operation is a handful of flag reads.
class AppMotionPolicy {
public:
    AppMotionPolicy() = delete;

    // True when the platform asks to disable animations, or when the context or one of
    // its ancestors has animations disabled (setAnimationsDisabled).
    static bool reduceMotion(const QWidget *context = nullptr);
    // True before the first lifecycle report and while the application is active.
    static bool appIsInteractive();
    // appIsInteractive() and the context is shown (a widget kept in a hidden tab or page
    // is not). A null context counts as shown.
    static bool isVisible(const QWidget *context);
    // One-shot motion: a transition that ends by itself (a page change, a reveal, a morph).
    static bool allowOneShot(const QWidget *context);
    // A looping animation: one-shot motion allowed and the context's window not compact.
    static bool allowContinuousDecoration(const QWidget *context);
    // `duration` when one-shot motion is allowed, else zero.
    static std::chrono::milliseconds effectiveDuration(const QWidget *context, std::chrono::milliseconds duration);

    // The platform's "disable animations" accessibility setting; the application sets it
    // from the desktop or its own settings, tests switch it directly.
    static void setPlatformReduceMotion(bool reduce);
    static bool platformReduceMotion();
    // Disables animations below `subtreeRoot` (the view tree's own setting).
    static void setAnimationsDisabled(QWidget *subtreeRoot, bool disabled);

    // The last lifecycle state reported, none before the first report.
    static std::optional<Qt::ApplicationState> lifecycleState();
    // Records a lifecycle state (none forgets the reports). The application's own state
    // changes are reported automatically while followApplicationState is on (the default).
    static void reportLifecycleState(std::optional<Qt::ApplicationState> state);
    static void setFollowApplicationState(bool follow);

    // Emits changed() whenever a switch or the lifecycle state above changes.
    static AppMotionPolicyNotifier *notifier();
};

} // namespace vevuvi
