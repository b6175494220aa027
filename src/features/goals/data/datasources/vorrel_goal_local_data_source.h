#pragma once

#include "core/database/model_box.h"
#include "features/goals/data/datasources/goal_local_data_source.h"

#include <memory>

namespace vevuvi {

class AppDatabase;

// Goals in vevuvi_goals, through a kept model box.
class VorrelGoalLocalDataSource final : public GoalLocalDataSource {
public:
    explicit VorrelGoalLocalDataSource(std::shared_ptr<AppDatabase> database);
    ~VorrelGoalLocalDataSource() override;

    std::optional<GoalModel> getById(const QString &id) const override;
    QList<GoalModel> getAll() const override;
    WatchHandle watchAll(ModelsListener onData, ErrorListener onError = {}) override;
    WatchHandle watchKept(ModelsListener onData, ChangeListener onChange, ErrorListener onError = {}) override;
    void put(const GoalModel &model) override;
    std::optional<ModelBoxWrite> preparePut(const GoalModel &model) override;
    void deleteGoal(const QString &id) override;

private:
    std::unique_ptr<ModelBox<GoalModel>> _goals;
};

// Revisions in vevuvi_goal_revisions, through a kept model box with the revisions kept by goal.
class VorrelGoalRevisionLocalDataSource final : public GoalRevisionLocalDataSource {
public:
    explicit VorrelGoalRevisionLocalDataSource(std::shared_ptr<AppDatabase> database);
    ~VorrelGoalRevisionLocalDataSource() override;

    void put(const GoalRevisionModel &model) override;
    QList<GoalRevisionModel> getForGoal(const QString &goalId) const override;
    // Walks the kept revisions of the goal in place.
    void forEachForGoal(const QString &goalId,
                        const std::function<void(const GoalRevisionModel &)> &visit) const override;
    std::optional<GoalRevisionModel> getById(const QString &id) const override;
    WatchHandle watchChanges(std::function<void(const ModelBoxChange<GoalRevisionModel> &)> onChange) override;
    void deleteAll(const QStringList &ids) override;
    // One store call.
    void write(const GoalRevisionModel &model, const QStringList &removals) override;
    // The other box's write first, then the revisions'.
    bool writeAlongside(const GoalRevisionModel *model, const QStringList &removals, ModelBoxWrite &alongside) override;

private:
    std::shared_ptr<AppDatabase> _database;
    std::unique_ptr<ModelBox<GoalRevisionModel>> _revisions;
    int _byGoal = 0;
};

} // namespace vevuvi
