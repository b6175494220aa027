#pragma once

#include "core/datetime/date_time.h"

#include <QCoroTask>
#include <QString>

#include <optional>

namespace vevuvi {

// A habit's goal link as the goal use cases read it.
struct HabitGoalLink {
    std::optional<QString> goalId;
    std::optional<QString> milestoneId;
};

// The habit store as the goal link use cases see it; the habit feature provides it.
class HabitGoalLinks {
public:
    virtual ~HabitGoalLinks() = default;

    // None when there is no such habit.
    virtual QCoro::Task<std::optional<HabitGoalLink>> linkOf(QString habitId) = 0;
    // Stores the habit with this link, `updatedAt` and its revision raised by one, through
    // the habit store (which publishes the connection event).
    virtual QCoro::Task<void> storeLink(QString habitId, HabitGoalLink link, DateTime updatedAt) = 0;
};

} // namespace vevuvi
