#pragma once

#include "core/datetime/date_time.h"
#include "core/shared/enum_names.h"

#include <QString>

#include <optional>

namespace vevuvi {

// One dated occurrence of a routine.
struct RoutineOccurrence {
    QString routineId;
    QString title;
    DateTime start;
    DateTime end;
};

// A logged activity, as the calendar reads it. `type` is the activity type's stored name.
struct FitnessActivity {
    QString id;
    QString type;
    std::optional<QString> title;
    std::optional<QString> customTypeLabel;
    DateTime startedAt;
    Duration duration{0};
    // Kilocalories, when the activity carries an estimate.
    std::optional<double> estimatedCalories;
};

enum class WorkoutSessionStatus { inProgress, completed, cancelled };
constexpr auto enumNameTable(WorkoutSessionStatus)
{
    return enumNames(u"inProgress", u"completed", u"cancelled");
}

// A workout, as the calendar reads it.
struct WorkoutSession {
    QString id;
    QString title;
    DateTime startedAt;
    std::optional<DateTime> endedAt;
    DateTime updatedAt;
    WorkoutSessionStatus status = WorkoutSessionStatus::completed;
};

} // namespace vevuvi
