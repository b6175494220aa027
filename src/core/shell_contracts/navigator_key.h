#pragma once

namespace vevuvi {

class Navigator;

// The one global handle on the application's navigator: the frame attaches its navigator
// while mounted; without one there is nowhere to navigate.
class NavigatorKey {
public:
    Navigator *currentNavigator() const noexcept { return _current; }

    void attach(Navigator *navigator) noexcept { _current = navigator; }
    // Detaches `navigator` when it is the current one (a newer frame may have replaced it).
    void detach(const Navigator *navigator) noexcept
    {
        if (_current == navigator)
            _current = nullptr;
    }

private:
    Navigator *_current = nullptr;
};

} // namespace vevuvi
