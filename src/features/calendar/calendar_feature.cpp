#include "features/calendar/calendar_feature.h"

#include "di/service_locator.h"

#include <memory>

namespace vevuvi {

namespace {
struct CalendarFeatureRegistered {};
} // namespace

void registerCalendarFeature(ServiceLocator &container)
{
    if (container.isRegistered<CalendarFeatureRegistered>())
        return;
    container.registerSingleton(std::make_shared<CalendarFeatureRegistered>());
}

} // namespace vevuvi
