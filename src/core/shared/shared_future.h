#pragma once

#include <QCoroTask>

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <variant>
#include <vector>

namespace vevuvi {

namespace detail {

// The untyped half of a SharedFuture: completion flag, error and waiting coroutines.
class SharedFutureCore {
public:
    bool isCompleted() const noexcept { return _completed; }
    const std::exception_ptr &error() const noexcept { return _error; }
    void addWaiter(std::coroutine_handle<> waiter) { _waiters.push_back(waiter); }

    // Marks the result as set (the typed value, if any, must be stored first) and
    // resumes every waiter in the order it began to wait.
    static void settle(std::shared_ptr<SharedFutureCore> core);
    // Stores an error; throws ArgumentError for a null one.
    void setError(std::exception_ptr error);

private:
    std::exception_ptr _error;
    bool _completed = false;
    std::vector<std::coroutine_handle<>> _waiters;
};

} // namespace detail

// A single result (a value or an exception) that any number of coroutines co_await.
// Copies share one result. The first completion wins; later ones are ignored and
// return false. Waiters resume inside the completing call, in the order they began
// to wait; awaiting a completed future returns at once. Each awaiter gets a copy of
// the value. Use on one thread.
template <typename T = void>
class SharedFuture {
    static_assert(std::is_void_v<T> || std::is_copy_constructible_v<T>, "a shared result is copied to every awaiter");

public:
    using Stored = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

    SharedFuture() : _state(std::make_shared<State>()) {}

    // A future completed by the task's outcome.
    static SharedFuture fromTask(QCoro::Task<T> task)
    {
        SharedFuture future;
        future.completeFrom(std::move(task));
        return future;
    }

    // Completes this future with the task's outcome when the task ends; `beforeCompletion`,
    // when given, runs first, before any waiter resumes.
    void completeFrom(QCoro::Task<T> task, std::function<void()> beforeCompletion = {})
    {
        settleFrom(std::move(task), *this, std::move(beforeCompletion));
    }

    bool isCompleted() const noexcept { return _state->isCompleted(); }

    bool complete(Stored value) requires(!std::is_void_v<T>)
    {
        if (_state->isCompleted())
            return false;
        std::shared_ptr<State> state = _state; // a waiter may destroy *this
        state->value.emplace(std::move(value));
        detail::SharedFutureCore::settle(std::move(state));
        return true;
    }

    bool complete() requires std::is_void_v<T>
    {
        if (_state->isCompleted())
            return false;
        std::shared_ptr<State> state = _state;
        state->value.emplace();
        detail::SharedFutureCore::settle(std::move(state));
        return true;
    }

    bool completeWithError(std::exception_ptr error)
    {
        if (_state->isCompleted())
            return false;
        std::shared_ptr<State> state = _state;
        state->setError(std::move(error));
        detail::SharedFutureCore::settle(std::move(state));
        return true;
    }

    // True when both share one result.
    bool operator==(const SharedFuture &other) const noexcept { return _state == other._state; }

    auto operator co_await() const noexcept { return Awaiter{_state}; }

private:
    struct State : detail::SharedFutureCore {
        std::optional<Stored> value;
    };

    struct Awaiter {
        std::shared_ptr<State> state;

        bool await_ready() const noexcept { return state->isCompleted(); }
        void await_suspend(std::coroutine_handle<> waiter) { state->addWaiter(waiter); }
        T await_resume() const
        {
            if (state->error())
                std::rethrow_exception(state->error());
            if constexpr (!std::is_void_v<T>)
                return *state->value;
        }
    };

    static QCoro::Task<void> settleFrom(QCoro::Task<T> task, SharedFuture target,
                                        std::function<void()> beforeCompletion)
    {
        std::exception_ptr error;
        std::optional<Stored> value;
        try {
            if constexpr (std::is_void_v<T>) {
                co_await task;
                value.emplace();
            } else {
                value.emplace(co_await task);
            }
        } catch (...) {
            error = std::current_exception();
        }
        if (beforeCompletion)
            beforeCompletion();
        if (error)
            target.completeWithError(std::move(error));
        else if constexpr (std::is_void_v<T>)
            target.complete();
        else
            target.complete(std::move(*value));
    }

    std::shared_ptr<State> _state;
};

} // namespace vevuvi
