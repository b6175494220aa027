#include "features/fitness/domain/walking/walking_session_coordinator.h"

#include "core/errors/core_error.h"
#include "core/shared/clock_service.h"
#include "core/shared/uuid.h"
#include "features/fitness/domain/analytics/fitness_time_range.h"
#include "features/fitness/domain/fitness_repository.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

qint64 clampSteps(qint64 steps)
{
    return std::clamp<qint64>(steps, 0, walkingStepCeiling);
}

void requireUser(const QString &userId)
{
    if (userId.trimmed().isEmpty())
        throw ArgumentError(u"Must not be blank."_s, u"userId"_s);
}

} // namespace

WalkingSessionCoordinator::WalkingSessionCoordinator(Dependencies dependencies) : _d(std::move(dependencies)) {}

QCoro::Task<WalkingTrackingAvailability> WalkingSessionCoordinator::availability()
{
    const auto port = _d.port;
    co_return co_await port->availability();
}

QCoro::Task<WalkingTrackingSnapshot> WalkingSessionCoordinator::current()
{
    const auto port = _d.port;
    co_return co_await port->current();
}

Subscription WalkingSessionCoordinator::watch(std::function<void(const WalkingTrackingSnapshot &)> onSnapshot,
                                              std::function<void()> onDone)
{
    return _d.port->watch(std::move(onSnapshot), std::move(onDone));
}

Subscription WalkingSessionCoordinator::watchSteps(std::function<void(const StepCounterReading &)> onReading,
                                                   std::function<void()> onDone)
{
    return _d.steps->watch(std::move(onReading), std::move(onDone));
}

QCoro::Task<WalkingStepBaseline> WalkingSessionCoordinator::captureStepBaseline()
{
    const Dependencies d = _d;
    const DateTime now = d.clock->now();
    const std::optional<StepCounterReading> reading = co_await d.steps->readCurrent();
    const DateTime date = reading && reading->date ? *reading->date : now;
    const qint64 steps = reading && reading->steps ? *reading->steps : 0;
    co_return WalkingStepBaseline{fitnessCalendarDay(date), clampSteps(steps)};
}

QCoro::Task<WalkingStartResult> WalkingSessionCoordinator::start(QString userId)
{
    requireUser(userId);
    const Dependencies d = _d;
    const WalkingStepBaseline baseline = co_await captureStepBaseline();
    const QString id = d.newId ? d.newId() : uuidV7();
    WalkingTrackingSnapshot snapshot = co_await d.port->start(id, baseline.steps, baseline.day);
    co_return WalkingStartResult{std::move(snapshot), baseline};
}

QCoro::Task<WalkingTrackingSnapshot> WalkingSessionCoordinator::pause()
{
    const auto port = _d.port;
    co_return co_await port->pause();
}

QCoro::Task<WalkingTrackingSnapshot> WalkingSessionCoordinator::resume()
{
    const auto port = _d.port;
    co_return co_await port->resume();
}

QCoro::Task<WalkingTrackingSnapshot> WalkingSessionCoordinator::cancel()
{
    const auto port = _d.port;
    co_return co_await port->cancel();
}

std::optional<WalkingStepBaseline>
WalkingSessionCoordinator::baselineFromSnapshot(const WalkingTrackingSnapshot &snapshot)
{
    if (!snapshot.stepBaselineDay || !snapshot.stepBaselineSteps)
        return std::nullopt;
    return WalkingStepBaseline{fitnessCalendarDay(*snapshot.stepBaselineDay), clampSteps(*snapshot.stepBaselineSteps)};
}

QCoro::Task<qint64> WalkingSessionCoordinator::calculateSessionSteps(WalkingStepBaseline baseline)
{
    const DateTime now = _d.clock->now();
    co_return co_await calculateSessionSteps(std::move(baseline), now);
}

QCoro::Task<qint64> WalkingSessionCoordinator::calculateSessionSteps(WalkingStepBaseline baseline, DateTime at)
{
    const Dependencies d = _d;
    (void)co_await d.steps->readCurrent();
    const qint64 baselineDay = fitnessCivilDay(baseline.day);
    const qint64 today = fitnessCivilDay(at);
    // Calendar days, so a 23- or 25-hour day still counts as one.
    const qint64 days = today - baselineDay;
    qint64 total = 0;
    if (days > 0) {
        const int asked = int(std::clamp<qint64>(days + 1, 2, 370));
        const QList<StepCounterDailySnapshot> history = co_await d.steps->readHistory(asked);
        for (const StepCounterDailySnapshot &entry : history) {
            const qint64 day = fitnessCivilDay(entry.date);
            if (day < baselineDay || day > today)
                continue;
            total += day == baselineDay ? clampSteps(entry.steps - baseline.steps) : clampSteps(entry.steps);
            total = clampSteps(total);
        }
    } else {
        const std::optional<StepCounterReading> reading = co_await d.steps->readCurrent();
        if (!reading || !reading->date || fitnessCivilDay(*reading->date) != baselineDay)
            co_return 0;
        total = reading->steps.value_or(0) - baseline.steps;
    }
    co_return clampSteps(total);
}

QCoro::Task<WalkingSession> WalkingSessionCoordinator::finish(WalkingStepBaseline baseline, QString userId)
{
    requireUser(userId);
    const Dependencies d = _d;
    const WalkingTrackingSnapshot paused = co_await d.port->pause();
    if (!paused.sessionId || !paused.startedAt)
        throw StateError(u"Walking session state is incomplete."_s);
    const DateTime now = d.clock->now();
    const qint64 steps = co_await calculateSessionSteps(baseline, now);
    const DateTime ended = now.isBefore(*paused.startedAt) ? *paused.startedAt : now;
    WalkingSession session;
    session.id = *paused.sessionId;
    session.userId = userId;
    session.startedAt = *paused.startedAt;
    session.endedAt = ended;
    session.activeDuration = paused.activeDuration;
    session.steps = steps;
    session.distanceMeters = paused.distanceMeters;
    session.route = paused.route;
    session.createdAt = now;
    session.updatedAt = now;
    session = session.validated();
    co_await d.repository->saveWalkingSession(session);
    bool stopped = true;
    try {
        co_await d.port->stop();
    } catch (...) {
        stopped = false;
    }
    if (!stopped)
        (void)co_await d.port->cancel();
    co_return session;
}

QCoro::Task<WalkingTrackingAvailability> WalkingSessionCoordinator::requestLocationPermission()
{
    const Dependencies d = _d;
    // A platform that cannot record walks has nothing to ask the user for.
    if (co_await d.port->availability() == WalkingTrackingAvailability::unsupportedPlatform)
        co_return WalkingTrackingAvailability::unsupportedPlatform;
    const AppPermissionStatus status =
        d.requestLocation ? co_await d.requestLocation() : AppPermissionStatus::unsupported;
    switch (status) {
    case AppPermissionStatus::granted:
    case AppPermissionStatus::limited:
    case AppPermissionStatus::provisional:
    case AppPermissionStatus::notRequired: {
        const WalkingTrackingAvailability now = co_await d.port->availability();
        co_return now == WalkingTrackingAvailability::permissionRequired ? WalkingTrackingAvailability::permissionDenied
                                                                         : now;
    }
    case AppPermissionStatus::permanentlyDenied:
    case AppPermissionStatus::restricted:
        co_return WalkingTrackingAvailability::permissionDenied;
    default:
        co_return WalkingTrackingAvailability::permissionRequired;
    }
}

QCoro::Task<void> WalkingSessionCoordinator::openPermissionSettings()
{
    const auto open = _d.openPermissionSettings;
    if (open)
        (void)co_await open();
}

} // namespace vevuvi
