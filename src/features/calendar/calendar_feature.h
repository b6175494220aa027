#pragma once

#include <memory>

namespace vevuvi {

class CalendarPartnerCubit;
class ServiceLocator;

// Registers the calendar feature's services; does nothing when they are registered already.
void registerCalendarFeature(ServiceLocator &container);

// A fresh, unloaded partner calendar over the container's partner services and timers; null
// while one of them is not registered.
std::shared_ptr<CalendarPartnerCubit> makeCalendarPartnerCubit(ServiceLocator &container);

} // namespace vevuvi
