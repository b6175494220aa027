#pragma once

#include "core/shared/timer_source.h"

#include <memory>
#include <optional>

namespace vevuvi::testing {

struct FakeTimerState;

// Timers on a fake clock that moves only in advance(). Time starts at zero.
class FakeTimerSource final : public TimerSource {
public:
    FakeTimerSource();
    ~FakeTimerSource() override;
    FakeTimerSource(const FakeTimerSource &) = delete;
    FakeTimerSource &operator=(const FakeTimerSource &) = delete;

    std::unique_ptr<Timer> startOneShot(Duration delay, std::function<void()> callback) override;
    std::unique_ptr<Timer> startPeriodic(Duration interval, std::function<void()> callback) override;

    // Moves the clock forward by `duration`, firing each timer that falls due on the
    // way at its due time, earliest first (timers due together in the order they were
    // started or last re-armed), including timers that callbacks start meanwhile.
    // A periodic timer fires once for every interval that passes. A callback that
    // throws is reported like a Qt timer's. Throws ArgumentError for a negative
    // duration and StateError when called from inside a callback.
    void advance(Duration duration);

    // Time since construction on the fake clock.
    Duration now() const;
    int activeTimerCount() const;
    // Timers started since construction (one-shot and periodic), active or not.
    quint64 startedCount() const;
    // How long until the next active timer is due, if any.
    std::optional<Duration> nextDueIn() const;

private:
    std::shared_ptr<FakeTimerState> _state;
};

} // namespace vevuvi::testing
