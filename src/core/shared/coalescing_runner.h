#pragma once

#include <QCoroTask>

#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>

namespace vevuvi {

// One pass at a time, and the requests made while a pass runs folded into one more pass after
// it. run() with no pass running starts a pass for its request; run() during a pass keeps its
// request for the next pass (a later one replaces it) and its task ends at once. After each
// pass the runner starts one for the kept request, if there is one and `proceed()` allows it;
// the first caller's task ends after the pass that ends with none kept. A pass that throws
// ends the loop, drops the kept request and fails the first caller's task. The runner may be
// destroyed during a pass: the loop ends after it, calling neither `pass` nor `proceed` again.
// Use on one thread.
template <typename Request = std::monostate>
class CoalescingRunner {
public:
    CoalescingRunner() : _state(std::make_shared<State>()) {}
    ~CoalescingRunner() { _state->gone = true; }
    CoalescingRunner(const CoalescingRunner &) = delete;
    CoalescingRunner &operator=(const CoalescingRunner &) = delete;

    // `pass` takes the request (or nothing) and returns a QCoro::Task<void>; `proceed` returns
    // whether a kept request still gets its pass.
    template <typename Pass, typename Proceed>
    QCoro::Task<void> run(Request request, Pass pass, Proceed proceed)
    {
        if (_state->running) {
            _state->next = std::move(request);
            return ended();
        }
        _state->running = true;
        return loop(_state, std::move(request), std::move(pass), std::move(proceed));
    }

    template <typename Pass>
    QCoro::Task<void> run(Request request, Pass pass)
    {
        return run(std::move(request), std::move(pass), [] { return true; });
    }

    template <typename Pass>
    QCoro::Task<void> run(Pass pass) requires std::is_same_v<Request, std::monostate>
    {
        return run(std::monostate{}, std::move(pass));
    }

    bool isRunning() const noexcept { return _state->running; }

private:
    struct State {
        bool running = false;
        bool gone = false;
        std::optional<Request> next;
    };

    static QCoro::Task<void> ended() { co_return; }

    template <typename Pass, typename Proceed>
    static QCoro::Task<void> loop(std::shared_ptr<State> state, Request request, Pass pass, Proceed proceed)
    {
        try {
            bool more = true;
            while (more) {
                QCoro::Task<void> running = start(pass, std::move(request));
                co_await std::move(running);
                if (state->gone)
                    co_return;
                more = state->next.has_value() && proceed();
                if (more)
                    request = std::move(*state->next);
                state->next.reset();
            }
        } catch (...) {
            state->running = false;
            state->next.reset();
            throw;
        }
        state->running = false;
    }

    template <typename Pass>
    static QCoro::Task<void> start(Pass &pass, Request request)
    {
        if constexpr (std::is_invocable_v<Pass &>)
            return pass();
        else
            return pass(std::move(request));
    }

    std::shared_ptr<State> _state;
};

} // namespace vevuvi
