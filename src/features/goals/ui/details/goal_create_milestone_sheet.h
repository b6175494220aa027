#pragma once

#include "core/datetime/date_time.h"
#include "features/goals/ui/widgets/goal_create_milestone_form.h"

#include <QCoroTask>
#include <QWidget>

#include <optional>

namespace vevuvi {

// "قدم جدید" in a sheet: the milestone form without a way back.
class GoalCreateMilestoneSheet final {
public:
    // The draft when submitted; none when dismissed.
    static QCoro::Task<std::optional<goal_milestone::GoalMilestoneDraft>> show(QWidget *context,
                                                                               std::optional<DateTime> targetDate);
};

} // namespace vevuvi
