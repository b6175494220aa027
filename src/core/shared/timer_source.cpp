/*
 * Runs callbacks from Qt timer events, measured against deadlines on the steady clock. start()
 * makes an entry shared by the host, which finds it by Qt timer id, and by the handle, which
 * reaches the host only through a weak reference. timerEvent() disarms the entry, then either arms
 * the next step of a long wait or settles the timer's next state and runs the callback. The source
 * owns the host, so destroying the source stops its pending timers.
 */
#include "core/shared/timer_source.h"

#include "core/errors/core_error.h"
#include "core/shared/spawn.h"

#include <QObject>
#include <QTimerEvent>

#include <algorithm>
#include <limits>
#include <unordered_map>

using namespace Qt::StringLiterals;

namespace vevuvi {

Timer::~Timer() = default;
TimerSource::~TimerSource() = default;

namespace detail {

using Clock = std::chrono::steady_clock;

// Far enough for any real wait, near enough that deadlines never overflow.
constexpr Duration kLongestDelay = std::chrono::hours(24 * 366 * 100);

// `active` and `running` are separate because a callback may cancel its own timer: the function
// object must then outlive the call and is released afterwards. A `qtId` of 0 means no Qt timer is
// armed.
struct QtTimerEntry {
    std::function<void()> callback;
    Duration interval{};
    Clock::time_point deadline;
    bool periodic = false;
    bool active = true;
    bool running = false;
    int qtId = 0;
};

class QtTimerHost final : public QObject {
public:
    explicit QtTimerHost(Duration maxStep) : _maxStep(maxStep) {}

    std::shared_ptr<QtTimerEntry> start(Duration delay, bool periodic, std::function<void()> callback)
    {
        auto entry = std::make_shared<QtTimerEntry>();
        entry->callback = std::move(callback);
        entry->periodic = periodic;
        entry->interval = std::clamp(delay, Duration::zero(), kLongestDelay);
        const Clock::time_point now = Clock::now();
        entry->deadline = now + entry->interval;
        arm(entry, now);
        return entry;
    }

    void disarm(QtTimerEntry &entry)
    {
        if (entry.qtId == 0)
            return;
        killTimer(entry.qtId);
        _armed.erase(entry.qtId);
        entry.qtId = 0;
    }

    // Stops every timer for good; the callbacks are released once they are not running.
    void shutDown()
    {
        // Done inline because disarm() erases from `_armed`, which would invalidate this
        // iteration.
        for (auto &[qtId, entry] : _armed) {
            killTimer(qtId);
            entry->qtId = 0;
            entry->active = false;
            if (!entry->running)
                entry->callback = nullptr;
        }
        _armed.clear();
    }

    bool isDispatching() const noexcept { return _dispatchDepth > 0; }

protected:
    void timerEvent(QTimerEvent *event) override
    {
        const auto found = _armed.find(event->timerId());
        if (found == _armed.end()) {
            killTimer(event->timerId());
            return;
        }
        // A copy of the pointer, since disarm() erases the map slot that `found` refers to.
        std::shared_ptr<QtTimerEntry> entry = found->second;
        disarm(*entry);
        const Clock::time_point now = Clock::now();
        // With steps of 24 days, a wait of 60 days takes three events, after 24, 48 and 60 days;
        // only the last gets past this check.
        if (now < entry->deadline) { // one step of a long wait
            arm(entry, now);
            return;
        }
        if (entry->periodic) {
            // Counting from the old deadline keeps small delays from adding up. With a 100 ms
            // interval and a deadline at 1000, an event handled at 1030 sets the next to 1100.
            // Handled at 1250, 1100 has already passed, so the next is 1350 and the missed ticks
            // are not made up.
            entry->deadline += entry->interval;
            if (entry->deadline <= now)
                entry->deadline = now + entry->interval;
            // Armed before the callback runs, so that the callback can cancel the next tick and an
            // exception from it does not end the series.
            arm(entry, now);
        } else {
            entry->active = false;
        }
        // The callback may cancel its timer, destroy its handle or the whole source
        // (whose host is then deleted later); `entry` stays valid throughout.
        ++_dispatchDepth;
        entry->running = true;
        try {
            entry->callback();
        } catch (...) {
            reportError(std::current_exception());
        }
        entry->running = false;
        --_dispatchDepth;
        if (!entry->active)
            entry->callback = nullptr;
    }

private:
    void arm(const std::shared_ptr<QtTimerEntry> &entry, Clock::time_point now)
    {
        // Rounded up, so 1.2 ms becomes 2 ms. The step is at least 1 ms, which keeps a tiny
        // `_maxStep` from turning a long wait into a stream of zero-length timers, and the result
        // must fit the int passed to startTimer().
        const auto remaining = std::chrono::ceil<std::chrono::milliseconds>(entry->deadline - now);
        const auto step =
            std::max(std::chrono::ceil<std::chrono::milliseconds>(_maxStep), std::chrono::milliseconds(1));
        const auto ms =
            std::clamp<qint64>(remaining.count(), 0, std::min<qint64>(step.count(), std::numeric_limits<int>::max()));
        entry->qtId = startTimer(static_cast<int>(ms), Qt::PreciseTimer);
        if (entry->qtId == 0)
            throw StateError(u"A Qt timer could not be started"_s);
        _armed.emplace(entry->qtId, entry);
    }

    Duration _maxStep;
    std::unordered_map<int, std::shared_ptr<QtTimerEntry>> _armed;
    // A depth, not a flag: a callback may run a nested event loop in which another timer fires.
    int _dispatchDepth = 0;
};

namespace {

class QtTimer final : public Timer {
public:
    QtTimer(std::weak_ptr<QtTimerHost> host, std::shared_ptr<QtTimerEntry> entry)
        : _host(std::move(host)), _entry(std::move(entry))
    {
    }
    ~QtTimer() override { cancel(); }

    // Releases the callback at once unless it is running; in that case timerEvent() releases it
    // after the call returns. A handle may outlive its source, and the weak reference then no
    // longer locks.
    void cancel() override
    {
        if (!_entry->active) {
            if (!_entry->running)
                _entry->callback = nullptr;
            return;
        }
        _entry->active = false;
        if (std::shared_ptr<QtTimerHost> host = _host.lock())
            host->disarm(*_entry);
        if (!_entry->running)
            _entry->callback = nullptr;
    }

    bool isActive() const override { return _entry->active; }

private:
    std::weak_ptr<QtTimerHost> _host;
    std::shared_ptr<QtTimerEntry> _entry;
};

} // namespace

} // namespace detail

// Handles hold only weak references, so this deleter normally runs when the source is destroyed.
// If that happens inside a callback, timerEvent() still has to update `_dispatchDepth`, so the
// host must survive until control is back in the event loop.
QtTimerSource::QtTimerSource(Duration maxStep)
    : _host(new detail::QtTimerHost(maxStep), [](detail::QtTimerHost *host) {
          host->shutDown();
          if (host->isDispatching())
              host->deleteLater(); // destroyed from inside one of its own callbacks
          else
              delete host;
      })
{
}

QtTimerSource::~QtTimerSource() = default;

std::unique_ptr<Timer> QtTimerSource::startOneShot(Duration delay, std::function<void()> callback)
{
    return std::make_unique<detail::QtTimer>(_host, _host->start(delay, false, std::move(callback)));
}

std::unique_ptr<Timer> QtTimerSource::startPeriodic(Duration interval, std::function<void()> callback)
{
    // Checked before start(), which would clamp a negative interval to zero and let the timer fire
    // on every turn of the loop.
    if (interval <= Duration::zero())
        throw ArgumentError(u"A periodic timer needs a positive interval"_s, u"interval"_s);
    return std::make_unique<detail::QtTimer>(_host, _host->start(interval, true, std::move(callback)));
}

void SleepAwaiter::await_suspend(std::coroutine_handle<> waiter)
{
    // The handle lives in the awaiter, and so in the waiting coroutine's frame: destroying the
    // suspended coroutine cancels the timer, and `waiter` is not resumed after its frame is gone.
    _timer = _timers->startOneShot(_delay, [waiter]() { waiter.resume(); });
}

} // namespace vevuvi
