/*
 * Connects the step counter port, the permission callback, the clock and the repository. Counting
 * starts only after the availability check passes, and that check asks the port before the
 * permission. Live readings come through `watch` and reach the store only when passed to
 * `applyReading`, which `syncToday` also uses for a single current reading. `syncNativeHistory`
 * takes another path and writes the platform's day counts directly over the stored ones.
 */
#include "features/fitness/domain/steps/step_tracking_coordinator.h"

#include "core/shared/clock_service.h"
#include "features/fitness/domain/analytics/fitness_time_range.h"
#include "features/fitness/domain/fitness_repository.h"

using namespace std::chrono_literals;

namespace vevuvi {

StepTrackingCoordinator::StepTrackingCoordinator(Dependencies dependencies) : _d(std::move(dependencies)) {}

QCoro::Task<StepCounterAvailability> StepTrackingCoordinator::availability(bool requestPermission)
{
    // The copy lives in the coroutine frame, so the port and the permission callback stay alive
    // across the suspensions below without going through `this`.
    const auto d = _d;
    const auto platform = co_await d.port->availability();
    // These states can't be changed by a permission, so the user isn't asked. Any other answer
    // from the port, even a denied permission, is decided by the callback.
    if (platform == StepCounterAvailability::unsupportedPlatform
        || platform == StepCounterAvailability::sensorUnavailable || platform == StepCounterAvailability::unavailable)
        co_return platform;
    // With no callback the permission can't be confirmed, so counting is held back even when the
    // port reports itself available.
    if (!d.permission)
        co_return StepCounterAvailability::permissionRequired;
    switch (co_await d.permission(requestPermission)) {
    case AppPermissionStatus::permanentlyDenied:
    case AppPermissionStatus::restricted:
        co_return StepCounterAvailability::permissionDenied;
    case AppPermissionStatus::granted:
    case AppPermissionStatus::limited:
    case AppPermissionStatus::provisional:
    case AppPermissionStatus::notRequired:
        co_return StepCounterAvailability::available;
    // A plain denial can still be asked again, so it is reported as required, unlike the permanent
    // one above.
    case AppPermissionStatus::denied:
    case AppPermissionStatus::unsupported:
        break;
    }
    co_return StepCounterAvailability::permissionRequired;
}

QCoro::Task<void> StepTrackingCoordinator::setNotificationGoal(std::optional<int> goal)
{
    const auto port = _d.port;
    co_await port->setStepNotificationGoal(goal);
}

QCoro::Task<void> StepTrackingCoordinator::setStepCountNotificationEnabled(bool enabled)
{
    const auto port = _d.port;
    co_await port->setStepCountNotificationEnabled(enabled);
}

QCoro::Task<StepDailyRecord> StepTrackingCoordinator::applyReading(QString userId, StepCounterReading reading)
{
    const auto d = _d;
    const DateTime now = d.clock->now();
    // The lookup must use the same day that `accumulate` derives from the reading; otherwise the
    // new count would build on another day's record.
    const DateTime day = fitnessCalendarDay(reading.date.value_or(now));
    const auto existing = co_await d.repository->getStepRecordForDay(userId, day);
    // A stamp more than a minute ahead of the clock is the clock's time.
    const DateTime stamp = reading.recordedAt.isAfter(now.add(60s)) ? now : reading.recordedAt;
    const StepDailyRecord next = StepDailyAccumulator().accumulate(day, existing, reading, stamp, userId);
    co_await d.repository->saveStepRecord(next);
    co_return next;
}

QCoro::Task<void> StepTrackingCoordinator::disableTracking()
{
    const auto port = _d.port;
    co_await port->stopTracking();
}

QCoro::Task<bool> StepTrackingCoordinator::start(bool requestPermission)
{
    const auto port = _d.port;
    // False covers both a failed check here and a port that declines to start; errors are thrown
    // instead.
    if (co_await availability(requestPermission) != StepCounterAvailability::available)
        co_return false;
    co_return co_await port->startTracking();
}

QCoro::Task<bool> StepTrackingCoordinator::enableTracking()
{
    return start(true);
}

QCoro::Task<bool> StepTrackingCoordinator::resumeTracking()
{
    return start(false);
}

QCoro::Task<bool> StepTrackingCoordinator::isTracking()
{
    const auto port = _d.port;
    co_return co_await port->isTracking();
}

QCoro::Task<QList<StepDailyRecord>> StepTrackingCoordinator::history(QString userId)
{
    const auto d = _d;
    const DateTime now = d.clock->now();
    // Today and the 369 days before it make 370, the same span that `syncNativeHistory` requests.
    const DateTime from = fitnessAddCalendarDays(now, -369);
    // One microsecond less keeps the upper bound short of tomorrow's value.
    const DateTime to = fitnessAddCalendarDays(now, 1).subtract(1us);
    co_return co_await d.repository->getStepRecords(userId, from, to);
}

Subscription StepTrackingCoordinator::watch(std::function<void(const StepCounterReading &)> onReading,
                                            std::function<void()> onDone)
{
    return _d.port->watch(std::move(onReading), std::move(onDone));
}

QCoro::Task<std::optional<StepDailyRecord>> StepTrackingCoordinator::syncToday(QString userId)
{
    const auto port = _d.port;
    // Passing false means a sync never opens a permission prompt. An empty result stands for
    // either no access or no reading, and nothing is saved in both cases.
    if (co_await availability(false) != StepCounterAvailability::available)
        co_return std::nullopt;
    const auto reading = co_await port->readCurrent();
    if (!reading)
        co_return std::nullopt;
    co_return co_await applyReading(userId, *reading);
}

QCoro::Task<void> StepTrackingCoordinator::syncNativeHistory(QString userId)
{
    const auto d = _d;
    const auto snapshots = co_await d.port->readHistory(370);
    for (const StepCounterDailySnapshot &snapshot : snapshots) {
        // Fetched for what the snapshot can't supply: it has no baseline, and its total and boot
        // id are optional.
        const auto existing = co_await d.repository->getStepRecordForDay(userId, snapshot.date);
        // The platform's count replaces the stored steps even when it is lower; nothing is added
        // up here.
        StepDailyRecord record{.userId = userId,
                               .date = snapshot.date,
                               .steps = snapshot.steps,
                               .source = FitnessRecordSource::androidStepCounter,
                               .sensorBaseline = existing ? existing->sensorBaseline : std::nullopt,
                               .sensorTotal = snapshot.sensorTotal,
                               .bootSessionId = snapshot.bootSessionId,
                               .updatedAt = snapshot.updatedAt};
        // Keeping the stored total and boot id matters for the next live reading, because
        // `accumulate` measures its rise from that total and compares the boot ids first.
        if (!record.sensorTotal && existing)
            record.sensorTotal = existing->sensorTotal;
        if (!record.bootSessionId && existing)
            record.bootSessionId = existing->bootSessionId;
        // Awaited inside the loop, so an error stops the run with the earlier days already saved.
        co_await d.repository->saveStepRecord(record.validated());
    }
}

QCoro::Task<bool> StepTrackingCoordinator::openPermissionSettings()
{
    // The callback is optional; without one the answer is false, the same as when the page didn't
    // open.
    const auto open = _d.openPermissionSettings;
    if (!open)
        co_return false;
    co_return co_await open();
}

QCoro::Task<void> StepTrackingCoordinator::activateAccount(QString userId)
{
    const auto port = _d.port;
    co_await port->bindUser(userId);
}

QCoro::Task<QList<StepCounterHourlySnapshot>> StepTrackingCoordinator::hourlyHistory(int days)
{
    const auto port = _d.port;
    co_return co_await port->readHourlyHistory(days);
}

} // namespace vevuvi
