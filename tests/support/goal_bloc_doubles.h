#pragma once

#include "features/goals/domain/repositories/goal_repository.h"
#include "features/goals/domain/repositories/goal_revision_repository.h"
#include "features/goals/presentation/bloc/goal_bloc.h"
#include "features/habit_tracker/domain/repositories/habit_repository.h"
#include "features/tasks/domain/repositories/task_repository.h"
#include "features/templates/domain/repositories/template_repository.h"

#include <memory>
#include <stdexcept>

namespace vevuvi {
// A forward declaration is enough because the header only names a shared_ptr to the bus; the
// source file includes the full type to create one.
class EventBus;
}

namespace vevuvi::testing {

// Stores that hold nothing and keep nothing, for a goal machine whose goals have no items.
class NoTasks final : public TaskRepository {
public:
    QCoro::Task<QList<Task>> getTasks(TaskFilter = {}) override { co_return QList<Task>{}; }
    // The listener is never called, not even with an initial empty list, so code that waits for a
    // first delivery gets none.
    TaskWatch watchTasks(TaskFilter, TasksListener, ErrorListener = {}) override { return {}; }
    QCoro::Task<std::optional<Task>> getTaskById(QString) override { co_return std::nullopt; }
    // Echoes the argument so the caller sees a successful write, yet getTaskById for the same id
    // still finds nothing.
    QCoro::Task<Task> createTask(Task task) override { co_return task; }
    QCoro::Task<Task> updateTask(Task task) override { co_return task; }
    QCoro::Task<void> deleteTask(QString) override { co_return; }
    // With no co_return in its body this is a plain function, not a coroutine: the exception
    // leaves at the call itself, before any task exists to await.
    QCoro::Task<Task> reorderKanbanTask(TaskStatus, QString, double) override { throw std::runtime_error("no tasks"); }
};

// Follows the same pattern for habits and their completions: a saved completion is returned to the
// caller but does not appear in getCompletions or getAllCompletions.
class NoHabits final : public HabitRepository {
public:
    QCoro::Task<QList<Habit>> getHabits(bool) override { co_return QList<Habit>{}; }
    WatchHandle watchHabits(bool, HabitsListener, ErrorListener) override { return {}; }
    QCoro::Task<std::optional<Habit>> getHabitById(QString) override { co_return std::nullopt; }
    QCoro::Task<Habit> createHabit(Habit habit) override { co_return habit; }
    QCoro::Task<Habit> updateHabit(Habit habit) override { co_return habit; }
    QCoro::Task<void> deleteHabit(QString) override { co_return; }
    QCoro::Task<QList<HabitCompletion>> getCompletions(QString, std::optional<DateTime>,
                                                       std::optional<DateTime>) override
    {
        co_return QList<HabitCompletion>{};
    }
    QCoro::Task<QList<HabitCompletion>> getAllCompletions(std::optional<DateTime>, std::optional<DateTime>) override
    {
        co_return QList<HabitCompletion>{};
    }
    WatchHandle watchCompletions(CompletionsListener, ErrorListener) override { return {}; }
    QCoro::Task<HabitCompletion> saveCompletion(HabitCompletion completion) override { co_return completion; }
    QCoro::Task<void> deleteCompletion(QString) override { co_return; }
};

class NoTemplates final : public TemplateRepository {
public:
    QList<PlannerTemplate> getTemplates() override { return {}; }
    std::optional<PlannerTemplate> getById(const QString &) override { return std::nullopt; }
    PlannerTemplate create(const PlannerTemplate &plannerTemplate) override { return plannerTemplate; }
    void deleteTemplate(const QString &) override {}
};

// Since save drops the revision, getForGoal stays empty and getById gives nullopt even right after
// a save, so there is no revision to restore through it.
class NoRevisions final : public GoalRevisionRepository {
public:
    void save(const GoalRevision &) override {}
    QList<GoalRevision> getForGoal(const QString &, int) override { return {}; }
    std::optional<GoalRevision> getById(const QString &) override { return std::nullopt; }
    void prune(const QString &) override {}
    void deleteForGoal(const QString &) override {}
};

// A goal machine over `goals` with item-less stores and the system clock; a bus of its own
// unless one is given.
std::shared_ptr<GoalBloc> makeGoalBloc(std::shared_ptr<GoalRepository> goals, std::shared_ptr<EventBus> bus = nullptr);

} // namespace vevuvi::testing
