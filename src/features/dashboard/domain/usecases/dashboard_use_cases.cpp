#include "features/dashboard/domain/usecases/dashboard_use_cases.h"

#include "features/dashboard/domain/repositories/dashboard_repository.h"
#include "features/dashboard/domain/usecases/get_dashboard_goals.h"

#include <functional>

namespace vevuvi {

namespace {

QCoro::Task<DailyDashboard> withGoals(std::function<QCoro::Task<DailyDashboard>()> build,
                                      std::shared_ptr<GetDashboardGoals> goals, DateTime date)
{
    QCoro::Task<DailyDashboard> building = build();
    const DailyDashboard dashboard = co_await std::move(building);
    QCoro::Task<QList<DashboardGoalOverview>> rows = goals->call(date);
    co_return dashboard.copyWithActiveGoals(co_await std::move(rows));
}

} // namespace

GetDailyDashboard::GetDailyDashboard(std::shared_ptr<DashboardRepository> repository,
                                     std::shared_ptr<GetDashboardGoals> goals)
    : _repository(std::move(repository)), _goals(std::move(goals))
{
}

QCoro::Task<DailyDashboard> GetDailyDashboard::call(DateTime date, QString userId)
{
    return withGoals([repository = _repository, date, userId] { return repository->getDailyDashboard(date, userId); },
                     _goals, date);
}

RefreshDashboard::RefreshDashboard(std::shared_ptr<DashboardRepository> repository,
                                   std::shared_ptr<GetDashboardGoals> goals)
    : _repository(std::move(repository)), _goals(std::move(goals))
{
}

QCoro::Task<DailyDashboard> RefreshDashboard::call(DateTime date, QString userId)
{
    return withGoals([repository = _repository, date, userId] { return repository->refreshDashboard(date, userId); },
                     _goals, date);
}

} // namespace vevuvi
