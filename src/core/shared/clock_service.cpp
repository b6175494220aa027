/*
 * Reads the machine's clock through DateTime::now(); now() returns that reading as it is, utcNow()
 * converts it with toUtc().
 */
#include "core/shared/clock_service.h"

namespace vevuvi {

std::shared_ptr<SystemClockService> SystemClockService::shared()
{
    static const auto instance = std::make_shared<SystemClockService>();
    return instance;
}

DateTime SystemClockService::now() const
{
    return DateTime::now();
}

DateTime SystemClockService::utcNow() const
{
    return DateTime::now().toUtc();
}

} // namespace vevuvi
