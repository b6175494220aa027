#pragma once

#include "core/datetime/date_time.h"

#include <QCoroTask>
#include <QSet>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>

namespace vevuvi {

class PartnerInvalidationSource;
class TimerSource;

// Refreshes partner data when the partner side changes: a signal on one of the topics
// (re)starts the debounce, and a fallback period refreshes anyway. One refresh at a time;
// one asked for meanwhile runs when it ends; a stopped stream refreshes at once. Errors of
// the refresh are reported.
class PartnerLiveRefresh {
public:
    using Refresh = std::function<QCoro::Task<void>()>;

    static constexpr Duration defaultFallbackPeriod = std::chrono::seconds(300);
    static constexpr Duration defaultDebounce = std::chrono::milliseconds(350);

    PartnerLiveRefresh(std::shared_ptr<PartnerInvalidationSource> source, QSet<QString> topics, Refresh refresh,
                       std::shared_ptr<TimerSource> timers, Duration fallbackPeriod = defaultFallbackPeriod,
                       Duration debounce = defaultDebounce);
    ~PartnerLiveRefresh();
    PartnerLiveRefresh(const PartnerLiveRefresh &) = delete;
    PartnerLiveRefresh &operator=(const PartnerLiveRefresh &) = delete;

    // Stops an earlier run first.
    void start();
    // Cancels both timers and the subscription and drops a queued refresh.
    void stop();
    bool isRunning() const;

    struct State;

private:
    std::shared_ptr<State> _state;
};

} // namespace vevuvi
