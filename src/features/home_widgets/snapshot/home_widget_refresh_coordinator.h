#pragma once

#include "core/shared/coalescing_runner.h"
#include "core/shared/timer_source.h"
#include "core/shared/watch_handle.h"
#include "features/home_widgets/domain/home_widget_coordinator.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace vevuvi {

class HomeWidgetPlatformBridge;
class HomeWidgetSnapshotBuilder;

// Starts watching the account's records from the given local midnight; every change calls
// `changed`. Each handle cancels its watch.
using HomeWidgetLiveDataSubscriber =
    std::function<std::vector<WatchHandle>(DateTime todayStart, std::function<void()> changed)>;

// Keeps the active account's widget snapshot current: rebuilt after a quiet 260 ms following a
// change, at once when asked, 2 s after each local midnight, and on a retry ladder while it is
// incomplete or fails. One build at a time; requests during a build give one more.
class HomeWidgetRefreshCoordinator final : public HomeWidgetCoordinator,
                                           public std::enable_shared_from_this<HomeWidgetRefreshCoordinator> {
public:
    static constexpr Duration debounce = std::chrono::milliseconds(260);
    static constexpr std::array<Duration, 6> retryLadder{std::chrono::seconds(1),  std::chrono::seconds(3),
                                                         std::chrono::seconds(8),  std::chrono::seconds(20),
                                                         std::chrono::seconds(45), std::chrono::seconds(120)};
    static constexpr Duration afterMidnight = std::chrono::seconds(2);

    HomeWidgetRefreshCoordinator(std::shared_ptr<HomeWidgetSnapshotBuilder> builder,
                                 std::shared_ptr<HomeWidgetPlatformBridge> bridge, std::shared_ptr<TimerSource> timers,
                                 std::function<DateTime()> localNow, HomeWidgetLiveDataSubscriber subscribe);
    ~HomeWidgetRefreshCoordinator() override;

    // A blank id deactivates. Another account's file is cleared before its first snapshot.
    QCoro::Task<void> activate(QString userId) override;
    QCoro::Task<void> deactivate() override;
    void requestRefresh(bool immediate = false) override;
    QCoro::Task<void> refresh();
    // Stops every timer and watch; the file is left as it is.
    void dispose();

    const std::optional<QString> &activeUserId() const noexcept { return _userId; }
    int retryIndex() const noexcept { return _retryIndex; }

private:
    QCoro::Task<void> pass(QString userId);
    void scheduleRetry();
    void scheduleDateBoundaryRefresh();
    void subscribe();
    void cancelTimers();
    void cancelWatches();

    std::shared_ptr<HomeWidgetSnapshotBuilder> _builder;
    std::shared_ptr<HomeWidgetPlatformBridge> _bridge;
    std::shared_ptr<TimerSource> _timers;
    std::function<DateTime()> _localNow;
    HomeWidgetLiveDataSubscriber _subscribe;

    std::optional<QString> _userId;
    std::vector<WatchHandle> _watches;
    bool _subscribed = false;
    bool _startingWatches = false;
    std::unique_ptr<Timer> _debounceTimer;
    std::unique_ptr<Timer> _retryTimer;
    std::unique_ptr<Timer> _dateTimer;
    int _retryIndex = 0;
    CoalescingRunner<QString> _runner;
};

} // namespace vevuvi
