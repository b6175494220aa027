/*
 * Serves step counter requests where no step sensor is supported, and passes user ids on to
 * whichever port is in use. The adapter answers with fixed empty, false or unsupported results and
 * stores no readings. The factory hands out one shared adapter, while the coordinator cleans up a
 * user id before it binds it.
 */
#include "features/fitness/domain/step_counter_account_coordinator.h"
#include "features/fitness/domain/step_counter_port.h"

namespace vevuvi {

UnsupportedStepCounterAdapter::UnsupportedStepCounterAdapter()
{
    // Closed from the start, so a listener added through watch is told it is done and does not
    // wait for readings that never come.
    _closed.close();
}

QCoro::Task<StepCounterAvailability> UnsupportedStepCounterAdapter::availability()
{
    co_return StepCounterAvailability::unsupportedPlatform;
}

QCoro::Task<std::optional<StepCounterReading>> UnsupportedStepCounterAdapter::readCurrent()
{
    co_return std::nullopt;
}

QCoro::Task<QList<StepCounterDailySnapshot>> UnsupportedStepCounterAdapter::readHistory(int)
{
    co_return QList<StepCounterDailySnapshot>{};
}

QCoro::Task<QList<StepCounterHourlySnapshot>> UnsupportedStepCounterAdapter::readHourlyHistory(int)
{
    co_return QList<StepCounterHourlySnapshot>{};
}

Subscription UnsupportedStepCounterAdapter::watch(std::function<void(const StepCounterReading &)> onReading,
                                                  std::function<void()> onDone)
{
    // A closed broadcast tells its new listener it is done on the next loop turn.
    return _closed.listen(std::move(onReading), std::move(onDone));
}

QCoro::Task<bool> UnsupportedStepCounterAdapter::startTracking()
{
    co_return false;
}

QCoro::Task<void> UnsupportedStepCounterAdapter::stopTracking()
{
    co_return;
}

QCoro::Task<void> UnsupportedStepCounterAdapter::setStepNotificationGoal(std::optional<int>)
{
    co_return;
}

QCoro::Task<void> UnsupportedStepCounterAdapter::setStepCountNotificationEnabled(bool)
{
    co_return;
}

QCoro::Task<void> UnsupportedStepCounterAdapter::bindUser(std::optional<QString>)
{
    co_return;
}

QCoro::Task<bool> UnsupportedStepCounterAdapter::isTracking()
{
    co_return false;
}

std::shared_ptr<StepCounterPort> StepCounterPlatformFactory::create()
{
    // Built on the first call and shared by every later caller.
    static const auto adapter = std::make_shared<UnsupportedStepCounterAdapter>();
    return adapter;
}

StepCounterAccountCoordinator::StepCounterAccountCoordinator(std::shared_ptr<StepCounterPort> port)
    : _port(std::move(port))
{
}

QCoro::Task<void> StepCounterAccountCoordinator::activate(std::optional<QString> userId)
{
    if (!_port)
        co_return;
    // The coroutine keeps its own reference, so the port outlives the suspension below even if the
    // coordinator is destroyed meanwhile.
    const auto port = _port;
    std::optional<QString> bound;
    // An absent or whitespace-only id binds nobody, while " u1 " is bound as "u1".
    if (userId && !userId->trimmed().isEmpty())
        bound = userId->trimmed();
    try {
        co_await port->bindUser(bound);
    } catch (...) {
        // Best effort: the previous binding stays as the port left it.
    }
}

} // namespace vevuvi
