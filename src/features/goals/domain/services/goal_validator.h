#pragma once

#include "core/datetime/date_time.h"

#include <QString>

#include <optional>

namespace vevuvi {

class Goal;

// The business rules a goal meets before it is stored, with Persian messages. A draft is
// held only to its title and dates.
class GoalValidator {
public:
    // The message of the first broken rule, or none.
    static std::optional<QString> firstProblem(const Goal &goal);
    // ValidationException with that message (code "validation_error").
    static void validate(const Goal &goal);

    // The title, dates and milestone weight rules on values not yet built into a goal, so
    // the user hears of them in Persian before the goal's own checks speak.
    static void validateBasics(const QString &title, const std::optional<DateTime> &startDate,
                               const std::optional<DateTime> &targetDate, double milestoneWeightSum);
};

} // namespace vevuvi
