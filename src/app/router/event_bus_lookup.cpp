/*
 * Checks the registration before asking for the bus, so an unregistered one gives null.
 */
#include "app/router/event_bus_lookup.h"

#include "core/di/service_locator.h"
#include "core/events/event_bus.h"

namespace vevuvi {

std::shared_ptr<EventBus> registeredEventBus(ServiceLocator &container)
{
    return container.isRegistered<EventBus>() ? container.get<EventBus>() : nullptr;
}

} // namespace vevuvi
