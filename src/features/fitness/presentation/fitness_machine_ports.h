#pragma once

#include "core/datetime/date_time.h"
#include "core/shared/machine_port.h"
#include "features/fitness/domain/fitness_calendar_records.h"

#include <QList>
#include <QString>

#include <optional>
#include <variant>

namespace vevuvi {

// The state the fitness screens' machines are read for: it holds nothing.
struct FitnessMachineState {
    friend bool operator==(const FitnessMachineState &, const FitnessMachineState &) = default;
};

struct FitnessActivityStarted {
    QString userKey;
};
struct FitnessStepsStarted {
    QString userKey;
};
struct FitnessStepsRefreshRequested {};
struct FitnessWorkoutStarted {
    QString userKey;
};
struct FitnessRoutineStarted {
    QString userKey;
};
struct FitnessHistoryStarted {
    QString userKey;
};
struct FitnessHistoryRefreshed {};
struct FitnessAnalyticsStarted {
    QString userKey;
};
struct FitnessAnalyticsRefreshed {};
struct FitnessSettingsStarted {
    QString userKey;
};
// The routines of the calendar from the first day of a month up to the first of the next.
struct FitnessRoutineCalendarStarted {
    QString userKey;
    DateTime rangeStart;
    DateTime rangeEnd;
};
// Moves the range and loads it again; ignored until a user is set.
struct FitnessRoutineCalendarRangeChanged {
    DateTime from;
    DateTime to;
};

// What the calendar shows of fitness for its user and range; the range is in place before its
// lists arrive, and the lists are all empty after a failed load.
struct FitnessRoutineCalendarState {
    QString userId;
    std::optional<DateTime> from;
    std::optional<DateTime> to;
    QList<RoutineOccurrence> occurrences;
    QList<FitnessActivity> activities;
    QList<WorkoutSession> workouts;
};

using FitnessRoutineCalendarBlocEvent = std::variant<FitnessRoutineCalendarStarted, FitnessRoutineCalendarRangeChanged>;

} // namespace vevuvi
