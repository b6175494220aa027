#pragma once

#include "features/home_widgets/domain/home_widget_action_performer.h"

#include <QCoroTask>

#include <functional>
#include <memory>

namespace vevuvi {

class CompleteTask;
class TaskRepository;
class UpdateTask;

// The widget's task actions: "complete_task" completes an open task; "toggle_task" also takes
// a completed task back to the list (planned with a scheduled time, else the inbox).
class TaskWidgetActionPerformer final : public HomeWidgetActionPerformer {
public:
    static const QString completedMessage;
    static const QString reopenedMessage;

    // `reconcile` re-plans the reminders and alarms of the task an action changed (its id).
    TaskWidgetActionPerformer(std::shared_ptr<TaskRepository> tasks, std::shared_ptr<CompleteTask> completeTask,
                              std::shared_ptr<UpdateTask> updateTask,
                              std::function<QCoro::Task<void>(QString)> reconcile);
    QCoro::Task<HomeWidgetActionResult> perform(HomeWidgetActionPayload action,
                                                std::function<bool()> accountStillCurrent) override;

private:
    std::shared_ptr<TaskRepository> _tasks;
    std::shared_ptr<CompleteTask> _completeTask;
    std::shared_ptr<UpdateTask> _updateTask;
    std::function<QCoro::Task<void>(QString)> _reconcile;
};

} // namespace vevuvi
