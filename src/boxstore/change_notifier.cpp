/*
 * Carries box changes to listeners through the Qt event loop, so that no listener runs inside the
 * write that caused the change. A notifier, its streams and its subscriptions share one state with
 * the list of listeners. notify() picks the matching listeners at the time of the change and
 * queues one call with them and the event; the call skips those cancelled in the meantime. While a
 * GatheredChangeEvents lives on the thread, queued calls are held back and then posted as one.
 */
#include "boxstore/change_notifier.h"

#include "boxstore/frame.h"
#include "core/shared/spawn.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <algorithm>
#include <vector>

using namespace Qt::StringLiterals;

namespace vevuvi::boxstore {

namespace detail {

// Shared by the listener list, the subscription and the queued deliveries, so a listener outlives
// its removal from the list until the last queued call is done with it.
struct ChangeListener {
    // Empty for a listener of the whole box.
    std::optional<FrameKey> key;
    std::function<void(const BoxEvent &)> onEvent;
    std::function<void()> onDone;
    // Goes from true to false once, and is tested again at delivery: this is how a cancellation
    // reaches events that are already queued.
    bool active = true;
};

// The notifier and its streams own this state; a subscription holds it weakly and does not keep it
// alive.
struct ChangeNotifierState {
    std::vector<std::shared_ptr<ChangeListener>> listeners;
    bool closed = false;

    void remove(const std::shared_ptr<ChangeListener> &listener) { std::erase(listeners, listener); }
};

} // namespace detail

namespace {

using detail::ChangeListener;
using detail::ChangeNotifierState;
using Listeners = std::vector<std::shared_ptr<ChangeListener>>;

// The calls held back while a GatheredChangeEvents lives on this thread.
struct Gathering {
    // Counts nested guards; calls are held back while it is above 0.
    int depth = 0;
    std::vector<std::function<void()>> calls;
};
// One per thread, so a guard does not hold back changes notified on another thread.
thread_local Gathering gathering;

// Runs f on a later turn of the event loop; posts run in the order they were made.
// Without an application object (at exit) there is no loop to deliver on.
template <typename F>
bool post(F &&f)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return false;
    // A held call counts as posted: the caller gets true here, and a failure to post later is
    // reported by the guard's destructor.
    if (gathering.depth > 0) {
        gathering.calls.emplace_back(std::forward<F>(f));
        return true;
    }
    // Queued even when the caller is on the application's own thread; a direct call would run
    // listeners in the middle of a write.
    return QMetaObject::invokeMethod(app, std::forward<F>(f), Qt::QueuedConnection);
}

void deliver(const Listeners &listeners, const BoxEvent &event)
{
    for (const auto &listener : listeners) {
        // An earlier listener in this loop may have cancelled this one, so the flag is read just
        // before each call.
        if (!listener->active)
            continue;
        try {
            listener->onEvent(event);
        } catch (...) {
            // Reported and not passed on, so the remaining listeners still get the event.
            reportError(std::current_exception());
        }
    }
}

} // namespace

BoxSubscription::BoxSubscription(std::weak_ptr<ChangeNotifierState> state, std::shared_ptr<ChangeListener> listener)
    : _state(std::move(state)), _listener(std::move(listener))
{
}

// The source is left without a listener, so its destructor cancels nothing.
BoxSubscription::BoxSubscription(BoxSubscription &&other) noexcept
    : _state(std::move(other._state)), _listener(std::move(other._listener))
{
}

BoxSubscription &BoxSubscription::operator=(BoxSubscription &&other) noexcept
{
    if (this != &other) {
        // The subscription held until now ends before the new one is taken over; otherwise its
        // listener would stay registered with nobody able to cancel it.
        cancel();
        _state = std::move(other._state);
        _listener = std::move(other._listener);
    }
    return *this;
}

BoxSubscription::~BoxSubscription()
{
    cancel();
}

// Clears the flag before the removal, as queued deliveries hold the listener themselves and see
// only the flag. When the state is already gone there is no list to remove it from. A second call
// finds no listener and returns.
void BoxSubscription::cancel()
{
    if (!_listener)
        return;
    _listener->active = false;
    if (auto state = _state.lock())
        state->remove(_listener);
    _listener.reset();
    _state.reset();
}

bool BoxSubscription::isActive() const
{
    return _listener && _listener->active;
}

BoxEventStream::BoxEventStream(std::shared_ptr<ChangeNotifierState> state, std::optional<FrameKey> key)
    : _state(std::move(state)), _key(std::move(key))
{
}

BoxSubscription BoxEventStream::listen(std::function<void(const BoxEvent &)> onEvent,
                                       std::function<void()> onDone) const
{
    auto listener = std::make_shared<ChangeListener>();
    listener->key = _key;
    listener->onEvent = std::move(onEvent);
    listener->onDone = std::move(onDone);
    if (_state->closed) {
        // A closed stream is done at once.
        listener->active = false;
        if (listener->onDone)
            post([done = listener->onDone] {
                try {
                    done();
                } catch (...) {
                    reportError(std::current_exception());
                }
            });
        // No state is needed, as the listener was never added to a list; isActive() is false from
        // the start.
        return BoxSubscription({}, listener);
    }
    _state->listeners.push_back(listener);
    return BoxSubscription(_state, listener);
}

ChangeNotifier::ChangeNotifier() : _state(std::make_shared<ChangeNotifierState>()) {}

ChangeNotifier::~ChangeNotifier() = default;

// Returns early without listeners, which spares taking the frame's value.
void ChangeNotifier::notify(const Frame &frame)
{
    if (_state->closed || _state->listeners.empty())
        return;
    notify(BoxEvent{frame.key, frame.deleted ? Value() : frame.value(), frame.deleted});
}

// The listeners are fixed here, so one that is added before the queued call runs does not get this
// event.
void ChangeNotifier::notify(BoxEvent event)
{
    if (_state->closed)
        return;
    Listeners present;
    for (const auto &listener : _state->listeners) {
        if (listener->active && (!listener->key || *listener->key == event.key))
            present.push_back(listener);
    }
    if (present.empty())
        return;
    if (!post([present = std::move(present), event = std::move(event)] { deliver(present, event); }))
        qWarning("A box change event was dropped: there is no QCoreApplication to deliver it.");
}

// Queues one call for the whole batch, with the events in frame order. Values are taken now, so
// listeners see them as they were at the change.
void ChangeNotifier::notify(const std::vector<std::shared_ptr<Frame>> &frames)
{
    if (frames.size() == 1) {
        notify(*frames.front());
        return;
    }
    if (_state->closed || _state->listeners.empty())
        return;
    if (std::none_of(_state->listeners.cbegin(), _state->listeners.cend(),
                     [](const auto &listener) { return listener->key.has_value(); })) {
        // Listeners of the whole box, as mostly: each event goes to the same ones.
        Listeners present;
        for (const auto &listener : _state->listeners) {
            if (listener->active)
                present.push_back(listener);
        }
        if (present.empty())
            return;
        std::vector<BoxEvent> events;
        events.reserve(frames.size());
        for (const auto &frame : frames)
            events.push_back(BoxEvent{frame->key, frame->deleted ? Value() : frame->value(), frame->deleted});
        if (!post([present = std::move(present), events = std::move(events)] {
                for (const BoxEvent &event : events)
                    deliver(present, event);
            }))
            qWarning("A box change event was dropped: there is no QCoreApplication to deliver it.");
        return;
    }
    // At least one listener wants a single key, so each event gets its own list. With A on key 3
    // and B on the whole box, frames for 3 and 4 give (A and B, 3) and (B, 4). Events that nobody
    // wants are left out.
    std::vector<std::pair<Listeners, BoxEvent>> batch;
    batch.reserve(frames.size());
    for (const auto &frame : frames) {
        BoxEvent event{frame->key, frame->deleted ? Value() : frame->value(), frame->deleted};
        Listeners present;
        for (const auto &listener : _state->listeners) {
            if (listener->active && (!listener->key || *listener->key == event.key))
                present.push_back(listener);
        }
        if (!present.empty())
            batch.emplace_back(std::move(present), std::move(event));
    }
    if (batch.empty())
        return;
    if (!post([batch = std::move(batch)] {
            for (const auto &[listeners, event] : batch)
                deliver(listeners, event);
        }))
        qWarning("A box change event was dropped: there is no QCoreApplication to deliver it.");
}

BoxEventStream ChangeNotifier::watch(std::optional<FrameKey> key) const
{
    return BoxEventStream(_state, std::move(key));
}

void ChangeNotifier::close()
{
    if (_state->closed)
        return;
    // The listeners stay active until the queued call below runs, so events posted before the
    // close still arrive ahead of onDone.
    _state->closed = true;
    Listeners present = std::move(_state->listeners);
    _state->listeners.clear();
    if (present.empty())
        return;
    post([present = std::move(present)] {
        for (const auto &listener : present) {
            // A listener cancelled since the close gets no onDone.
            if (!listener->active)
                continue;
            listener->active = false;
            if (!listener->onDone)
                continue;
            try {
                listener->onDone();
            } catch (...) {
                reportError(std::current_exception());
            }
        }
    });
}

bool ChangeNotifier::isClosed() const
{
    return _state->closed;
}

GatheredChangeEvents::GatheredChangeEvents()
{
    ++gathering.depth;
}

GatheredChangeEvents::~GatheredChangeEvents()
{
    // Only the outermost guard delivers. With two nested guards the inner one takes the depth from
    // 2 to 1 and leaves the calls held.
    if (--gathering.depth > 0 || gathering.calls.empty())
        return;
    // The depth is 0 by now, so post() hands the joined call to the event loop instead of holding
    // it back again. The calls run in the order they were made.
    std::vector<std::function<void()>> calls = std::move(gathering.calls);
    gathering.calls.clear();
    std::function<void()> delivery = calls.size() == 1 ? std::move(calls.front()) : [calls = std::move(calls)] {
        for (const auto &call : calls)
            call();
    };
    if (!post(std::move(delivery)))
        qWarning("Box change events were dropped: there is no QCoreApplication to deliver them.");
}

} // namespace vevuvi::boxstore
