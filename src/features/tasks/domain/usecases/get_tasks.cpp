/*
 * Lists tasks by filter and widens a text search through goals. The repository answers the query
 * first; then goal and milestone titles are matched here, and a second read without the query
 * supplies the tasks that belong to them. With a blank query or no matching title, one read is
 * enough.
 */
#include "features/tasks/domain/usecases/get_tasks.h"

#include "features/goals/domain/repositories/goal_repository.h"
#include "features/tasks/domain/repositories/task_repository.h"

#include <QHash>
#include <QSet>

namespace vevuvi {

GetTasks::GetTasks(std::shared_ptr<TaskRepository> repository, std::shared_ptr<GoalRepository> goals)
    : _repository(std::move(repository)), _goals(std::move(goals))
{
}

QCoro::Task<QList<Task>> GetTasks::call(TaskFilter filter)
{
    const std::shared_ptr<TaskRepository> repository = _repository;
    const std::shared_ptr<GoalRepository> goalRepository = _goals;
    // Lowercased like the titles below, so the match ignores case.
    const QString query = filter.query.trimmed().toLower();
    if (query.isEmpty())
        co_return co_await repository->getTasks(std::move(filter));

    // The filter is copied here because the second read is built from it.
    QList<Task> result = co_await repository->getTasks(filter);
    const QList<Goal> goals = goalRepository->getGoals(true);
    QSet<QString> matchedGoals;
    // Milestone ids are kept under their goal's id, so a task matches only when both its goal and
    // its milestone fit.
    QHash<QString, QSet<QString>> matchedMilestones;
    for (const Goal &goal : goals) {
        if (goal.title().toLower().contains(query))
            matchedGoals.insert(goal.id());
        QSet<QString> milestones;
        for (const Milestone &milestone : goal.milestones()) {
            if (milestone.title().toLower().contains(query))
                milestones.insert(milestone.id());
        }
        if (!milestones.isEmpty())
            matchedMilestones.insert(goal.id(), milestones);
    }
    if (matchedGoals.isEmpty() && matchedMilestones.isEmpty())
        co_return result;

    // Only the query is dropped; the other conditions still limit the tasks added.
    TaskFilter unqueried = filter.copyWith({.query = QString()});
    const QList<Task> others = co_await repository->getTasks(std::move(unqueried));
    QSet<QString> present;
    for (const Task &task : std::as_const(result))
        present.insert(task.id());
    for (const Task &task : others) {
        if (present.contains(task.id()))
            continue;
        const QString goalId = task.goalId() ? task.goalId()->trimmed() : QString();
        const QString milestoneId = task.milestoneId() ? task.milestoneId()->trimmed() : QString();
        bool matches = !goalId.isEmpty() && matchedGoals.contains(goalId);
        // For "run", a goal "Run a race" brings in its tasks whatever their milestone; a goal
        // "Health" with a milestone "First run" brings in only the tasks of that milestone.
        if (!matches && !milestoneId.isEmpty()) {
            const auto it = matchedMilestones.constFind(goalId);
            matches = it != matchedMilestones.cend() && it->contains(milestoneId);
        }
        if (matches) {
            result.append(task);
            // Also keeps a task that the second read lists twice from being added twice.
            present.insert(task.id());
        }
    }
    co_return result;
}

} // namespace vevuvi
