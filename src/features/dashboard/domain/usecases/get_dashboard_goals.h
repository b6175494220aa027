#pragma once

#include "features/dashboard/domain/entities/daily_dashboard.h"
#include "features/goals/domain/entities/goal.h"

#include <QCoroTask>
#include <QList>
#include <QSet>

#include <memory>
#include <optional>

namespace vevuvi {

class CalculateGoalProgress;
class GetGoalConnections;
class GoalRepository;

// The active goals as the day's rows, those that need attention today first.
class GetDashboardGoals {
public:
    GetDashboardGoals(std::shared_ptr<GoalRepository> goals, std::shared_ptr<CalculateGoalProgress> progress,
                      std::shared_ptr<GetGoalConnections> connections);

    // Every row from one read per box. A failed goal read gives no rows; a failed progress or
    // connections read gives the rows their fallbacks.
    QCoro::Task<QList<DashboardGoalOverview>> call(DateTime date);
    // The same rows from the calls for each goal in turn.
    QCoro::Task<QList<DashboardGoalOverview>> callPerGoal(DateTime date);
    // The rows with those of the named goals built again from the calls for each (dropped when
    // the goal is gone or no longer active, added when it became active), sorted again.
    QCoro::Task<QList<DashboardGoalOverview>> update(QList<DashboardGoalOverview> rows, QSet<QString> goalIds,
                                                     DateTime date);

    // One row from the goal and what could be computed for it.
    static DashboardGoalOverview overviewOf(const Goal &goal, const std::optional<GoalProgress> &progress,
                                            const std::optional<GoalNextAction> &nextAction, const DateTime &date);
    // Rows in order: action priority, route rank, target date, title.
    static void sortRows(QList<DashboardGoalOverview> &rows, const DateTime &date);

private:
    std::optional<QList<Goal>> activeGoals();
    static QCoro::Task<DashboardGoalOverview> rowOf(std::shared_ptr<CalculateGoalProgress> progressOf,
                                                    std::shared_ptr<GetGoalConnections> connectionsOf, Goal goal,
                                                    DateTime date);

    std::shared_ptr<GoalRepository> _goals;
    std::shared_ptr<CalculateGoalProgress> _progress;
    std::shared_ptr<GetGoalConnections> _connections;
};

} // namespace vevuvi
