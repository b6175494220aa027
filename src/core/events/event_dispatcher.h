#pragma once

#include "core/events/event_bus.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <concepts>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace vevuvi {

enum class EventDispatchMode { sequential };
constexpr auto enumNameTable(EventDispatchMode)
{
    return enumNames(u"sequential");
}

enum class EventFailurePolicy { continueDispatching };
constexpr auto enumNameTable(EventFailurePolicy)
{
    return enumNames(u"continueDispatching");
}

// Who registered a handler and for what: a handler is registered at most once per key.
struct EventHandlerKey {
    const void *receiver = nullptr;
    QString operation;

    bool operator==(const EventHandlerKey &other) const = default;
};

// One handler that failed during a dispatch.
struct EventDispatchError {
    // The type name the handler was registered for ("TaskCreatedEvent").
    QString eventType;
    EventHandlerKey handler;
    std::exception_ptr error;
};

// What a dispatch did: how many handlers completed and which failed, in the order they ran.
class EventDispatchResult {
public:
    EventDispatchResult() = default;
    EventDispatchResult(int handledCount, QList<EventDispatchError> errors)
        : _handledCount(handledCount), _errors(std::move(errors))
    {
    }

    int handledCount() const noexcept { return _handledCount; }
    const QList<EventDispatchError> &errors() const noexcept { return _errors; }
    bool isEmpty() const noexcept { return _handledCount == 0 && _errors.isEmpty(); }

private:
    int _handledCount = 0;
    QList<EventDispatchError> _errors;
};

namespace detail {

template <typename R>
struct IsQCoroTask : std::false_type {
};
template <typename R>
struct IsQCoroTask<QCoro::Task<R>> : std::true_type {
};

// The handler as the dispatcher calls it: the event already known to be a T.
using EventInvoker = std::function<QCoro::Task<void>(const DomainEventPtr &)>;

QCoro::Task<void> completedTask();

template <typename R>
QCoro::Task<void> discardResult(QCoro::Task<R> task)
{
    co_await std::move(task);
}

} // namespace detail

// Publishes events on the bus and then runs the handlers registered for their type,
// one after another, collecting their failures instead of throwing them.
class EventDispatcher {
public:
    explicit EventDispatcher(std::shared_ptr<EventBus> bus, EventDispatchMode mode = EventDispatchMode::sequential,
                             EventFailurePolicy failurePolicy = EventFailurePolicy::continueDispatching);
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher &) = delete;
    EventDispatcher &operator=(const EventDispatcher &) = delete;

    const std::shared_ptr<EventBus> &bus() const noexcept { return _bus; }
    EventDispatchMode mode() const noexcept { return _mode; }
    EventFailurePolicy failurePolicy() const noexcept { return _failurePolicy; }
    int registrationCount() const noexcept { return int(_registrations.size()); }

    // Adds a handler for events of type T (every event by default), unless a handler with
    // the same key is registered already, for whatever type; true when it was added.
    // The handler takes a std::shared_ptr<const T> or a const T & and returns nothing or
    // a QCoro::Task, which the dispatch awaits. There is no unregistering.
    template <std::derived_from<AppEvent> T = AppEvent, typename F>
    requires std::invocable<F &, std::shared_ptr<const T>> || std::invocable<F &, const T &>
    bool registerHandler(EventHandlerKey key, F handler)
    {
        if (isRegistered(key))
            return false;
        add(
            std::move(key), T::eventTypeName(),
            [](const AppEvent &event) {
                if constexpr (std::is_same_v<T, AppEvent>)
                    return true;
                else
                    return dynamic_cast<const T *>(&event) != nullptr;
            },
            makeInvoker<T>(std::move(handler)));
        return true;
    }

    bool isRegistered(const EventHandlerKey &key) const;

    // Publishes the event, then runs the handlers of its type (subtypes included) in
    // registration order, each to its end before the next. Fails, before any handler
    // runs, only when the bus refuses the event (closed).
    QCoro::Task<EventDispatchResult> dispatch(DomainEventPtr event);
    template <std::derived_from<DomainEvent> E>
    QCoro::Task<EventDispatchResult> dispatch(E event)
    {
        return dispatch(DomainEventPtr(std::make_shared<const E>(std::move(event))));
    }

private:
    struct Registration;

    template <typename T, typename F>
    static detail::EventInvoker makeInvoker(F handler)
    {
        using Arg =
            std::conditional_t<std::is_invocable_v<F &, std::shared_ptr<const T>>, std::shared_ptr<const T>, const T &>;
        using Result = std::invoke_result_t<F &, Arg>;
        static_assert(std::is_void_v<Result> || detail::IsQCoroTask<Result>::value,
                      "an event handler returns nothing or a QCoro::Task");
        return [handler = std::move(handler)](const DomainEventPtr &event) mutable -> QCoro::Task<void> {
            std::shared_ptr<const T> typed = std::dynamic_pointer_cast<const T>(event);
            auto call = [&]() -> decltype(auto) {
                if constexpr (std::is_same_v<Arg, std::shared_ptr<const T>>)
                    return handler(std::move(typed));
                else
                    return handler(*typed); // the dispatch keeps the event alive while the handler runs
            };
            if constexpr (std::is_void_v<Result>) {
                call();
                return detail::completedTask();
            } else if constexpr (std::is_same_v<Result, QCoro::Task<void>>) {
                return call();
            } else {
                return detail::discardResult(call());
            }
        };
    }

    void add(EventHandlerKey key, QString eventType, std::function<bool(const AppEvent &)> matches,
             detail::EventInvoker invoke);

    std::shared_ptr<EventBus> _bus;
    EventDispatchMode _mode;
    EventFailurePolicy _failurePolicy;
    std::vector<std::shared_ptr<const Registration>> _registrations;
};

} // namespace vevuvi
