#pragma once

#include "core/permissions/app_permission.h"
#include "features/fitness/domain/entities/walking_session.h"
#include "features/fitness/domain/step_counter_port.h"
#include "features/fitness/domain/walking/walking_tracking_port.h"

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

namespace vevuvi {

class ClockService;
class FitnessRepository;

// Every step count of a walk lies in 0..2^31.
inline constexpr qint64 walkingStepCeiling = 2'147'483'648LL;

// The day's step count when a walk started.
struct WalkingStepBaseline {
    // Local midnight of the day the count was read on.
    DateTime day;
    qint64 steps = 0;
    friend bool operator==(const WalkingStepBaseline &, const WalkingStepBaseline &) = default;
};

struct WalkingStartResult {
    WalkingTrackingSnapshot snapshot;
    WalkingStepBaseline baseline;
};

// The one way from the live walk to the platform recorder: adds the walk's id and owner, its
// steps from the day's step counter, the saving and the location permission. Holds no state;
// errors of the ports, the permission and the store reach the caller.
class WalkingSessionCoordinator {
public:
    struct Dependencies {
        std::shared_ptr<WalkingTrackingPort> port;
        std::shared_ptr<StepCounterPort> steps;
        std::shared_ptr<FitnessRepository> repository;
        std::shared_ptr<ClockService> clock;
        // Asks for the location permission while in use.
        std::function<QCoro::Task<AppPermissionStatus>()> requestLocation;
        // Opens this application's page of the system settings.
        std::function<QCoro::Task<bool>()> openPermissionSettings;
        // A new time-ordered id; uuidV7 when empty.
        std::function<QString()> newId;
    };

    explicit WalkingSessionCoordinator(Dependencies dependencies);

    QCoro::Task<WalkingTrackingAvailability> availability();
    QCoro::Task<WalkingTrackingSnapshot> current();
    [[nodiscard]] Subscription watch(std::function<void(const WalkingTrackingSnapshot &)> onSnapshot,
                                     std::function<void()> onDone = {});
    [[nodiscard]] Subscription watchSteps(std::function<void(const StepCounterReading &)> onReading,
                                          std::function<void()> onDone = {});
    // Reads the step baseline first, then starts the platform walk under a new id. ArgumentError
    // for a blank user.
    QCoro::Task<WalkingStartResult> start(QString userId);
    QCoro::Task<WalkingTrackingSnapshot> pause();
    QCoro::Task<WalkingTrackingSnapshot> resume();
    // Pauses, measures and saves the walk, then ends it on the platform. A failure before the
    // save leaves the walk paused and nothing stored.
    QCoro::Task<WalkingSession> finish(WalkingStepBaseline baseline, QString userId);
    QCoro::Task<WalkingTrackingSnapshot> cancel();
    // Steps since the baseline, measured now.
    QCoro::Task<qint64> calculateSessionSteps(WalkingStepBaseline baseline);
    QCoro::Task<qint64> calculateSessionSteps(WalkingStepBaseline baseline, DateTime at);
    static std::optional<WalkingStepBaseline> baselineFromSnapshot(const WalkingTrackingSnapshot &snapshot);
    // Asks for the location permission and says what follows; on a platform that cannot record
    // walks it answers unsupportedPlatform without asking.
    QCoro::Task<WalkingTrackingAvailability> requestLocationPermission();
    QCoro::Task<void> openPermissionSettings();

private:
    QCoro::Task<WalkingStepBaseline> captureStepBaseline();

    Dependencies _d;
};

} // namespace vevuvi
