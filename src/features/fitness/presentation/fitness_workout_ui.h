#pragma once

#include "core/datetime/date_time.h"
#include "features/fitness/domain/entities/exercise.h"
#include "features/fitness/domain/entities/routine.h"
#include "features/fitness/domain/entities/workout_session.h"

#include <QString>

#include <optional>

namespace vevuvi {

// The texts of the workout screens: sets, distances, durations and routine targets, all in
// Persian digits, and the reading of the set fields.
struct FitnessWorkoutUi {
    FitnessWorkoutUi() = delete;

    // "mm:ss" below an hour, else "hh:mm:ss" (hours may run past two digits).
    static QString durationLabel(Duration duration);
    // Kilometres, whole or with two decimals; "—" without a value.
    static QString distanceLabel(std::optional<double> meters);
    static QString setSummary(const WorkoutSet &set, ExerciseMeasurementType type);
    // The routine's target for a set, its parts joined by " • "; empty without one.
    static QString targetSummary(const RoutineSetTemplate &target, ExerciseMeasurementType type);
    // A number as short as it reads: no trailing zeros, ASCII digits.
    static QString compactNumber(double value);

    // A typed real number: Persian, Arabic-Indic or ASCII digits with at most one point ("."
    // "٫" or ","), which may lead or end the text; none for anything else.
    static std::optional<double> readReal(const QString &text);
    // A typed whole number of those digits; none for anything else.
    static std::optional<int> readWhole(const QString &text);
};

} // namespace vevuvi
