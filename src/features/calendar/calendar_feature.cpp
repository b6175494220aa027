#include "features/calendar/calendar_feature.h"

#include "di/service_locator.h"
#include "features/calendar/presentation/calendar_machine_ports.h"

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
    // Until the screens exist: machines that ignore what they are sent.
    container.registerFactory<CalendarPartnerCubitPort>(
        [] { return std::make_shared<SilentCubit<CalendarPartnerCubitPort>>(); });
}

} // namespace vevuvi
