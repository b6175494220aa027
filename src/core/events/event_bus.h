#pragma once

#include "core/events/domain_event.h"
#include "core/shared/broadcast.h"

#include <concepts>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace vevuvi {

// The events of one type (subtypes included) published on an EventBus. A light view:
// each listen() subscribes to the bus's one stream and filters it.
template <std::derived_from<AppEvent> T>
class EventBusStream {
public:
    using Source = Broadcast<DomainEventPtr>;

    explicit EventBusStream(std::weak_ptr<Source> source) : _source(std::move(source)) {}

    // `onEvent` takes a std::shared_ptr<const T> or a const T &. It hears events published
    // after this call, on a later turn of the event loop; `onDone` runs once the bus is
    // closed. A bus that no longer exists gives an inactive subscription.
    template <typename F>
    requires std::invocable<F &, std::shared_ptr<const T>> || std::invocable<F &, const T &>
    [[nodiscard]] Subscription listen(F onEvent, std::function<void()> onDone = {}) const
    {
        const std::shared_ptr<Source> source = _source.lock();
        if (!source)
            return {};
        return source->listen(
            [handler = std::move(onEvent)](const DomainEventPtr &event) mutable {
                std::shared_ptr<const T> typed = std::dynamic_pointer_cast<const T>(event);
                if (!typed)
                    return;
                if constexpr (std::is_invocable_v<F &, std::shared_ptr<const T>>)
                    handler(std::move(typed));
                else
                    handler(*typed);
            },
            std::move(onDone));
    }

private:
    std::weak_ptr<Source> _source;
};

// The one bus on which features announce their changes. Delivery is asynchronous: a
// published event reaches its listeners on a later turn of the event loop, never inside
// publish(), and only the listeners subscribed when it was published. Use on one thread.
class EventBus {
public:
    EventBus();
    ~EventBus();
    EventBus(const EventBus &) = delete;
    EventBus &operator=(const EventBus &) = delete;

    // Throws StateError once the bus is closed, ArgumentError for a null event.
    void publish(DomainEventPtr event);
    template <std::derived_from<DomainEvent> E>
    void publish(E event)
    {
        publish(std::make_shared<const E>(std::move(event)));
    }

    // A new filtered view of the bus: the published events of type T and its subtypes.
    // on<AppEvent>() hears every event.
    template <std::derived_from<AppEvent> T = AppEvent>
    EventBusStream<T> on() const
    {
        return EventBusStream<T>(_stream);
    }

    bool isClosed() const noexcept { return _closed; }
    // Ends the stream: listeners get their done notice after the events already published.
    // A second call does nothing.
    void close();

private:
    std::shared_ptr<Broadcast<DomainEventPtr>> _stream;
    bool _closed = false;
};

} // namespace vevuvi
