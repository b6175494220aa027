#pragma once

#include "core/shared/broadcast.h"
#include "core/shared/state_machine.h"
#include "features/fitness/domain/entities/fitness_settings.h"
#include "features/fitness/domain/entities/step_daily_record.h"
#include "features/fitness/domain/step_counter_port.h"
#include "features/fitness/domain/steps/step_trend_calculator.h"
#include "features/fitness/presentation/fitness_machine_ports.h"

#include <QList>
#include <QString>

#include <array>
#include <memory>
#include <optional>

namespace vevuvi {

class ClockService;
class EnsureFitnessSettings;
class SaveFitnessSettings;
class StepTrackingCoordinator;

enum class FitnessStepsStatus { initial, loading, ready, unavailable, failure };

struct FitnessStepsState {
    FitnessStepsStatus status = FitnessStepsStatus::initial;
    QString userId;
    StepCounterAvailability availability = StepCounterAvailability::unavailable;
    // The current day's record; none when the history holds none for today.
    std::optional<StepDailyRecord> today;
    QList<StepDailyRecord> history;
    QList<StepCounterHourlySnapshot> hourlyHistory;
    std::optional<StepTrendSummary> trendSummary;
    std::optional<FitnessSettings> settings;
    bool isBusy = false;
    bool trackingEnabled = false;
    std::optional<QString> message;
    std::optional<QString> errorMessage;
    int messageToken = 0;

    // The 24 hours of the day's snapshots (a later one of an hour replaces an earlier).
    std::array<qint64, 24> hourlyStepsFor(const DateTime &day) const;
    // The hour up to `now`'s with the most steps today (the earliest on a tie); none when all are 0.
    std::optional<int> busiestHour(const DateTime &now) const;
    qint64 busiestHourSteps(const DateTime &now) const;
    qint64 stepsThisHour(const DateTime &now) const;
    // Today's hours add up to at least today's steps (or today has none).
    bool hourlyDetailsComplete(const DateTime &now) const;
    // Today's steps over the personal goal, 0..1; none without a goal.
    std::optional<double> goalProgress() const;

    friend bool operator==(const FitnessStepsState &, const FitnessStepsState &) = default;
};

struct FitnessStepsPermissionRequested {};
struct FitnessStepsOpenSettingsRequested {};
struct FitnessStepsTrackingChanged {
    bool enabled = false;
};
struct FitnessStepsReadingReceived {
    StepCounterReading reading;
};
struct FitnessStepsGoalChanged {
    std::optional<int> goal;
};
struct FitnessStepsMessageConsumed {};

using FitnessStepsEvent =
    std::variant<FitnessStepsStarted, FitnessStepsRefreshRequested, FitnessStepsPermissionRequested,
                 FitnessStepsOpenSettingsRequested, FitnessStepsTrackingChanged, FitnessStepsReadingReceived,
                 FitnessStepsGoalChanged, FitnessStepsMessageConsumed>;

// Steps of the user: the counter's availability, settings, history, hourly counts and trend,
// live readings while counting runs, and the personal goal. Handlers run side by side; a load
// started later supersedes an earlier one.
class FitnessStepsBloc final : public Bloc<FitnessStepsState, FitnessStepsEvent> {
    Q_OBJECT

public:
    using Event = FitnessStepsEvent;

    struct Dependencies {
        std::shared_ptr<StepTrackingCoordinator> coordinator;
        std::shared_ptr<EnsureFitnessSettings> ensureSettings;
        std::shared_ptr<SaveFitnessSettings> saveSettings;
        std::shared_ptr<StepTrendCalculator> trend;
        std::shared_ptr<ClockService> clock;
    };
    explicit FitnessStepsBloc(Dependencies dependencies);

    // Whether live readings are listened to.
    bool isWatching() const { return _watching.isActive(); }

protected:
    QCoro::Task<> onEvent(Event event) override;
    void onClose() override;

private:
    // True when it emitted the loaded state (false when superseded or failed).
    QCoro::Task<bool> load();
    QCoro::Task<> reading(StepCounterReading reading);
    QCoro::Task<> goal(std::optional<int> goal);
    void emitBusy();
    void emitMessage(std::optional<QString> message, std::optional<QString> error, std::optional<bool> busy = {});

    Dependencies _d;
    Subscription _watching;
    quint64 _generation = 0;
};

} // namespace vevuvi
