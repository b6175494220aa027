#pragma once

#include "features/dashboard/domain/entities/daily_dashboard.h"
#include "features/dashboard/domain/entities/dashboard_changes.h"

#include <QCoroTask>
#include <QString>

#include <memory>

namespace vevuvi {

class DashboardRepository;
class GetDashboardGoals;
class HabitRepository;
class TaskRepository;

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

// Applies changed records to the held day: the repository reads the changed tasks, habits and
// completions again, and the rows of the goals they touch (before and after the change) are
// built again from the items the day's rows were built from, kept up to date from the records
// it reads; the other rows stay. A day without those items, or whose rows were built on
// another day than today, has every row built again from the stores.
class ApplyDashboardChanges {
public:
    // More touched goals than this build every row again from the items in one pass.
    static constexpr qsizetype goalRowLimit = 8;

    ApplyDashboardChanges(std::shared_ptr<DashboardRepository> repository, std::shared_ptr<GetDashboardGoals> goals,
                          std::shared_ptr<TaskRepository> tasks, std::shared_ptr<HabitRepository> habits);

    QCoro::Task<DailyDashboard> call(DailyDashboard day, DashboardChanges changes, QString userId);

private:
    std::shared_ptr<DashboardRepository> _repository;
    std::shared_ptr<GetDashboardGoals> _goals;
    std::shared_ptr<TaskRepository> _tasks;
    std::shared_ptr<HabitRepository> _habits;
};

// Holds the repository and offers no read; nothing calls it.
class GetTodayProgress {
public:
    explicit GetTodayProgress(std::shared_ptr<DashboardRepository> repository) : _repository(std::move(repository)) {}

private:
    std::shared_ptr<DashboardRepository> _repository;
};

} // namespace vevuvi
