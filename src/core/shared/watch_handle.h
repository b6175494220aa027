/*
 * Owns a cancel callback and runs it at most once: on cancel, on destruction, or when another
 * handle is moved in. An empty handle does nothing.
 */
#pragma once

#include <functional>
#include <utility>

namespace vevuvi {

// A listener's place on a watch of stored records. Move-only; destroying it cancels.
class WatchHandle {
public:
    WatchHandle() = default;
    explicit WatchHandle(std::function<void()> cancel) : _cancel(std::move(cancel)) {}
    // A moved-from std::function has no specified content; exchange leaves the source surely
    // empty.
    WatchHandle(WatchHandle &&other) noexcept : _cancel(std::exchange(other._cancel, {})) {}
    WatchHandle &operator=(WatchHandle &&other) noexcept
    {
        if (this != &other) {
            cancel();
            _cancel = std::exchange(other._cancel, {});
        }
        return *this;
    }
    WatchHandle(const WatchHandle &) = delete;
    WatchHandle &operator=(const WatchHandle &) = delete;
    ~WatchHandle() { cancel(); }

    void cancel()
    {
        // Emptied before the call, so a callback that reaches cancel again finds nothing to run.
        if (std::function<void()> cancel = std::exchange(_cancel, {}))
            cancel();
    }
    bool isActive() const noexcept { return bool(_cancel); }

private:
    std::function<void()> _cancel;
};

} // namespace vevuvi
