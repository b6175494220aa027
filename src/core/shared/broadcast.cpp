#include "core/shared/broadcast.h"

#include "core/errors/core_error.h"
#include "core/shared/spawn.h"

#include <QMetaObject>
#include <QObject>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace detail {

struct BroadcastListener {
    BroadcastCore::DataHandler onData;
    std::function<void()> onDone;
    bool active = true;
};

// One event (or the done notice, when `event` is null) and the listeners it is for.
struct BroadcastCore::Pending {
    std::shared_ptr<const void> event;
    std::vector<std::shared_ptr<BroadcastListener>> recipients;
    std::shared_ptr<const bool> alive; // false once the broadcast is destroyed
};

namespace {

// Posted deliveries go through one plain object per thread, so they run on the
// thread that added the event, in the order they were added.
QObject *deliveryContext()
{
    thread_local std::unique_ptr<QObject> context;
    if (!context)
        context = std::make_unique<QObject>();
    return context.get();
}

} // namespace

BroadcastCore::BroadcastCore(BroadcastDelivery delivery) : _delivery(delivery), _alive(std::make_shared<bool>(true)) {}

BroadcastCore::~BroadcastCore()
{
    shutDown();
}

Subscription BroadcastCore::listen(DataHandler onData, std::function<void()> onDone)
{
    auto listener = std::make_shared<BroadcastListener>();
    listener->onData = std::move(onData);
    listener->onDone = std::move(onDone);
    if (_closed) {
        Pending pending{nullptr, {listener}, _alive};
        QMetaObject::invokeMethod(
            deliveryContext(), [pending = std::move(pending)]() { deliver(pending); }, Qt::QueuedConnection);
    } else {
        _listeners.push_back(listener);
    }
    return Subscription(weak_from_this(), listener);
}

void BroadcastCore::add(std::shared_ptr<const void> event)
{
    if (_closed)
        throw StateError(u"Cannot add event after closing"_s);
    if (_listeners.empty())
        return;
    schedule(Pending{std::move(event), _listeners, _alive});
}

void BroadcastCore::close()
{
    if (_closed)
        return;
    _closed = true;
    std::vector<std::shared_ptr<BroadcastListener>> recipients = std::move(_listeners);
    _listeners.clear();
    if (_delivery == BroadcastDelivery::async)
        _awaitingDone.assign(recipients.begin(), recipients.end());
    if (!recipients.empty())
        schedule(Pending{nullptr, std::move(recipients), _alive});
}

void BroadcastCore::shutDown()
{
    *_alive = false;
    _closed = true;
    for (const std::shared_ptr<BroadcastListener> &listener : _listeners)
        listener->active = false;
    _listeners.clear();
    for (const std::weak_ptr<BroadcastListener> &weak : _awaitingDone) {
        if (std::shared_ptr<BroadcastListener> listener = weak.lock())
            listener->active = false;
    }
    _awaitingDone.clear();
    _queue.clear();
}

void BroadcastCore::remove(const BroadcastListener *listener)
{
    const auto removed = std::erase_if(
        _listeners, [listener](const std::shared_ptr<BroadcastListener> &l) { return l.get() == listener; });
    if (removed > 0 && _listeners.empty() && _lastListenerGone) {
        const std::function<void()> gone = _lastListenerGone;
        gone();
    }
}

void BroadcastCore::schedule(Pending pending)
{
    if (_delivery == BroadcastDelivery::async) {
        QMetaObject::invokeMethod(
            deliveryContext(), [pending = std::move(pending)]() { deliver(pending); }, Qt::QueuedConnection);
        return;
    }
    if (_dispatching) {
        _queue.push_back(std::move(pending));
        return;
    }
    const std::shared_ptr<BroadcastCore> self = shared_from_this(); // a listener may destroy the broadcast
    _dispatching = true;
    deliver(pending);
    while (!_queue.empty()) {
        Pending next = std::move(_queue.front());
        _queue.erase(_queue.begin());
        deliver(next);
    }
    _dispatching = false;
}

void BroadcastCore::deliver(const Pending &pending)
{
    for (const std::shared_ptr<BroadcastListener> &listener : pending.recipients) {
        if (!*pending.alive) {
            for (const std::shared_ptr<BroadcastListener> &dropped : pending.recipients)
                dropped->active = false;
            return;
        }
        if (!listener->active)
            continue;
        try {
            if (pending.event) {
                if (listener->onData)
                    listener->onData(pending.event.get());
            } else {
                listener->active = false;
                if (listener->onDone)
                    listener->onDone();
            }
        } catch (...) {
            reportError(std::current_exception());
        }
    }
}

} // namespace detail

Subscription::Subscription() noexcept = default;

Subscription::Subscription(std::weak_ptr<detail::BroadcastCore> core, std::weak_ptr<detail::BroadcastListener> listener)
    : _core(std::move(core)), _listener(std::move(listener))
{
}

Subscription::Subscription(Subscription &&other) noexcept = default;

Subscription &Subscription::operator=(Subscription &&other) noexcept
{
    if (this != &other) {
        cancel();
        _core = std::move(other._core);
        _listener = std::move(other._listener);
    }
    return *this;
}

Subscription::~Subscription()
{
    cancel();
}

void Subscription::cancel()
{
    std::shared_ptr<detail::BroadcastListener> listener = _listener.lock();
    _listener.reset();
    std::shared_ptr<detail::BroadcastCore> core = _core.lock();
    _core.reset();
    if (!listener)
        return;
    listener->active = false;
    if (core)
        core->remove(listener.get());
}

bool Subscription::isActive() const
{
    const std::shared_ptr<detail::BroadcastListener> listener = _listener.lock();
    return listener && listener->active;
}

} // namespace vevuvi
