/*
 * Keeps the replacement clock in a function-local static that starts out null; ownership is
 * shared, so a clock already handed out survives a later replacement.
 */
#include "core/design_system/inputs/picker_clock.h"

#include "core/shared/clock_service.h"

namespace vevuvi {
namespace {

std::shared_ptr<ClockService> &installed()
{
    static std::shared_ptr<ClockService> clock;
    return clock;
}

} // namespace

std::shared_ptr<ClockService> PickerClock::get()
{
    if (installed())
        return installed();
    return SystemClockService::shared();
}

void PickerClock::set(std::shared_ptr<ClockService> clock)
{
    installed() = std::move(clock);
}

} // namespace vevuvi
