#pragma once

#include "core/shared/shared_future.h"

#include <QCoroTask>

#include <memory>
#include <optional>
#include <utility>

namespace vevuvi {

// One run at a time: run() starts the operation when none is in progress and
// otherwise joins the run in progress, so every caller of one run gets its result
// (value or exception). Once a run has ended, the next call starts a new one; a
// caller resumed by the end of a run that calls run() again starts that new run.
// The object may be destroyed while a run is in progress: the run finishes and its
// callers still get the result. Use on one thread.
template <typename T = void>
class SingleFlight {
public:
    SingleFlight() : _state(std::make_shared<State>()) {}
    SingleFlight(const SingleFlight &) = delete;
    SingleFlight &operator=(const SingleFlight &) = delete;

    // `start` is called with no arguments and returns a QCoro::Task<T>; it is called
    // only when no run is in progress. A `start` that throws fails that run.
    template <typename Start>
    QCoro::Task<T> run(Start &&start)
    {
        if (_state->current)
            return awaitResult(*_state->current);
        SharedFuture<T> future;
        _state->current = future;
        try {
            // The run is over before anyone hears of it, so a resumed caller starts afresh.
            future.completeFrom(std::forward<Start>(start)(), [weakState = std::weak_ptr<State>(_state), future] {
                if (std::shared_ptr<State> state = weakState.lock(); state && state->current == future)
                    state->current.reset();
            });
        } catch (...) {
            _state->current.reset();
            future.completeWithError(std::current_exception());
        }
        return awaitResult(future);
    }

    bool isRunning() const noexcept { return _state->current.has_value(); }

private:
    struct State {
        std::optional<SharedFuture<T>> current;
    };

    static QCoro::Task<T> awaitResult(SharedFuture<T> future) { co_return co_await future; }

    std::shared_ptr<State> _state;
};

} // namespace vevuvi
