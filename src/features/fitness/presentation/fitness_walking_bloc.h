#pragma once

#include "core/shared/broadcast.h"
#include "core/shared/state_machine.h"
#include "features/fitness/domain/walking/walking_session_coordinator.h"

#include <QString>

#include <memory>
#include <optional>
#include <variant>

namespace vevuvi {

enum class FitnessWalkingStatus { initial, loading, ready, saving, failure };

struct FitnessWalkingState {
    FitnessWalkingStatus status = FitnessWalkingStatus::initial;
    QString userId;
    WalkingTrackingAvailability availability = WalkingTrackingAvailability::unavailable;
    // Only ever replaced, never cleared.
    std::optional<WalkingTrackingSnapshot> snapshot;
    // Steps of the walk in progress, or of the walk just saved.
    qint64 liveSteps = 0;
    std::optional<WalkingSession> completedSession;
    bool isBusy = false;
    std::optional<QString> message;
    std::optional<QString> errorMessage;
    int messageToken = 0;

    // The snapshot holds an active or paused walk.
    bool isTracking() const { return snapshot && snapshot->isTracked(); }
};

struct FitnessWalkingStarted {
    QString userId;
};
struct FitnessWalkingPermissionRequested {};
struct FitnessWalkingOpenSettingsRequested {};
struct FitnessWalkingStartRequested {};
struct FitnessWalkingPauseRequested {};
struct FitnessWalkingResumeRequested {};
struct FitnessWalkingFinishRequested {};
struct FitnessWalkingCancelRequested {};
struct FitnessWalkingSnapshotReceived {
    WalkingTrackingSnapshot snapshot;
};
struct FitnessWalkingStepReadingReceived {
    StepCounterReading reading;
};
struct FitnessWalkingMessageConsumed {};

using FitnessWalkingEvent =
    std::variant<FitnessWalkingStarted, FitnessWalkingPermissionRequested, FitnessWalkingOpenSettingsRequested,
                 FitnessWalkingStartRequested, FitnessWalkingPauseRequested, FitnessWalkingResumeRequested,
                 FitnessWalkingFinishRequested, FitnessWalkingCancelRequested, FitnessWalkingSnapshotReceived,
                 FitnessWalkingStepReadingReceived, FitnessWalkingMessageConsumed>;

// The live walk: the platform's availability and walk, its live steps, and the user's start,
// pause, resume, finish and cancel requests. The walk lives on the platform; closing this
// machine does not stop it. Handlers run side by side; `isBusy` guards the requests.
class FitnessWalkingBloc final : public Bloc<FitnessWalkingState, FitnessWalkingEvent> {
    Q_OBJECT

public:
    using Event = FitnessWalkingEvent;

    explicit FitnessWalkingBloc(std::shared_ptr<WalkingSessionCoordinator> coordinator);

    const std::optional<WalkingStepBaseline> &baseline() const { return _baseline; }
    bool isWatching() const { return _snapshots.isActive() || _steps.isActive(); }

protected:
    QCoro::Task<> onEvent(Event event) override;
    void onClose() override;

private:
    QCoro::Task<> started(QString userId);
    QCoro::Task<> permission();
    QCoro::Task<> startWalk();
    QCoro::Task<> pause();
    QCoro::Task<> resume();
    QCoro::Task<> finish();
    QCoro::Task<> cancel();
    void snapshot(WalkingTrackingSnapshot snapshot);
    QCoro::Task<> stepReading(StepCounterReading reading);
    void setBaseline(std::optional<WalkingStepBaseline> baseline);
    void emitError(QString text, bool busy);

    std::shared_ptr<WalkingSessionCoordinator> _coordinator;
    std::optional<WalkingStepBaseline> _baseline;
    // Raised whenever the baseline is replaced or forgotten.
    quint64 _baselineGeneration = 0;
    Subscription _snapshots;
    Subscription _steps;
};

} // namespace vevuvi
