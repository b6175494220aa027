/*
 * Announces an event on the bus, then awaits the matching handlers one by one, turning what they
 * throw into entries of the result. Registrations are shared pointers to const, so a suspended
 * dispatch keeps its handlers alive through its own list. The key check sits in registerHandler;
 * add itself appends without looking.
 */
#include "core/events/event_dispatcher.h"

namespace vevuvi {

struct EventDispatcher::Registration {
    EventHandlerKey key;
    QString eventType;
    std::function<bool(const AppEvent &)> matches;
    detail::EventInvoker invoke;
};

namespace detail {

QCoro::Task<void> completedTask()
{
    co_return;
}

} // namespace detail

EventDispatcher::EventDispatcher(std::shared_ptr<EventBus> bus, EventDispatchMode mode,
                                 EventFailurePolicy failurePolicy)
    : _bus(std::move(bus)), _mode(mode), _failurePolicy(failurePolicy)
{
}

EventDispatcher::~EventDispatcher() = default;

bool EventDispatcher::isRegistered(const EventHandlerKey &key) const
{
    for (const std::shared_ptr<const Registration> &registration : _registrations) {
        if (registration->key == key)
            return true;
    }
    return false;
}

void EventDispatcher::add(EventHandlerKey key, QString eventType, std::function<bool(const AppEvent &)> matches,
                          detail::EventInvoker invoke)
{
    _registrations.push_back(std::make_shared<const Registration>(
        Registration{std::move(key), std::move(eventType), std::move(matches), std::move(invoke)}));
}

// Taken by value, so the coroutine frame owns the event across every await while handlers hold
// plain references to it.
QCoro::Task<EventDispatchResult> EventDispatcher::dispatch(DomainEventPtr event)
{
    // Comes first so that a throw from the bus ends the dispatch before a handler is picked.
    _bus->publish(event);

    // A fixed selection: handlers registered from here on wait for the next event.
    // Nothing below touches the dispatcher, which may go away while a handler waits.
    std::vector<std::shared_ptr<const Registration>> selected;
    for (const std::shared_ptr<const Registration> &registration : _registrations) {
        if (registration->matches(*event))
            selected.push_back(registration);
    }
    if (selected.empty())
        co_return EventDispatchResult();

    int handled = 0;
    QList<EventDispatchError> errors;
    for (const std::shared_ptr<const Registration> &registration : selected) {
        // The await is inside the try, so a failure after a suspension is caught as well. With
        // three handlers of which the second throws, handled ends at 2 and errors holds one entry.
        try {
            co_await registration->invoke(event);
            ++handled;
        } catch (...) {
            errors.append(EventDispatchError{registration->eventType, registration->key, std::current_exception()});
        }
    }
    co_return EventDispatchResult(handled, std::move(errors));
}

} // namespace vevuvi
