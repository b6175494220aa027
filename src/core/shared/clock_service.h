#pragma once

#include "core/datetime/date_time.h"

#include <memory>

namespace vevuvi {

// The source of the current time; injected wherever time is read so tests can set it.
class ClockService {
public:
    virtual ~ClockService() = default;

    // The current date-time of the machine, local.
    virtual DateTime now() const = 0;
    // The current instant, in UTC.
    virtual DateTime utcNow() const = 0;
};

// The machine's clock. Stateless: one shared instance serves everyone.
class SystemClockService final : public ClockService {
public:
    static std::shared_ptr<SystemClockService> shared();

    DateTime now() const override;
    DateTime utcNow() const override;
};

} // namespace vevuvi
