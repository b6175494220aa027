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

// The steps counted on one calendar day.
struct StepDailyRecord {
    DateTime day;
    int steps = 0;

    friend bool operator==(const StepDailyRecord &, const StepDailyRecord &) = default;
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
