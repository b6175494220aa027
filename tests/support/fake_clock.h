#pragma once

#include "core/shared/clock_service.h"

#include <mutex>

namespace vevuvi::testing {

// A clock that stands still until told otherwise. It holds one instant: now() shows it
// in local time, utcNow() in UTC. With an auto-advance step, every read moves the clock
// forward by that step after reading, so successive reads differ. Thread-safe.
class FakeClockService final : public ClockService {
public:
    explicit FakeClockService(const DateTime &start = DateTime::utc(2024, 3, 20, 8, 30)) : _instant(start.toUtc()) {}

    DateTime now() const override { return read().toLocal(); }
    DateTime utcNow() const override { return read(); }

    // Sets the current instant (a local or UTC value; only its instant counts).
    void setNow(const DateTime &instant)
    {
        const std::lock_guard lock(_mutex);
        _instant = instant.toUtc();
    }

    void advance(Duration duration)
    {
        const std::lock_guard lock(_mutex);
        _instant = _instant.add(duration);
    }

    void setAutoAdvance(Duration step)
    {
        const std::lock_guard lock(_mutex);
        _step = step;
    }

    // The current instant without counting as a read or auto-advancing.
    DateTime peek() const
    {
        const std::lock_guard lock(_mutex);
        return _instant;
    }

    int readCount() const
    {
        const std::lock_guard lock(_mutex);
        return _reads;
    }

private:
    DateTime read() const
    {
        const std::lock_guard lock(_mutex);
        const DateTime current = _instant;
        _instant = _instant.add(_step);
        ++_reads;
        return current;
    }

    mutable std::mutex _mutex;
    mutable DateTime _instant;
    mutable int _reads = 0;
    Duration _step{0};
};

} // namespace vevuvi::testing
