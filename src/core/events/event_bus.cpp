/*
 * Guards a shared broadcast stream: publish() checks the bus state and then the event before
 * passing it on, and close() cannot be undone.
 */
#include "core/events/event_bus.h"

#include "core/errors/core_error.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

EventBus::EventBus() : _stream(std::make_shared<Broadcast<DomainEventPtr>>(BroadcastDelivery::async)) {}

EventBus::~EventBus() = default;

void EventBus::publish(DomainEventPtr event)
{
    if (_closed)
        throw StateError(u"Cannot publish an event after EventBus.close()."_s);
    if (!event)
        throw ArgumentError(u"An event is required."_s, u"event"_s);
    _stream->add(std::move(event));
}

void EventBus::close()
{
    if (_closed)
        return;
    // Set before the stream closes, so a publish() or close() made during that step already finds
    // the bus closed.
    _closed = true;
    _stream->close();
}

} // namespace vevuvi
