/*
 * Decides whether motion may run from process-wide switches, a property on widgets and the
 * application's last reported state. These inputs, apart from the property, live in one static
 * record, and setters that change a motion switch or the reported state announce it through the
 * shared notifier. Tracking of the application is set up lazily by ensureTracking(), so the class
 * can be used before a QGuiApplication exists.
 */
#include "core/design_system/motion/app_motion_policy.h"

#include "core/design_system/layout/app_breakpoints.h"

#include <QGuiApplication>
#include <QPointer>
#include <QVariant>
#include <QWidget>

namespace vevuvi {

using namespace std::chrono_literals;

namespace {

constexpr const char *animationsDisabledProperty = "vevuviAnimationsDisabled";

struct PolicyState {
    bool platformReduceMotion = false;
    bool followApplicationState = true;
    // Empty until the first report, which counts as interactive.
    std::optional<Qt::ApplicationState> lifecycle;
    // Becomes null when the application deletes the notifier, after which notifier() makes a new
    // one.
    QPointer<AppMotionPolicyNotifier> notifier;
    QMetaObject::Connection applicationConnection;
};

PolicyState &state()
{
    static PolicyState instance;
    return instance;
}

void notifyChanged()
{
    if (state().notifier)
        Q_EMIT state().notifier->changed();
}

// Connects to the application's state changes once an application exists.
void ensureTracking()
{
    PolicyState &s = state();
    if (!s.followApplicationState || s.applicationConnection || !qGuiApp)
        return;
    // The application's current state is not read here, so lifecycle stays as it is until the next
    // change arrives.
    s.applicationConnection =
        QObject::connect(qGuiApp, &QGuiApplication::applicationStateChanged, qGuiApp, [](Qt::ApplicationState next) {
            if (state().followApplicationState)
                AppMotionPolicy::reportLifecycleState(next);
        });
}

} // namespace

bool AppMotionPolicy::reduceMotion(const QWidget *context)
{
    if (state().platformReduceMotion)
        return true;
    // One disabled ancestor is enough; a false set on a child does not bring motion back below it.
    for (const QWidget *w = context; w; w = w->parentWidget()) {
        if (w->property(animationsDisabledProperty).toBool())
            return true;
    }
    return false;
}

bool AppMotionPolicy::appIsInteractive()
{
    ensureTracking();
    const std::optional<Qt::ApplicationState> lifecycle = state().lifecycle;
    // ApplicationInactive counts as not interactive too, so motion is held back while another
    // application has the focus.
    return !lifecycle || *lifecycle == Qt::ApplicationActive;
}

bool AppMotionPolicy::isVisible(const QWidget *context)
{
    return appIsInteractive() && (!context || context->isVisible());
}

bool AppMotionPolicy::allowOneShot(const QWidget *context)
{
    if (reduceMotion(context))
        return false;
    return isVisible(context);
}

bool AppMotionPolicy::allowContinuousDecoration(const QWidget *context)
{
    return allowOneShot(context) && !AppBreakpoints::isCompact(context);
}

std::chrono::milliseconds AppMotionPolicy::effectiveDuration(const QWidget *context, std::chrono::milliseconds duration)
{
    // A zero length means jumping straight to the end, which is how setPresent(), enter() and
    // leave() treat it.
    return allowOneShot(context) ? duration : 0ms;
}

void AppMotionPolicy::setPlatformReduceMotion(bool reduce)
{
    if (state().platformReduceMotion == reduce)
        return;
    state().platformReduceMotion = reduce;
    notifyChanged();
}

bool AppMotionPolicy::platformReduceMotion()
{
    return state().platformReduceMotion;
}

void AppMotionPolicy::setAnimationsDisabled(QWidget *subtreeRoot, bool disabled)
{
    // An unset property reads as false, so enabling a widget that was not disabled writes nothing
    // and sends no signal.
    if (!subtreeRoot || subtreeRoot->property(animationsDisabledProperty).toBool() == disabled)
        return;
    subtreeRoot->setProperty(animationsDisabledProperty, disabled);
    notifyChanged();
}

std::optional<Qt::ApplicationState> AppMotionPolicy::lifecycleState()
{
    return state().lifecycle;
}

void AppMotionPolicy::reportLifecycleState(std::optional<Qt::ApplicationState> lifecycle)
{
    if (state().lifecycle == lifecycle)
        return;
    state().lifecycle = lifecycle;
    notifyChanged();
}

void AppMotionPolicy::setFollowApplicationState(bool follow)
{
    PolicyState &s = state();
    s.followApplicationState = follow;
    // The last recorded state stays in force after following is switched off, until
    // reportLifecycleState() replaces or clears it.
    if (!follow && s.applicationConnection) {
        QObject::disconnect(s.applicationConnection);
        s.applicationConnection = {};
    }
    ensureTracking();
}

AppMotionPolicyNotifier *AppMotionPolicy::notifier()
{
    ensureTracking();
    PolicyState &s = state();
    if (!s.notifier) {
        // Owned by the application when there is one, so it goes with it.
        s.notifier = new AppMotionPolicyNotifier(qGuiApp);
    }
    return s.notifier;
}

} // namespace vevuvi
