/*
 * Keeps the view of one task in step with the task list: the constructor and each later changed
 * signal run the same lookup, and its result picks the editor, the waiting view or the missing
 * view.
 */
#include "features/tasks/ui/pages/task_by_id_page.h"

#include "features/tasks/presentation/bloc/task_state.h"
#include "features/tasks/presentation/models/task_lookup.h"

namespace vevuvi {

TaskByIdPage::TaskByIdPage(QString taskId, std::shared_ptr<Cubit<TaskState>> tasks,
                           std::function<QWidget *(const Task &)> editor, EntityPageBuilders builders, QWidget *parent)
    : EntityByIdPageBase(parent),
      _taskId(std::move(taskId)),
      _tasks(std::move(tasks)),
      _editor(std::move(editor)),
      _builders(std::move(builders))
{
    connect(_tasks.get(), &StateMachineBase::changed, this, [this] { render(); });
    // The signal covers only later changes, so the state already held is rendered here.
    render();
}

void TaskByIdPage::render()
{
    const TaskState &state = _tasks->state();
    if (const std::optional<Task> task = findTask(state, _taskId)) {
        const Task found = *task;
        // The lambda owns a copy of the task, since the state reference and the optional end with
        // this call.
        show(EntityPageView::editor, found.id(), [this, found] { return _editor(found); });
    } else if (state.status == TaskViewStatus::initial || state.status == TaskViewStatus::loading) {
        show(EntityPageView::waiting, {}, _builders.waiting);
    } else {
        show(EntityPageView::missing, {}, _builders.missing);
    }
}

} // namespace vevuvi
