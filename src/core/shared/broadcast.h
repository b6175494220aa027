#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace vevuvi {

// How a Broadcast hands events to its listeners.
//  sync:  inside add(). An add() made by a listener during delivery is queued and
//         delivered right after the current event, so every listener sees events
//         in the order they were added.
//  async: on a later turn of the event loop of the thread that called add().
// Either way an event reaches only the listeners subscribed when it was added and
// still subscribed when it is handed over.
enum class BroadcastDelivery { sync, async };

namespace detail {
class BroadcastCore;
struct BroadcastListener;
} // namespace detail

// One listener's registration on a Broadcast. Move-only; destroying it cancels.
// After cancel() the listener receives nothing more, not even events already added.
class Subscription {
public:
    Subscription() noexcept;
    Subscription(Subscription &&other) noexcept;
    Subscription &operator=(Subscription &&other) noexcept;
    Subscription(const Subscription &) = delete;
    Subscription &operator=(const Subscription &) = delete;
    ~Subscription();

    void cancel();
    // Still to receive events or the done notice.
    bool isActive() const;

private:
    friend class detail::BroadcastCore;
    Subscription(std::weak_ptr<detail::BroadcastCore> core, std::weak_ptr<detail::BroadcastListener> listener);

    std::weak_ptr<detail::BroadcastCore> _core;
    std::weak_ptr<detail::BroadcastListener> _listener;
};

namespace detail {

// The untyped body of a Broadcast; events travel as shared_ptr<const void>.
class BroadcastCore final : public std::enable_shared_from_this<BroadcastCore> {
public:
    using DataHandler = std::function<void(const void *)>;

    explicit BroadcastCore(BroadcastDelivery delivery);
    ~BroadcastCore();
    BroadcastCore(const BroadcastCore &) = delete;
    BroadcastCore &operator=(const BroadcastCore &) = delete;

    Subscription listen(DataHandler onData, std::function<void()> onDone);
    void add(std::shared_ptr<const void> event);
    void close();
    // Cancels every listener silently (the broadcast is going away).
    void shutDown();
    void remove(const BroadcastListener *listener);

    BroadcastDelivery delivery() const noexcept { return _delivery; }
    bool isClosed() const noexcept { return _closed; }
    bool hasListener() const noexcept { return !_listeners.empty(); }
    // Called when a cancelled subscription was the last listener.
    void setOnLastListenerGone(std::function<void()> gone) { _lastListenerGone = std::move(gone); }

private:
    struct Pending;
    void schedule(Pending pending);
    static void deliver(const Pending &pending);

    BroadcastDelivery _delivery;
    bool _closed = false;
    bool _dispatching = false;
    std::shared_ptr<bool> _alive;
    std::vector<std::shared_ptr<BroadcastListener>> _listeners;
    std::vector<std::weak_ptr<BroadcastListener>> _awaitingDone; // async: notices not yet handed over
    std::vector<Pending> _queue;                                 // sync delivery: events added while dispatching
    std::function<void()> _lastListenerGone;
};

} // namespace detail

// A broadcast stream of T: any number of listeners, each given every event added
// while it is subscribed (see BroadcastDelivery for timing). Events added while
// nobody listens are dropped. A listener may subscribe, cancel (itself or others),
// add or close from inside its handler. A listener that throws is reported and the
// others still get the event.
//
// close() ends the stream: each listener subscribed then gets onDone after the
// events already added (on the same delivery path), and is then unsubscribed.
// add() after close() throws StateError; listening to a closed broadcast gives a
// subscription whose onDone comes on the next event-loop turn; closing twice does
// nothing. Destroying the broadcast cancels every subscription without onDone and
// drops events not yet delivered. Use on one thread.
template <typename T>
class Broadcast {
public:
    explicit Broadcast(BroadcastDelivery delivery = BroadcastDelivery::async)
        : _core(std::make_shared<detail::BroadcastCore>(delivery))
    {
    }
    ~Broadcast()
    {
        if (_core)
            _core->shutDown();
    }
    Broadcast(Broadcast &&) noexcept = default;
    Broadcast &operator=(Broadcast &&other) noexcept
    {
        if (this != &other) {
            if (_core)
                _core->shutDown();
            _core = std::move(other._core);
        }
        return *this;
    }
    Broadcast(const Broadcast &) = delete;
    Broadcast &operator=(const Broadcast &) = delete;

    [[nodiscard]] Subscription listen(std::function<void(const T &)> onData, std::function<void()> onDone = {})
    {
        return _core->listen(
            [handler = std::move(onData)](const void *event) {
                if (handler)
                    handler(*static_cast<const T *>(event));
            },
            std::move(onDone));
    }

    void add(T event) { _core->add(std::make_shared<const T>(std::move(event))); }
    void close() { _core->close(); }

    BroadcastDelivery delivery() const noexcept { return _core->delivery(); }
    bool isClosed() const noexcept { return _core->isClosed(); }
    bool hasListener() const noexcept { return _core->hasListener(); }
    // `gone` runs whenever the cancelled subscription was the last one listening.
    void setOnLastListenerGone(std::function<void()> gone) { _core->setOnLastListenerGone(std::move(gone)); }

private:
    std::shared_ptr<detail::BroadcastCore> _core;
};

} // namespace vevuvi
