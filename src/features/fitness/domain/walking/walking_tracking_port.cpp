#include "features/fitness/domain/walking/walking_tracking_port.h"

#include "features/fitness/domain/step_counter_account_coordinator.h"

namespace vevuvi {

WalkingTrackingSnapshot WalkingTrackingSnapshot::idle(DateTime now)
{
    WalkingTrackingSnapshot snapshot;
    snapshot.capturedAt = std::move(now);
    return snapshot;
}

UnsupportedWalkingTrackingAdapter::UnsupportedWalkingTrackingAdapter()
{
    _closed.close();
}

QCoro::Task<WalkingTrackingAvailability> UnsupportedWalkingTrackingAdapter::availability()
{
    co_return WalkingTrackingAvailability::unsupportedPlatform;
}

QCoro::Task<void> UnsupportedWalkingTrackingAdapter::bindUser(std::optional<QString>)
{
    co_return;
}

QCoro::Task<WalkingTrackingSnapshot> UnsupportedWalkingTrackingAdapter::current()
{
    co_return WalkingTrackingSnapshot::idle(DateTime::now());
}

Subscription UnsupportedWalkingTrackingAdapter::watch(std::function<void(const WalkingTrackingSnapshot &)> onSnapshot,
                                                      std::function<void()> onDone)
{
    // A closed broadcast tells its new listener it is done on the next loop turn.
    return _closed.listen(std::move(onSnapshot), std::move(onDone));
}

QCoro::Task<WalkingTrackingSnapshot> UnsupportedWalkingTrackingAdapter::start(QString, qint64, DateTime)
{
    co_return WalkingTrackingSnapshot::idle(DateTime::now());
}

QCoro::Task<WalkingTrackingSnapshot> UnsupportedWalkingTrackingAdapter::pause()
{
    co_return WalkingTrackingSnapshot::idle(DateTime::now());
}

QCoro::Task<WalkingTrackingSnapshot> UnsupportedWalkingTrackingAdapter::resume()
{
    co_return WalkingTrackingSnapshot::idle(DateTime::now());
}

QCoro::Task<void> UnsupportedWalkingTrackingAdapter::stop()
{
    co_return;
}

QCoro::Task<WalkingTrackingSnapshot> UnsupportedWalkingTrackingAdapter::cancel()
{
    co_return WalkingTrackingSnapshot::idle(DateTime::now());
}

std::shared_ptr<WalkingTrackingPort> WalkingTrackingPlatformFactory::create()
{
    static const auto adapter = std::make_shared<UnsupportedWalkingTrackingAdapter>();
    return adapter;
}

WalkingTrackingAccountCoordinator::WalkingTrackingAccountCoordinator(std::shared_ptr<WalkingTrackingPort> port)
    : _port(std::move(port))
{
}

QCoro::Task<void> WalkingTrackingAccountCoordinator::activate(std::optional<QString> userId)
{
    if (!_port)
        co_return;
    std::optional<QString> bound;
    if (userId) {
        const QString trimmed = userId->trimmed();
        if (!trimmed.isEmpty())
            bound = trimmed;
    }
    try {
        co_await _port->bindUser(std::move(bound));
    } catch (...) {
    }
}

} // namespace vevuvi
