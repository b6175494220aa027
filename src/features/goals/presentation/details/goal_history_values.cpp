#include "features/goals/presentation/details/goal_history_values.h"

namespace vevuvi::goal_history {

int openTaskCount(const GoalConnections &)
{
    return 0;
}

QString completionTitle(GoalCompletionConnectionAction)
{
    return {};
}

QString completionDescription(GoalCompletionConnectionAction, const GoalConnections &)
{
    return {};
}

QString completionIcon(GoalCompletionConnectionAction)
{
    return {};
}

QList<GoalChangeRecord> latestChanges(const QList<GoalChangeRecord> &)
{
    return {};
}

QString changeIcon(GoalChangeType)
{
    return {};
}

QString dateTimeText(const DateTime &, const QString &)
{
    return {};
}

} // namespace vevuvi::goal_history
