#pragma once

#include "core/shared/enum_names.h"
#include "core/shared/shared_future.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <any>
#include <chrono>
#include <functional>
#include <optional>

class QEasingCurve;

namespace vevuvi {

class AppMotionController;
class AppMotionEffect;

// How a page comes in: `neutral` only for the page of an unknown route, `contextual` for every
// other page.
enum class AppPageTransitionKind { neutral, contextual };

constexpr auto enumNameTable(AppPageTransitionKind)
{
    return enumNames(u"neutral", u"contextual");
}

// A route's name and arguments.
struct AppRouteSettings {
    QString name;
    std::any arguments;
};

struct AppPageRouteOptions {
    AppPageTransitionKind transitionKind = AppPageTransitionKind::contextual;
    std::optional<AppRouteSettings> settings;
    bool fullscreenDialog = false;
};

// The one page transition of the kit: an opaque page over the one below, which stays alive,
// covered and still. The incoming page fades in and grows to full size about its centre; the
// route completes with the value its page is popped with.
//
// A navigator builds the page with buildPage(), runs startTransition(true) when it comes to the
// top and startTransition(false) when it leaves, and calls complete() when it is popped or
// removed. A route destroyed before that completes with an empty value on the next loop turn.
class AppPageRoute {
public:
    using Builder = std::function<QWidget *(QWidget *context)>;
    using PlainBuilder = std::function<QWidget *()>;

    static constexpr std::chrono::milliseconds forwardDuration{190};
    static constexpr std::chrono::milliseconds reverseDuration{150};

    // The lengths are fixed here: zero when the platform asks to disable animations now.
    explicit AppPageRoute(Builder builder, AppPageRouteOptions options = {});
    explicit AppPageRoute(PlainBuilder builder, AppPageRouteOptions options = {});
    ~AppPageRoute();
    AppPageRoute(const AppPageRoute &) = delete;
    AppPageRoute &operator=(const AppPageRoute &) = delete;

    AppPageTransitionKind transitionKind() const noexcept { return _options.transitionKind; }
    // The route's name and arguments (an empty name and no arguments when none were given).
    const AppRouteSettings &settings() const noexcept { return *_options.settings; }
    bool hasSettings() const noexcept { return _hasSettings; }
    bool fullscreenDialog() const noexcept { return _options.fullscreenDialog; }

    // Makes the page (once; later calls return the same page). `context` is the widget that
    // will hold it.
    QWidget *buildPage(QWidget *context);
    QWidget *page() const noexcept { return _page; }

    std::chrono::milliseconds transitionDuration() const noexcept { return _forward; }
    std::chrono::milliseconds reverseTransitionDuration() const noexcept { return _reverse; }
    std::chrono::milliseconds durationFor(bool forward) const noexcept { return forward ? _forward : _reverse; }
    // The easing of the incoming page: standard (neutral) or emphasized decelerate (contextual)
    // forwards, emphasized accelerate back.
    const QEasingCurve &curveFor(bool forward) const;
    // The size the page grows from: 0.998 (neutral) or 0.996 (contextual).
    double beginScale() const noexcept;

    // Puts the page at `progress` of its way in (0 not there, 1 in place; going back runs from
    // 1 to 0). Without one-shot motion allowed for the page it stays as it is.
    void applyTransition(double progress, bool forward);
    // Runs the page in (forward) or out over its length; `finished` runs at the end, at once
    // when the length is zero. A new run replaces a running one, which does not finish.
    void startTransition(bool forward, std::function<void()> finished = {});
    // The clock of the running transition (null before the first one).
    AppMotionController *transition() const;
    bool isTransitioning() const;
    // Ends a running transition at once (its `finished` runs).
    void finishTransition();

    // The value pushing this route completes with. Only the first completion counts.
    SharedFuture<std::any> result() const { return _result; }
    bool complete(std::any value);
    bool isCompleted() const noexcept { return _result.isCompleted(); }

private:
    AppMotionEffect *effect();

    Builder _builder;
    AppPageRouteOptions _options;
    bool _hasSettings;
    std::chrono::milliseconds _forward;
    std::chrono::milliseconds _reverse;
    QPointer<QWidget> _page;
    QPointer<AppMotionController> _transition;
    std::function<void()> _finished;
    bool _forwardRun = true;
    SharedFuture<std::any> _result;
};

} // namespace vevuvi
