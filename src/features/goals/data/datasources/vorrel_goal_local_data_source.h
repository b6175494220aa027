#pragma once

#include "features/goals/data/datasources/goal_local_data_source.h"

#include <memory>

namespace vevuvi {

class AppDatabase;

// Goals in vevuvi_goals, through the store facade.
class VorrelGoalLocalDataSource final : public GoalLocalDataSource {
public:
    explicit VorrelGoalLocalDataSource(std::shared_ptr<AppDatabase> database);

    std::optional<GoalModel> getById(const QString &id) const override;
    QList<GoalModel> getAll() const override;
    WatchHandle watchAll(ModelsListener onData, ErrorListener onError = {}) override;
    void put(const GoalModel &model) override;
    void deleteGoal(const QString &id) override;

private:
    std::shared_ptr<AppDatabase> _database;
};

// Revisions in vevuvi_goal_revisions, through the store facade.
class VorrelGoalRevisionLocalDataSource final : public GoalRevisionLocalDataSource {
public:
    explicit VorrelGoalRevisionLocalDataSource(std::shared_ptr<AppDatabase> database);

    void put(const GoalRevisionModel &model) override;
    QList<GoalRevisionModel> getForGoal(const QString &goalId) const override;
    std::optional<GoalRevisionModel> getById(const QString &id) const override;
    void deleteAll(const QStringList &ids) override;

private:
    std::shared_ptr<AppDatabase> _database;
};

} // namespace vevuvi
