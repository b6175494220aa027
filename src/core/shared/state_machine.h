#pragma once

#include "core/errors/core_error.h"

#include <QCoroTask>
#include <QObject>

#include <concepts>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace vevuvi {

// Base of every state machine: one `changed()` signal for every new state, and a close that
// ends the machine's life. Machines are held by std::shared_ptr; pages observe `changed()`
// and render `state()`.
//
// After close() the machine stays readable (its last state is kept), but it accepts no new
// state: a later emitState() is dropped silently, since work started before the close
// (a load that was waiting on the network) may still finish. Adding an event to a closed
// Bloc is a programming error and throws StateError.
class StateMachineBase : public QObject, public std::enable_shared_from_this<StateMachineBase> {
    Q_OBJECT

public:
    ~StateMachineBase() override;

    // Idempotent. Runs onClose() once, then drops anything still queued.
    void close();
    bool isClosed() const noexcept { return _closed; }

Q_SIGNALS:
    // A new state is in place; read it with state().
    void changed();

protected:
    explicit StateMachineBase(QObject *parent = nullptr);
    // Releases what the machine holds (subscriptions, timers). Called once, from close().
    virtual void onClose() {}

private:
    bool _closed = false;
};

// A state machine driven by method calls. `S` is a value type; a new state is announced only
// when it differs from the current one (for types with ==), else on every emitState().
template <typename S>
class Cubit : public StateMachineBase {
public:
    using State = S;

    const S &state() const noexcept { return _state; }

protected:
    explicit Cubit(S initial, QObject *parent = nullptr) : StateMachineBase(parent), _state(std::move(initial)) {}

    // Replaces the state and emits changed(). Dropped after close() (see StateMachineBase).
    void emitState(S next)
    {
        if (isClosed())
            return;
        if constexpr (std::equality_comparable<S>) {
            if (next == _state)
                return;
        }
        _state = std::move(next);
        Q_EMIT changed();
    }

    // Changes the state in place and emits changed(), for a change that always makes it
    // differ: no copy is kept to compare, so a list the state alone holds is changed without
    // being copied. Dropped after close() (see StateMachineBase).
    template <typename Change>
    void changeState(Change &&change)
    {
        if (isClosed())
            return;
        change(_state);
        Q_EMIT changed();
    }

private:
    S _state;
};

namespace detail {
// Posts `callback` to the event loop of `context`'s thread; dropped when `context` dies first.
void postToLoop(QObject *context, std::function<void()> callback);
void reportHandlerFailure(std::exception_ptr error);
} // namespace detail

// A state machine driven by events. `Event` is usually a std::variant of event structs.
// add() queues the event and returns at once; the queue is worked off from the next turn of
// the event loop, one event at a time and in the order added: the handler of an event runs to
// its end (across every co_await) before the next one starts. A handler's failure goes to the
// report function and the queue goes on.
//
// While a handler runs, the machine keeps itself alive when it is owned by a shared_ptr, so a
// page dropping its reference mid-way does not pull the object from under the coroutine.
//
// In concurrent mode each event's handler starts on its own turn of the event loop, in the
// order added, and runs beside the handlers still waiting: a handler that awaits does not
// hold back the next event. Handlers then check isClosed() after each co_await themselves.
enum class BlocMode { sequential, concurrent };

template <typename S, typename Event>
class Bloc : public Cubit<S> {
public:
    // Queues an event. Throws StateError after close().
    void add(Event event)
    {
        if (this->isClosed())
            throw StateError(QStringLiteral("Cannot add new events after calling close"));
        if (_mode == BlocMode::concurrent) {
            ++_waiting;
            detail::postToLoop(this, [this, event = std::move(event)]() mutable {
                --_waiting;
                if (!this->isClosed())
                    runOne(std::move(event));
            });
            return;
        }
        _queue.push_back(std::move(event));
        if (!_pumpScheduled && !_pumping) {
            _pumpScheduled = true;
            detail::postToLoop(this, [this] {
                _pumpScheduled = false;
                pump();
            });
        }
    }

    // Events added and not yet handled, the one being handled included.
    // In concurrent mode: the events not yet started plus the handlers running.
    qsizetype pendingEvents() const noexcept
    {
        return qsizetype(_queue.size()) + (_pumping ? 1 : 0) + _waiting + _running;
    }

    BlocMode mode() const noexcept { return _mode; }

protected:
    explicit Bloc(S initial, QObject *parent = nullptr) : Cubit<S>(std::move(initial), parent) {}
    Bloc(S initial, BlocMode mode, QObject *parent = nullptr) : Cubit<S>(std::move(initial), parent), _mode(mode) {}

    // Handles one event. Runs on the thread of the machine; may co_await.
    virtual QCoro::Task<> onEvent(Event event) = 0;

private:
    // One handler of the concurrent mode, from its start to its end.
    QCoro::Task<> runOne(Event event)
    {
        ++_running;
        const std::shared_ptr<StateMachineBase> keepAlive = this->weak_from_this().lock();
        try {
            co_await onEvent(std::move(event));
        } catch (...) {
            detail::reportHandlerFailure(std::current_exception());
        }
        --_running;
    }

    QCoro::Task<> pump()
    {
        if (_pumping)
            co_return;
        _pumping = true;
        // Keeps the machine alive across the handlers when someone owns it by shared_ptr.
        const std::shared_ptr<StateMachineBase> keepAlive = this->weak_from_this().lock();
        while (!_queue.empty() && !this->isClosed()) {
            Event next = std::move(_queue.front());
            _queue.pop_front();
            try {
                co_await onEvent(std::move(next));
            } catch (...) {
                detail::reportHandlerFailure(std::current_exception());
            }
        }
        if (this->isClosed())
            _queue.clear();
        _pumping = false;
    }

    BlocMode _mode = BlocMode::sequential;
    qsizetype _waiting = 0;
    qsizetype _running = 0;
    std::deque<Event> _queue;
    bool _pumpScheduled = false;
    bool _pumping = false;
};

} // namespace vevuvi
