#pragma once

#include "core/shared/state_machine.h"
#include "core/shell_contracts/entity_by_id_page.h"
#include "features/tasks/domain/entities/task.h"

#include <functional>
#include <memory>

namespace vevuvi {

struct TaskState;

// The task editor for a task of the shell's task list: looked up among the loaded tasks, then
// among the completed ones. Does not load the list itself.
class TaskByIdPage final : public EntityByIdPageBase {
    Q_OBJECT

public:
    TaskByIdPage(QString taskId, std::shared_ptr<Cubit<TaskState>> tasks, std::function<QWidget *(const Task &)> editor,
                 EntityPageBuilders builders, QWidget *parent = nullptr);

private:
    void render();

    QString _taskId;
    std::shared_ptr<Cubit<TaskState>> _tasks;
    std::function<QWidget *(const Task &)> _editor;
    EntityPageBuilders _builders;
};

} // namespace vevuvi
