#pragma once

#include "features/dashboard/domain/entities/daily_dashboard.h"
#include "features/dashboard/domain/entities/dashboard_changes.h"

#include <QCoroTask>
#include <QString>

namespace vevuvi {

// The day's dashboard, built from the day's tasks, habits, check-in and focus time.
class DashboardRepository {
public:
    virtual ~DashboardRepository() = default;

    // Builds the day and rewrites its cached summary; the check-in is looked up for `userId`.
    virtual QCoro::Task<DailyDashboard> getDailyDashboard(DateTime date, QString userId) = 0;
    // The same after the cached summaries of every day are removed.
    virtual QCoro::Task<DailyDashboard> refreshDashboard(DateTime date, QString userId) = 0;
    // The held day with the changed tasks, habits and completions read again and its summary
    // rewritten as a refresh does; the check-in, focus time and goal rows stay as held. One
    // that keeps nothing builds the day again.
    virtual QCoro::Task<DailyDashboard> applyChanges(DailyDashboard day, DashboardChanges changes, QString userId)
    {
        (void)changes;
        DailyDashboard rebuilt = co_await refreshDashboard(day.date, std::move(userId));
        rebuilt.activeGoals = day.activeGoals;
        rebuilt.goalItems = day.goalItems;
        co_return rebuilt;
    }
};

} // namespace vevuvi
