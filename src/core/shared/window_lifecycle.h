#pragma once

#include "core/shared/broadcast.h"
#include "core/shared/enum_names.h"

#include <functional>
#include <optional>

namespace vevuvi {

// Where the application's window stands: in the foreground (resumed), visible without focus
// (inactive), minimised (hidden), suspended (paused) or detached while the program ends.
enum class AppLifecycleState { resumed, inactive, hidden, paused, detached };

constexpr auto enumNameTable(AppLifecycleState)
{
    return enumNames(u"resumed", u"inactive", u"hidden", u"paused", u"detached");
}

// True for every state that takes the window out of the foreground.
constexpr bool isBackgroundState(AppLifecycleState state)
{
    return state != AppLifecycleState::resumed;
}

// The window lifecycle of the platform: the current state (none before the window is known)
// and its changes, delivered on the application thread.
class WindowLifecycle {
public:
    virtual ~WindowLifecycle() = default;

    virtual std::optional<AppLifecycleState> currentState() const = 0;
    [[nodiscard]] virtual Subscription observe(std::function<void(AppLifecycleState)> onChange) = 0;
};

} // namespace vevuvi
