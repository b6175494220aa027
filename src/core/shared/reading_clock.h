#pragma once

#include "core/shared/clock_service.h"

namespace vevuvi {

// Another clock's time, noting whether it was read: a mapping that did not read it gives the
// same result later and may be kept.
class ReadingClock final : public ClockService {
public:
    explicit ReadingClock(const ClockService &clock) : _clock(clock) {}

    DateTime now() const override
    {
        _read = true;
        return _clock.now();
    }
    DateTime utcNow() const override
    {
        _read = true;
        return _clock.utcNow();
    }
    bool wasRead() const noexcept { return _read; }

private:
    const ClockService &_clock;
    mutable bool _read = false;
};

} // namespace vevuvi
