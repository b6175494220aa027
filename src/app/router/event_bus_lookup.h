#pragma once

#include <memory>

namespace vevuvi {

class EventBus;
class ServiceLocator;

// The container's event bus, or null. Its own file: the bus's event base shares its name with
// the app status machine's event type, so the two headers never meet in one file.
std::shared_ptr<EventBus> registeredEventBus(ServiceLocator &container);

} // namespace vevuvi
