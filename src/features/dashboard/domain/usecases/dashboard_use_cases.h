#pragma once

#include "features/dashboard/domain/entities/daily_dashboard.h"

#include <QCoroTask>
#include <QString>

#include <memory>

namespace vevuvi {

class DashboardRepository;
class GetDashboardGoals;

// The day's dashboard for the user, with its goal rows.
class GetDailyDashboard {
public:
    GetDailyDashboard(std::shared_ptr<DashboardRepository> repository, std::shared_ptr<GetDashboardGoals> goals);

    QCoro::Task<DailyDashboard> call(DateTime date, QString userId);

private:
    std::shared_ptr<DashboardRepository> _repository;
    std::shared_ptr<GetDashboardGoals> _goals;
};

// The same after the cached summaries are cleared.
class RefreshDashboard {
public:
    RefreshDashboard(std::shared_ptr<DashboardRepository> repository, std::shared_ptr<GetDashboardGoals> goals);

    QCoro::Task<DailyDashboard> call(DateTime date, QString userId);

private:
    std::shared_ptr<DashboardRepository> _repository;
    std::shared_ptr<GetDashboardGoals> _goals;
};

// Holds the repository and offers no read; nothing calls it.
class GetTodayProgress {
public:
    explicit GetTodayProgress(std::shared_ptr<DashboardRepository> repository) : _repository(std::move(repository)) {}

private:
    std::shared_ptr<DashboardRepository> _repository;
};

} // namespace vevuvi
