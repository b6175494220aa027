/*
 * Owns a cancel callback and runs it at most once, whether through cancel(), destruction or being
 * assigned over. Moving hands the callback on and leaves the source inactive.
 */
#pragma once

#include <functional>
#include <utility>

namespace vevuvi {

// A listener's place on a watch of tasks. Move-only; destroying it cancels.
class TaskWatch {
public:
    TaskWatch() = default;
    explicit TaskWatch(std::function<void()> cancel) : _cancel(std::move(cancel)) {}
    TaskWatch(TaskWatch &&other) noexcept : _cancel(std::exchange(other._cancel, {})) {}
    TaskWatch &operator=(TaskWatch &&other) noexcept
    {
        if (this != &other) {
            // The watch held so far ends before the new one is taken over.
            cancel();
            _cancel = std::exchange(other._cancel, {});
        }
        return *this;
    }
    TaskWatch(const TaskWatch &) = delete;
    TaskWatch &operator=(const TaskWatch &) = delete;
    ~TaskWatch() { cancel(); }

    void cancel()
    {
        // The member is emptied before the callback runs, so a nested cancel() finds nothing to
        // do.
        if (std::function<void()> cancel = std::exchange(_cancel, {}))
            cancel();
    }
    bool isActive() const noexcept { return bool(_cancel); }

private:
    std::function<void()> _cancel;
};

} // namespace vevuvi
