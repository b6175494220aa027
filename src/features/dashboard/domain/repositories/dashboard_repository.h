#pragma once

#include "features/dashboard/domain/entities/daily_dashboard.h"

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
};

} // namespace vevuvi
