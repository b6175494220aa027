#pragma once

#include "core/shared/state_machine.h"
#include "features/fitness/domain/analytics/fitness_analytics.h"
#include "features/fitness/domain/analytics/fitness_life_analytics.h"
#include "features/fitness/presentation/fitness_machine_ports.h"

#include <memory>
#include <optional>

namespace vevuvi {

enum class FitnessAnalyticsStatus { initial, loading, ready, failure };

struct FitnessAnalyticsState {
    FitnessAnalyticsStatus status = FitnessAnalyticsStatus::initial;
    QString userId;
    FitnessTimeRange range = FitnessTimeRange::thirtyDays;
    std::optional<FitnessAnalyticsReport> report;
    // None when the other features' days could not be read.
    std::optional<FitnessLifeAnalyticsSnapshot> lifeSnapshot;
    std::optional<QString> selectedExerciseId;
    std::optional<QString> errorMessage;

    // The selected exercise's series, else the first; none without series.
    std::optional<ExerciseProgressSeries> selectedExercise() const;
    // Nothing to chart: no report, or no activity, workout or step day in it.
    bool isEmpty() const;
};

struct FitnessAnalyticsRangeChanged {
    FitnessTimeRange range;
};
// Chooses the exercise whose progress is shown; none goes back to the first.
struct FitnessAnalyticsExerciseSelected {
    std::optional<QString> exerciseId;
};

using FitnessAnalyticsEvent = std::variant<FitnessAnalyticsStarted, FitnessAnalyticsRangeChanged,
                                           FitnessAnalyticsRefreshed, FitnessAnalyticsExerciseSelected>;

// The fitness report of a range. A range change clears the report while it loads, a refresh
// keeps it (and keeps it after a failure). A load started later supersedes an earlier one, whose
// result is dropped.
class FitnessAnalyticsBloc final : public Bloc<FitnessAnalyticsState, FitnessAnalyticsEvent> {
    Q_OBJECT

public:
    using Event = FitnessAnalyticsEvent;
    // Without the life analytics the report comes alone.
    explicit FitnessAnalyticsBloc(std::shared_ptr<GetFitnessAnalytics> getAnalytics,
                                  std::shared_ptr<GetFitnessLifeAnalytics> getLifeAnalytics = {});

protected:
    QCoro::Task<> onEvent(Event event) override;

private:
    QCoro::Task<> load(bool keepReport);

    std::shared_ptr<GetFitnessAnalytics> _getAnalytics;
    std::shared_ptr<GetFitnessLifeAnalytics> _getLifeAnalytics;
    quint64 _generation = 0;
};

} // namespace vevuvi
