/*
 * Holds a window state that setState() replaces and then broadcasts to the listeners of changes().
 */
#pragma once

#include "core/shared/window_lifecycle.h"

namespace vevuvi::testing {

// A window lifecycle the test moves; changes are delivered synchronously.
class FakeWindowLifecycle final : public WindowLifecycle {
public:
    // Without an argument, currentState() is empty until the first setState().
    explicit FakeWindowLifecycle(std::optional<AppLifecycleState> state = std::nullopt) : _state(state) {}

    void setState(AppLifecycleState state)
    {
        // Stored before the broadcast, so a listener reading currentState() gets the new state.
        _state = state;
        _changes.add(state);
    }

    std::optional<AppLifecycleState> currentState() const override { return _state; }
    Broadcast<AppLifecycleState> &changes() override { return _changes; }
    bool hasListener() const { return _changes.hasListener(); }

private:
    std::optional<AppLifecycleState> _state;
    Broadcast<AppLifecycleState> _changes{BroadcastDelivery::sync};
};

} // namespace vevuvi::testing
