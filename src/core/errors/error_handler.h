#pragma once

#include "core/datetime/date_time.h"
#include "core/shared/broadcast.h"
#include "core/shared/spawn.h"
#include "core/shared/stack_trace.h"

#include <QCoroTask>
#include <QString>

#include <concepts>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

namespace vevuvi {

// An uncaught error as the error handler passes it on.
struct HandledError {
    std::exception_ptr error;
    StackTrace stackTrace;
    // Where it was caught.
    QString context;
    bool isFatal = false;
};

// A function told of every handled error. It may return a QCoro::Task, which runs on
// without being awaited; its failure, like a throw from a plain listener, is ignored.
class ErrorListener {
public:
    template <typename F>
    requires std::invocable<F &, const HandledError &> &&(!std::same_as<std::remove_cvref_t<F>, ErrorListener>)
        ErrorListener(F listener) // NOLINT(google-explicit-constructor): lists of lambdas read better
        : _call(wrap(std::move(listener)))
    {
    }

    // Calls the listener; nothing it does escapes.
    void operator()(const HandledError &value) const noexcept;

private:
    template <typename R>
    struct IsTask : std::false_type {
    };
    template <typename R>
    struct IsTask<QCoro::Task<R>> : std::true_type {
    };

    template <typename F>
    static std::function<void(const HandledError &)> wrap(F listener)
    {
        using Result = std::invoke_result_t<F &, const HandledError &>;
        static_assert(std::is_void_v<Result> || IsTask<Result>::value,
                      "an error listener returns nothing or a QCoro::Task");
        if constexpr (std::is_void_v<Result>) {
            return listener;
        } else {
            return [listener = std::move(listener)](const HandledError &value) {
                spawnBestEffort(runDetached(listener, value));
            };
        }
    }

    // Owns copies of the listener and the value for as long as the listener's task runs.
    template <typename F>
    static QCoro::Task<void> runDetached(F listener, HandledError value)
    {
        co_await listener(value);
    }

    std::function<void(const HandledError &)> _call;
};

// The last stop for errors that nothing else caught: wraps each in a HandledError,
// hands it to the subscribers of its synchronous stream and then to its listeners.
// Use on one thread.
class ErrorHandler {
public:
    ErrorHandler(std::function<DateTime()> now, std::vector<ErrorListener> listeners);
    ~ErrorHandler();
    ErrorHandler(const ErrorHandler &) = delete;
    ErrorHandler &operator=(const ErrorHandler &) = delete;

    // Makes the HandledError (context "Application bootstrap", not fatal), delivers it to
    // the stream's subscribers, calls every listener in order and returns it. Throws
    // StateError once disposed; a failing subscriber or listener never reaches the caller.
    HandledError report(std::exception_ptr error, StackTrace stackTrace);

    // Subscribes to the handled errors; each arrives inside report(). `onDone` runs at
    // dispose(). A subscriber that throws is ignored, so a report cannot feed itself.
    [[nodiscard]] Subscription listen(std::function<void(const HandledError &)> onError,
                                      std::function<void()> onDone = {});

    // Closes the stream, once.
    void dispose();
    bool isDisposed() const noexcept { return _disposed; }

    DateTime now() const { return _now ? _now() : DateTime::now(); }

private:
    std::function<DateTime()> _now;
    std::vector<ErrorListener> _listeners;
    Broadcast<HandledError> _stream;
    bool _disposed = false;
};

} // namespace vevuvi
