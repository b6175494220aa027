#pragma once

#include "core/database/model_box.h"
#include "features/tasks/data/datasources/task_local_data_source.h"

#include <memory>

namespace vevuvi {

class AppDatabase;

// Task records in the box vevuvi_tasks, through a kept model box whose watchers hear of
// every store event of the box.
class VorrelTaskLocalDataSource final : public TaskLocalDataSource {
public:
    explicit VorrelTaskLocalDataSource(std::shared_ptr<AppDatabase> database);
    ~VorrelTaskLocalDataSource() override;

    void put(const TaskModel &model) override;
    std::optional<TaskModel> getById(const QString &id) const override;
    QList<TaskModel> getAll() const override;
    TaskWatch watchAll(ModelsListener onData, ErrorListener onError = {}) override;
    TaskWatch watchKept(ModelsListener onData, ChangeListener onChange, ErrorListener onError = {}) override;
    void remove(const QString &id) override;
    TaskWatch watchScope(std::function<void()> onChange) override;

private:
    std::shared_ptr<AppDatabase> _database;
    std::unique_ptr<ModelBox<TaskModel>> _tasks;
};

} // namespace vevuvi
