/*
 * Runs timers on a simulated clock. Starting a timer puts an entry into state shared with the
 * source, and the returned handle cancels that entry when destroyed. advance() repeatedly takes
 * the earliest entry, moves the clock to its due time and runs its callback, until nothing more is
 * due in the span. Handles refer to the state weakly, so they may outlive the source.
 */
#include "support/fake_timer_source.h"

#include "core/errors/core_error.h"
#include "core/shared/spawn.h"

#include <algorithm>
#include <vector>

using namespace Qt::StringLiterals;

namespace vevuvi::testing {

namespace {

// Shared by the handle and the state's list. `running` guards the callback from being destroyed
// while it executes.
struct FakeEntry {
    std::function<void()> callback;
    Duration due{};
    Duration interval{};
    quint64 sequence = 0;
    bool periodic = false;
    bool active = true;
    bool running = false;
};

} // namespace

struct FakeTimerState {
    Duration now{};
    quint64 nextSequence = 0;
    quint64 started = 0;
    bool advancing = false;
    std::vector<std::shared_ptr<FakeEntry>> entries; // active ones only

    void drop(const FakeEntry *entry)
    {
        std::erase_if(entries, [entry](const std::shared_ptr<FakeEntry> &e) { return e.get() == entry; });
    }

    // The lower sequence number decides between equal due times, so the result doesn't depend on
    // list order.
    std::shared_ptr<FakeEntry> earliest() const
    {
        std::shared_ptr<FakeEntry> best;
        for (const std::shared_ptr<FakeEntry> &entry : entries) {
            if (!best || entry->due < best->due || (entry->due == best->due && entry->sequence < best->sequence))
                best = entry;
        }
        return best;
    }
};

namespace {

class FakeTimer final : public Timer {
public:
    FakeTimer(std::weak_ptr<FakeTimerState> state, std::shared_ptr<FakeEntry> entry)
        : _state(std::move(state)), _entry(std::move(entry))
    {
    }
    ~FakeTimer() override { cancel(); }

    void cancel() override;
    bool isActive() const override { return _entry->active; }

private:
    std::weak_ptr<FakeTimerState> _state;
    std::shared_ptr<FakeEntry> _entry;
};

} // namespace

void FakeTimer::cancel()
{
    if (_entry->active) {
        _entry->active = false;
        // The lock fails once the source's state is gone; then there is no list to leave.
        if (std::shared_ptr<FakeTimerState> state = _state.lock())
            state->drop(_entry.get());
    }
    // Frees whatever the callback captured without waiting for the handle to go. A callback
    // cancelling its own timer must survive until it returns, so advance() clears it afterwards.
    if (!_entry->running)
        _entry->callback = nullptr;
}

FakeTimerSource::FakeTimerSource() : _state(std::make_shared<FakeTimerState>()) {}

FakeTimerSource::~FakeTimerSource()
{
    for (const std::shared_ptr<FakeEntry> &entry : _state->entries) {
        // Surviving handles then report inactive.
        entry->active = false;
        if (!entry->running)
            entry->callback = nullptr;
    }
    _state->entries.clear();
}

std::unique_ptr<Timer> FakeTimerSource::startOneShot(Duration delay, std::function<void()> callback)
{
    auto entry = std::make_shared<FakeEntry>();
    entry->callback = std::move(callback);
    // A negative delay counts as zero, so no timer is due in the past.
    entry->due = _state->now + std::max(delay, Duration::zero());
    entry->sequence = _state->nextSequence++;
    ++_state->started;
    _state->entries.push_back(entry);
    return std::make_unique<FakeTimer>(_state, entry);
}

std::unique_ptr<Timer> FakeTimerSource::startPeriodic(Duration interval, std::function<void()> callback)
{
    // With a zero interval the due time would never pass the end of advance(), and its loop would
    // not finish.
    if (interval <= Duration::zero())
        throw ArgumentError(u"A periodic timer needs a positive interval"_s, u"interval"_s);
    auto entry = std::make_shared<FakeEntry>();
    entry->callback = std::move(callback);
    entry->interval = interval;
    entry->periodic = true;
    entry->due = _state->now + interval;
    entry->sequence = _state->nextSequence++;
    ++_state->started;
    _state->entries.push_back(entry);
    return std::make_unique<FakeTimer>(_state, entry);
}

void FakeTimerSource::advance(Duration duration)
{
    if (duration < Duration::zero())
        throw ArgumentError(u"Time cannot move backwards"_s, u"duration"_s);
    const std::shared_ptr<FakeTimerState> state = _state; // a callback may destroy this source
    if (state->advancing)
        throw StateError(u"advance() called from inside a timer callback"_s);
    state->advancing = true;
    const Duration end = state->now + duration;
    while (true) {
        // Looked up afresh each round, because callbacks may start or cancel timers. If one
        // destroyed the source, the list is empty and the loop ends.
        std::shared_ptr<FakeEntry> entry = state->earliest();
        if (!entry || entry->due > end)
            break;
        state->now = entry->due;
        // Re-armed before the callback runs, so the callback sees the next due time and can cancel
        // it. With an interval of 10, advancing 25 from zero fires at 10 and 20 and leaves the
        // next one due in 5.
        if (entry->periodic) {
            entry->due += entry->interval;
            // The new number puts it behind timers already waiting for the same moment.
            entry->sequence = state->nextSequence++;
        } else {
            entry->active = false;
            state->drop(entry.get());
        }
        entry->running = true;
        try {
            entry->callback();
        } catch (...) {
            reportError(std::current_exception());
        }
        entry->running = false;
        // Covers one-shots that have fired and timers cancelled during their own callback.
        if (!entry->active)
            entry->callback = nullptr;
    }
    // The clock covers the full span even if the last timer fired earlier.
    state->now = end;
    state->advancing = false;
}

Duration FakeTimerSource::now() const
{
    return _state->now;
}

int FakeTimerSource::activeTimerCount() const
{
    return static_cast<int>(_state->entries.size());
}

quint64 FakeTimerSource::startedCount() const
{
    return _state->started;
}

std::optional<Duration> FakeTimerSource::nextDueIn() const
{
    const std::shared_ptr<FakeEntry> entry = _state->earliest();
    if (!entry)
        return std::nullopt;
    return entry->due - _state->now;
}

} // namespace vevuvi::testing
