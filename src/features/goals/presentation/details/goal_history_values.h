#pragma once

#include "features/goals/domain/entities/goal.h"
#include "features/goals/domain/usecases/get_goal_connections.h"

#include <QList>
#include <QString>

namespace vevuvi {

// What completing a goal does to its linked items, in the order the sheet offers them.
enum class GoalCompletionConnectionAction { keepAll, unlinkOpenTasks, unlinkHabits, unlinkOpenTasksAndHabits };

namespace goal_history {

// Linked tasks that are not completed, cancelled or archived.
int openTaskCount(const GoalConnections &connections);
QString completionTitle(GoalCompletionConnectionAction action);
QString completionDescription(GoalCompletionConnectionAction action, const GoalConnections &connections);
QString completionIcon(GoalCompletionConnectionAction action);

// The change records newest first, at most twelve.
QList<GoalChangeRecord> latestChanges(const QList<GoalChangeRecord> &oldestFirst);
QString changeIcon(GoalChangeType type);
// Local time: compact date, `separator`, clock.
QString dateTimeText(const DateTime &instant, const QString &separator);

} // namespace goal_history
} // namespace vevuvi
