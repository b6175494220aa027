#pragma once

#include "core/datetime/date_time.h"

#include <chrono>
#include <coroutine>
#include <functional>
#include <memory>

namespace vevuvi {

// A started timer. Destroying the handle cancels the timer; the handle may be
// destroyed or cancelled from inside the timer's own callback.
class Timer {
public:
    virtual ~Timer();
    virtual void cancel() = 0;
    // A one-shot timer is active until it fires (its callback already sees it
    // inactive) or is cancelled; a periodic one until it is cancelled.
    virtual bool isActive() const = 0;
};

// Where timers come from: Qt timers in the program, a fake clock in tests.
// A negative delay counts as zero. A periodic interval must be positive
// (ArgumentError otherwise). A callback that throws is reported, and a periodic
// timer keeps running after it. Use a source on one thread.
class TimerSource {
public:
    virtual ~TimerSource();

    [[nodiscard]] virtual std::unique_ptr<Timer> startOneShot(Duration delay, std::function<void()> callback) = 0;
    [[nodiscard]] virtual std::unique_ptr<Timer> startPeriodic(Duration interval, std::function<void()> callback) = 0;
};

namespace detail {
class QtTimerHost;
}

// Timers on the Qt event loop of the thread that made the source, counted in whole
// milliseconds (rounded up, so a timer never fires early) on the monotonic clock.
// Qt timer intervals end at about 24.8 days, so longer waits are armed in steps of
// at most `maxStep`. Timers still pending when the source is destroyed never fire.
class QtTimerSource final : public TimerSource {
public:
    static constexpr Duration defaultMaxStep = std::chrono::hours(24 * 24);

    explicit QtTimerSource(Duration maxStep = defaultMaxStep);
    ~QtTimerSource() override;
    QtTimerSource(const QtTimerSource &) = delete;
    QtTimerSource &operator=(const QtTimerSource &) = delete;

    std::unique_ptr<Timer> startOneShot(Duration delay, std::function<void()> callback) override;
    std::unique_ptr<Timer> startPeriodic(Duration interval, std::function<void()> callback) override;

private:
    std::shared_ptr<detail::QtTimerHost> _host;
};

// co_await sleep(timers, d): resumes after `d` on the given source (a zero delay
// still waits for the source's next turn). The source must outlive the wait.
class SleepAwaiter {
public:
    SleepAwaiter(TimerSource &timers, Duration delay) : _timers(&timers), _delay(delay) {}

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> waiter);
    void await_resume() const noexcept {}

private:
    TimerSource *_timers;
    Duration _delay;
    std::unique_ptr<Timer> _timer;
};

inline SleepAwaiter sleep(TimerSource &timers, Duration delay)
{
    return SleepAwaiter(timers, delay);
}

} // namespace vevuvi
