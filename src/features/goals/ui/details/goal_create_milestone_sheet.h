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
    // The sheet's content: the form without a way back, closing its overlay with the draft.
    static goal_milestone::GoalCreateMilestoneForm *form(std::optional<DateTime> targetDate, QWidget *parent = nullptr);
};

} // namespace vevuvi
