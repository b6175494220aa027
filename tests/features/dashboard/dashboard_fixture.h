/*
 * Builds the dashboard's repository and use cases over real local stores that share one database,
 * with disabled remote sources for focus and energy. Reads and writes of summaries pass through a
 * wrapper that can be told to fail, while the plain store beneath it stays reachable for direct
 * calls. Tests seed data through the stores or as raw preferences, build a day through the
 * repository and then look at the returned dashboard and the record left in the database. The base
 * fixture must be set up first, since the database, the clock and the goal, task and habit stores
 * come from it.
 */
#pragma once

#include "features/dashboard/data/datasources/dashboard_local_data_source.h"
#include "features/dashboard/data/repositories/dashboard_repository_impl.h"
#include "features/dashboard/domain/usecases/dashboard_use_cases.h"
#include "features/dashboard/domain/usecases/get_dashboard_goals.h"
#include "features/energy_map/data/datasources/energy_local_data_source.h"
#include "features/energy_map/data/repositories/energy_repository_impl.h"
#include "features/focus_timer/data/datasources/vorrel_focus_local_data_source.h"
#include "features/focus_timer/data/repositories/focus_repository_impl.h"
#include "features/focus_timer/focus_session_samples.h"
#include "features/goals/domain/usecases/calculate_goal_progress.h"
#include "features/goals/domain/usecases/get_goal_connections.h"
#include "features/goals/goal_use_case_fixture.h"

#include <stdexcept>

namespace vevuvi::testing {

// The real summary store, failing its reads of recent days when told to.
class ScriptedSummaries final : public DashboardLocalDataSource {
public:
    explicit ScriptedSummaries(std::shared_ptr<DashboardLocalDataSource> inner) : _inner(std::move(inner)) {}

    // Read on each call, so a test can switch the failure on after the repository has been built.
    bool failRecent = false;

    QList<DashboardModel> getRecentSummaries(const DateTime &date) override
    {
        // Only this read fails; saving and clearing still reach the real store, so a test can tell
        // what was written before the failure.
        if (failRecent)
            throw std::runtime_error("read failed");
        return _inner->getRecentSummaries(date);
    }
    void saveSummary(const DashboardModel &model) override { _inner->saveSummary(model); }
    void clearCache() override { _inner->clearCache(); }

private:
    std::shared_ptr<DashboardLocalDataSource> _inner;
};

// The dashboard over the real task, habit, goal, focus and energy stores in one temporary
// store. The clock stands at 2025-06-15 10:00 local unless a test moves it.
class DashboardFixture : public GoalUseCaseFixture {
protected:
    void SetUp() override
    {
        GoalUseCaseFixture::SetUp();
        // With no automatic advance the time stays put between two reads, so timestamps can be
        // compared exactly.
        clock->setAutoAdvance(Duration::zero());
        clock->setNow(DateTime::local(2025, 6, 15, 10));
        store = std::make_shared<VorrelDashboardLocalDataSource>(database);
        // Wraps the same store object, so what the repository writes through the wrapper is
        // visible through store as well.
        summaries = std::make_shared<ScriptedSummaries>(store);
        focus =
            std::make_shared<FocusRepositoryImpl>(std::make_shared<VorrelFocusLocalDataSource>(database),
                                                  std::make_shared<DisabledFocusRemoteDataSource>(), dispatcher, clock);
        energy = std::make_shared<EnergyRepositoryImpl>(std::make_shared<VorrelEnergyLocalDataSource>(database),
                                                        std::make_shared<DisabledEnergyRemoteDataSource>(), dispatcher,
                                                        clock);
        // Takes the wrapper and not the plain store; otherwise failRecent would have no effect on
        // a build.
        repository = std::make_shared<DashboardRepositoryImpl>(summaries, tasks, habits, energy, focus, clock);
        // From here on each object needs the ones before it: the goal rows take the progress and
        // the connections, and both dashboard use cases take the repository and the rows.
        progress = std::make_shared<CalculateGoalProgress>(goals, tasks, habits, clock);
        connections = std::make_shared<GetGoalConnections>(goals, tasks, habits, clock);
        goalRows = std::make_shared<GetDashboardGoals>(goals, progress, connections, tasks, habits, clock);
        getDashboard = std::make_shared<GetDailyDashboard>(repository, goalRows);
        refresh = std::make_shared<RefreshDashboard>(repository, goalRows);
    }

    // The database area that holds the summaries next to other preferences. Tests use it to plant
    // records and to read them back without going through the data source.
    static QString preferences() { return QStringLiteral("vevuvi_preferences"); }
    void putPreference(const QString &key, const Value &value) { database->put(preferences(), Value(key), value); }
    std::optional<Value> preference(const QString &key) { return database->get(preferences(), Value(key)); }

    // Stores one morning check-in and waits for the save. The id comes from the user alone, so two
    // users get separate check-ins, while a second one for the same user carries the same id.
    void storeCheckIn(const QString &userId, const DateTime &at, int energyScore, int moodScore)
    {
        MorningCheckIn checkIn;
        checkIn.id = QStringLiteral("c-") + userId;
        checkIn.userId = userId;
        checkIn.date = at;
        checkIn.energyScore = energyScore;
        checkIn.moodScore = moodScore;
        checkIn.submittedAt = at.toUtc();
        wait(energy->saveCheckIn(checkIn));
    }

    // Goes straight to the repository, without the goal rows the use cases add. The default user
    // is the local one, so a test names a user only when the account matters.
    DailyDashboard build(const DateTime &date, const QString &userId = QStringLiteral("local-user"))
    {
        return wait(repository->getDailyDashboard(date, userId));
    }

    std::shared_ptr<VorrelDashboardLocalDataSource> store;
    std::shared_ptr<ScriptedSummaries> summaries;
    std::shared_ptr<FocusRepositoryImpl> focus;
    std::shared_ptr<EnergyRepositoryImpl> energy;
    std::shared_ptr<DashboardRepositoryImpl> repository;
    std::shared_ptr<CalculateGoalProgress> progress;
    std::shared_ptr<GetGoalConnections> connections;
    std::shared_ptr<GetDashboardGoals> goalRows;
    std::shared_ptr<GetDailyDashboard> getDashboard;
    std::shared_ptr<RefreshDashboard> refresh;
};

} // namespace vevuvi::testing
