#pragma once

#include "features/dashboard/domain/entities/daily_dashboard.h"
#include "features/dashboard/domain/entities/dashboard_changes.h"

#include <QCoroTask>
#include <QHash>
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
// built again; the other rows stay. Knows which goal each task and habit belongs to (learnt
// once per built day, kept up to date from the records it reads); one per machine.
class ApplyDashboardChanges {
public:
    // More touched goals than this build every row again in one pass.
    static constexpr qsizetype goalRowLimit = 8;

    ApplyDashboardChanges(std::shared_ptr<DashboardRepository> repository, std::shared_ptr<GetDashboardGoals> goals,
                          std::shared_ptr<TaskRepository> tasks, std::shared_ptr<HabitRepository> habits);

    QCoro::Task<DailyDashboard> call(DailyDashboard day, DashboardChanges changes, QString userId);
    // Learns the links again from every stored task and habit, for a day built from scratch, so
    // that a later removal still knows the goal it leaves.
    QCoro::Task<void> learn();

    // The goal each task and habit belongs to; shared with the calls in progress.
    struct Links {
        bool known = false;
        // Learnt after the held day was read, they may already know of a change still to
        // come: the next call builds every row.
        bool newerThanDay = false;
        QHash<QString, QString> taskGoals;
        QHash<QString, QString> habitGoals;
    };

private:
    std::shared_ptr<DashboardRepository> _repository;
    std::shared_ptr<GetDashboardGoals> _goals;
    std::shared_ptr<TaskRepository> _tasks;
    std::shared_ptr<HabitRepository> _habits;
    std::shared_ptr<Links> _links = std::make_shared<Links>();
};

// Holds the repository and offers no read; nothing calls it.
class GetTodayProgress {
public:
    explicit GetTodayProgress(std::shared_ptr<DashboardRepository> repository) : _repository(std::move(repository)) {}

private:
    std::shared_ptr<DashboardRepository> _repository;
};

} // namespace vevuvi
