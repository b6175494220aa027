#pragma once

#include <optional>
#include <utility>

namespace vevuvi {

// A field of a change: kept when not named, replaced when given a value, cleared when
// given std::nullopt. `Clearable<T> f;` keeps, `f = value` sets, `f = std::nullopt` clears.
template <typename T>
class Clearable {
public:
    Clearable() = default;
    Clearable(T value) : _state(State::set), _value(std::move(value)) {}
    Clearable(std::nullopt_t) : _state(State::cleared) {}
    // An optional given as such sets or clears.
    Clearable(std::optional<T> value) : _state(value ? State::set : State::cleared), _value(std::move(value)) {}

    static Clearable keep() { return {}; }
    static Clearable clear() { return Clearable(std::nullopt); }

    bool isKept() const noexcept { return _state == State::kept; }
    bool isSet() const noexcept { return _state == State::set; }
    bool isCleared() const noexcept { return _state == State::cleared; }

    // The field's new value: the current one when kept.
    std::optional<T> applyTo(const std::optional<T> &current) const
    {
        switch (_state) {
        case State::kept:
            return current;
        case State::set:
            return _value;
        case State::cleared:
            break;
        }
        return std::nullopt;
    }

private:
    enum class State { kept, set, cleared };
    State _state = State::kept;
    std::optional<T> _value;
};

} // namespace vevuvi
