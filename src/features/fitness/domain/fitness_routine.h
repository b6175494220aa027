#pragma once

#include "core/datetime/date_time.h"

#include <QList>
#include <QString>

#include <optional>

namespace vevuvi {

// A workout routine, as today reads it.
struct Routine {
    QString id;
    QString title;
    bool isArchived = false;

    friend bool operator==(const Routine &, const Routine &) = default;
};

// The steps counted on one calendar day (`date` is that day's local midnight).
struct StepDailyRecord {
    DateTime date;
    int steps = 0;

    friend bool operator==(const StepDailyRecord &, const StepDailyRecord &) = default;
};

// A user's fitness preferences, as the insights read them.
struct FitnessSettings {
    QString userId;
    // Steps a day; none when the user set no goal of their own.
    std::optional<int> personalStepGoal;

    friend bool operator==(const FitnessSettings &, const FitnessSettings &) = default;
};

struct RoutineOccurrence;

// The dated occurrences of scheduled routines. This form knows no schedules: none.
class RoutineScheduleResolver {
public:
    virtual ~RoutineScheduleResolver() = default;
    // Sorted by start.
    virtual QList<RoutineOccurrence> occurrences(const DateTime &from, const QList<Routine> &routines,
                                                 const DateTime &to) const;
};

} // namespace vevuvi
