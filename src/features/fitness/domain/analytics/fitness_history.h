#pragma once

#include "core/datetime/date_time.h"
#include "features/fitness/domain/analytics/fitness_time_range.h"
#include "features/fitness/domain/entities/fitness_activity.h"
#include "features/fitness/domain/entities/step_daily_record.h"
#include "features/fitness/domain/entities/workout_session.h"

#include <QCoroTask>
#include <QList>

#include <memory>
#include <optional>

namespace vevuvi {

class ClockService;
class FitnessRepository;

// One calendar day of the timeline: its activities and finished workouts, newest start first,
// and its step record (only one with a step).
struct FitnessHistoryDay {
    DateTime date;
    QList<FitnessActivity> activities;
    QList<WorkoutSession> workouts;
    std::optional<StepDailyRecord> stepRecord;
    friend bool operator==(const FitnessHistoryDay &, const FitnessHistoryDay &) = default;
};

// Groups the records by calendar day, newest day first. A day exists only with an activity, a
// completed workout or a step record of at least one step; of two step records of a day the
// later in the input wins.
class FitnessHistoryBuilder {
public:
    QList<FitnessHistoryDay> build(const QList<FitnessActivity> &activities, const QList<StepDailyRecord> &stepRecords,
                                   const QList<WorkoutSession> &workouts) const;
};

// The timeline of a range ending today: activities, workouts and steps read in that order.
class GetFitnessHistory {
public:
    GetFitnessHistory(std::shared_ptr<FitnessRepository> repository, std::shared_ptr<ClockService> clock);
    QCoro::Task<QList<FitnessHistoryDay>> operator()(QString userId, FitnessTimeRange range) const;

private:
    std::shared_ptr<FitnessRepository> _repository;
    std::shared_ptr<ClockService> _clock;
    FitnessHistoryBuilder _builder;
};

} // namespace vevuvi
