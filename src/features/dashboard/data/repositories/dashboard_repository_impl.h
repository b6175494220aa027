/*
 * Declares the repository that assembles a day's dashboard from four feature stores, a summary
 * cache and a clock. Reading and refreshing both come down to one private build, while applying
 * changes edits a day the caller already holds.
 */
#pragma once

#include "features/dashboard/domain/repositories/dashboard_repository.h"

#include <memory>

namespace vevuvi {

// Forward declarations are enough here: a shared_ptr member can be declared without the full type.
class ClockService;
class DashboardLocalDataSource;
class EnergyRepository;
class FocusRepository;
class HabitRepository;
class TaskRepository;

class DashboardRepositoryImpl final : public DashboardRepository {
public:
    DashboardRepositoryImpl(std::shared_ptr<DashboardLocalDataSource> local, std::shared_ptr<TaskRepository> tasks,
                            std::shared_ptr<HabitRepository> habits, std::shared_ptr<EnergyRepository> energy,
                            std::shared_ptr<FocusRepository> focus, std::shared_ptr<ClockService> clock);

    QCoro::Task<DailyDashboard> getDailyDashboard(DateTime date, QString userId) override;
    QCoro::Task<DailyDashboard> refreshDashboard(DateTime date, QString userId) override;
    QCoro::Task<DailyDashboard> applyChanges(DailyDashboard day, DashboardChanges changes, QString userId) override;

    // Local midnight of the day's calendar date.
    static DateTime dayStart(const DateTime &date);
    // The next calendar day's local midnight less one microsecond.
    static DateTime dayEnd(const DateTime &date);

private:
    QCoro::Task<DailyDashboard> build(DateTime date, QString userId);

    // Shared, not borrowed: a running build takes its own copies, so the stores live on until it
    // ends even if the repository goes first.
    std::shared_ptr<DashboardLocalDataSource> _local;
    std::shared_ptr<TaskRepository> _tasks;
    std::shared_ptr<HabitRepository> _habits;
    std::shared_ptr<EnergyRepository> _energy;
    std::shared_ptr<FocusRepository> _focus;
    std::shared_ptr<ClockService> _clock;
};

} // namespace vevuvi
