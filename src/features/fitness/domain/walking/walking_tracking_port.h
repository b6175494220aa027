#pragma once

#include "core/datetime/date_time.h"
#include "core/shared/broadcast.h"
#include "core/shared/enum_names.h"
#include "features/fitness/domain/entities/walking_session.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

namespace vevuvi {

enum class WalkingTrackingAvailability {
    available,
    permissionRequired,
    permissionDenied,
    locationServicesDisabled,
    unsupportedPlatform,
    unavailable
};
constexpr auto enumNameTable(WalkingTrackingAvailability)
{
    return enumNames(u"available", u"permissionRequired", u"permissionDenied", u"locationServicesDisabled",
                     u"unsupportedPlatform", u"unavailable");
}

enum class WalkingTrackingStatus { idle, active, paused };
constexpr auto enumNameTable(WalkingTrackingStatus)
{
    return enumNames(u"idle", u"active", u"paused");
}

// The platform's view of its walk at `capturedAt`.
struct WalkingTrackingSnapshot {
    std::optional<QString> sessionId;
    WalkingTrackingStatus status = WalkingTrackingStatus::idle;
    std::optional<DateTime> startedAt;
    Duration activeDuration{0};
    double distanceMeters = 0.0;
    QList<WalkingRoutePoint> route;
    DateTime capturedAt;
    std::optional<DateTime> stepBaselineDay;
    std::optional<qint64> stepBaselineSteps;
    // An unfinished walk the platform brought back paused.
    bool restoredPaused = false;
    // "locationUnavailable" when location fixes stopped.
    std::optional<QString> errorCode;

    // No walk held, captured at `now`.
    static WalkingTrackingSnapshot idle(DateTime now);
    // A walk is held (active or paused).
    bool isTracked() const { return status != WalkingTrackingStatus::idle; }

    friend bool operator==(const WalkingTrackingSnapshot &, const WalkingTrackingSnapshot &) = default;
};

// A failure reported by the tracking platform; its text names the condition.
class WalkingTrackingPlatformError : public std::runtime_error {
public:
    explicit WalkingTrackingPlatformError(const QString &message)
        : std::runtime_error(message.toStdString()), _message(message)
    {
    }
    const QString &message() const noexcept { return _message; }

private:
    QString _message;
};

// The platform's walk recorder: at most one walk at a time for the bound user. The platform
// measures distance and active time; `watch` gives a snapshot after every change.
class WalkingTrackingPort {
public:
    virtual ~WalkingTrackingPort() = default;

    virtual QCoro::Task<WalkingTrackingAvailability> availability() = 0;
    virtual QCoro::Task<void> bindUser(std::optional<QString> userId) = 0;
    virtual QCoro::Task<WalkingTrackingSnapshot> current() = 0;
    [[nodiscard]] virtual Subscription watch(std::function<void(const WalkingTrackingSnapshot &)> onSnapshot,
                                             std::function<void()> onDone = {}) = 0;
    // Keeps the step baseline with the walk and reports it in every later snapshot.
    virtual QCoro::Task<WalkingTrackingSnapshot> start(QString sessionId, qint64 baselineSteps,
                                                       DateTime baselineDay) = 0;
    virtual QCoro::Task<WalkingTrackingSnapshot> pause() = 0;
    virtual QCoro::Task<WalkingTrackingSnapshot> resume() = 0;
    // Ends the walk on the platform once it is saved.
    virtual QCoro::Task<void> stop() = 0;
    // Drops the walk unsaved.
    virtual QCoro::Task<WalkingTrackingSnapshot> cancel() = 0;
};

// No walk recorder on this platform: idle snapshots, nothing ever fails. Its `watch` ends on the
// next loop turn without a snapshot.
class UnsupportedWalkingTrackingAdapter final : public WalkingTrackingPort {
public:
    UnsupportedWalkingTrackingAdapter();

    QCoro::Task<WalkingTrackingAvailability> availability() override;
    QCoro::Task<void> bindUser(std::optional<QString> userId) override;
    QCoro::Task<WalkingTrackingSnapshot> current() override;
    Subscription watch(std::function<void(const WalkingTrackingSnapshot &)> onSnapshot,
                       std::function<void()> onDone = {}) override;
    QCoro::Task<WalkingTrackingSnapshot> start(QString sessionId, qint64 baselineSteps, DateTime baselineDay) override;
    QCoro::Task<WalkingTrackingSnapshot> pause() override;
    QCoro::Task<WalkingTrackingSnapshot> resume() override;
    QCoro::Task<void> stop() override;
    QCoro::Task<WalkingTrackingSnapshot> cancel() override;

private:
    Broadcast<WalkingTrackingSnapshot> _closed;
};

// The walk recorder of the running platform: on this desktop one shared unsupported adapter.
class WalkingTrackingPlatformFactory {
public:
    static std::shared_ptr<WalkingTrackingPort> create();
};

} // namespace vevuvi
