#pragma once

#include "core/datetime/date_time.h"
#include "features/goals/domain/entities/goal.h"
#include "features/goals/domain/usecases/goal_progress_engine.h"

#include <QList>
#include <QString>

#include <optional>

namespace vevuvi {

// The texts and small decisions of the goal details page, from the goal alone.
namespace goal_details {

// Draft, active or paused: the goal still takes new items and progress.
bool isLive(GoalStatus status);

QString statusLabel(GoalStatus status);
QString categoryLabel(GoalCategory category);
QString categoryIcon(GoalCategory category);
QString typeLabel(GoalType type);
QString criterionLabel(GoalSuccessCriterion criterion);

// Calendar days from today to the target's own day, both at local midnight; negative when
// the day is past.
int daysRemaining(const DateTime &targetDate, const DateTime &now);
// "بدون تاریخ هدف", "موعد امروز", "یک روز باقی مانده", "<n> روز باقی مانده" or
// "<n> روز از مهلت گذشته"; the progress's own count wins when it has one.
QString deadlineLabel(const Goal &goal, const std::optional<GoalProgress> &progress, const DateTime &now);
// "<current> از <target>[ <unit>]"; empty without a target value.
QString valueText(const Goal &goal);

// The entries of the goal menu, in order.
enum class GoalMenuAction {
    pause,
    resume,
    extendDeadline,
    duplicate,
    createTemplate,
    report,
    revisions,
    complete,
    abandon,
    archive,
    remove
};

// One row of the menu: an entry, or a divider when `action` is none.
struct GoalMenuRow {
    std::optional<GoalMenuAction> action;
    bool operator==(const GoalMenuRow &) const = default;
};

// The rows for the status of the selected goal (none when no goal is selected).
QList<GoalMenuRow> menuRows(std::optional<GoalStatus> status);

// The day the deadline picker opens at: the target (or today) plus 30 calendar days, and never
// before today plus 30 days when that lands in the past.
DateTime extendProposal(const std::optional<DateTime> &targetDate, const DateTime &now);

} // namespace goal_details

} // namespace vevuvi
