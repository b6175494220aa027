#pragma once

#include "core/shared/broadcast.h"
#include "core/shared/enum_names.h"

#include <functional>
#include <optional>

namespace vevuvi {

// Where the application's window stands.
enum class AppLifecycleState {
    detached,
    resumed,
    inactive,
    hidden,
    paused,
};

constexpr auto enumNameTable(AppLifecycleState)
{
    return enumNames(u"detached", u"resumed", u"inactive", u"hidden", u"paused");
}

// True for every state that takes the window out of the foreground.
constexpr bool isBackgroundState(AppLifecycleState state)
{
    return state != AppLifecycleState::resumed;
}

// The window's lifecycle as the shell sees it: the current state (none before the window has
// reported one) and every change.
class WindowLifecycle {
public:
    virtual ~WindowLifecycle();

    virtual std::optional<AppLifecycleState> currentState() const = 0;
    // Each new state, after it became current.
    virtual Broadcast<AppLifecycleState> &changes() = 0;
    // Calls onChange with each new state.
    [[nodiscard]] Subscription observe(std::function<void(AppLifecycleState)> onChange)
    {
        return changes().listen(std::move(onChange));
    }
};

} // namespace vevuvi
