/*
 * Sets up goal, task and habit repositories over one database, with helpers that store and read
 * entities. Use cases are given `tasks`, a wrapper that counts updates and can delay or fail them,
 * while the helpers use `taskStore` beneath it, so both see the same data. Goal calls return
 * directly; task and habit calls are coroutines, which the helpers run to their end with wait().
 * The repositories exist only once SetUp() has run.
 */
#pragma once

#include "core/events/event_bus.h"
#include "core/events/event_dispatcher.h"
#include "features/goals/data/datasources/vorrel_goal_local_data_source.h"
#include "features/goals/data/repositories/goal_repository_impl.h"
#include "features/goals/goal_test_support.h"
#include "features/habit_tracker/data/datasources/habit_remote_data_source.h"
#include "features/habit_tracker/data/datasources/vorrel_habit_local_data_source.h"
#include "features/habit_tracker/data/repositories/habit_repository_impl.h"
#include "features/habit_tracker/habit_samples.h"
#include "features/tasks/data/datasources/task_remote_data_source.h"
#include "features/tasks/data/datasources/vorrel_task_local_data_source.h"
#include "features/tasks/data/repositories/task_repository_impl.h"
#include "features/tasks/task_samples.h"
#include "support/fake_uuid_service.h"
#include "support/persian_text.h"
#include "support/store_scope_fixture.h"
#include "support/wait_for.h"

#include <QCoroTimer>
#include <QStringList>

#include <memory>
#include <stdexcept>

namespace vevuvi::testing {

// The real task store, failing its n-th updateTask (counted from 1) and, when asked, letting
// the event loop turn before each write so that use cases overlap.
class FailingTasks final : public TaskRepository {
public:
    explicit FailingTasks(std::shared_ptr<TaskRepository> inner) : _inner(std::move(inner)) {}

    // Compared with a count that is at least 1 by then, so 0 fails no write.
    int failOnWrite = 0;
    bool slowWrites = false;
    // Counts each updateTask call that reaches the check, the failing one included, whereas
    // `written` holds only the ids passed on to the inner store.
    int writes = 0;
    QStringList written;
    // getTasks calls, each a read of every task.
    int listReads = 0;

    QCoro::Task<QList<Task>> getTasks(TaskFilter filter = {}) override
    {
        ++listReads;
        return _inner->getTasks(std::move(filter));
    }
    TaskWatch watchTasks(TaskFilter filter, TasksListener onData, ErrorListener onError = {}) override
    {
        return _inner->watchTasks(std::move(filter), std::move(onData), std::move(onError));
    }
    QCoro::Task<std::optional<Task>> getTaskById(QString id) override { return _inner->getTaskById(std::move(id)); }
    // Creating, like deleting and reordering below, is passed on uncounted, and failOnWrite has no
    // effect on it.
    QCoro::Task<Task> createTask(Task task) override { return _inner->createTask(std::move(task)); }
    QCoro::Task<Task> updateTask(Task task) override
    {
        // The coroutine's own reference keeps the inner store alive across a suspension. The
        // counters are members, though, so the wrapper must outlive the call as well.
        const std::shared_ptr<TaskRepository> inner = _inner;
        if (slowWrites)
            co_await QCoro::sleepFor(std::chrono::milliseconds(2));
        // Counted after the pause, so overlapping writes are numbered in the order in which they
        // resume.
        ++writes;
        if (writes == failOnWrite)
            throw std::runtime_error("disk full");
        // The id has to be read before the task is moved away on the next line.
        written.append(task.id());
        QCoro::Task<Task> writing = inner->updateTask(std::move(task));
        co_return co_await std::move(writing);
    }
    QCoro::Task<void> deleteTask(QString id) override { return _inner->deleteTask(std::move(id)); }
    QCoro::Task<Task> reorderKanbanTask(TaskStatus status, QString taskId, double kanbanOrder) override
    {
        return _inner->reorderKanbanTask(status, std::move(taskId), kanbanOrder);
    }

private:
    std::shared_ptr<TaskRepository> _inner;
};

// Goals, tasks and habits over one store in a temporary folder.
class GoalUseCaseFixture : public StoreScopeFixture {
protected:
    void SetUp() override
    {
        // Comes first because the data sources below take the database. Likewise `revisions` is
        // built before `goals`, and `taskStore` before `tasks`, since the later one receives the
        // earlier.
        initialize();
        revisions =
            std::make_shared<GoalRevisionRepositoryImpl>(std::make_shared<VorrelGoalRevisionLocalDataSource>(database));
        goals = std::make_shared<GoalRepositoryImpl>(std::make_shared<VorrelGoalLocalDataSource>(database),
                                                     std::make_shared<DisabledGoalRemoteDataSource>(), revisions, uuid,
                                                     clock);
        taskStore =
            std::make_shared<TaskRepositoryImpl>(std::make_shared<VorrelTaskLocalDataSource>(database),
                                                 std::make_shared<DisabledTaskRemoteDataSource>(), dispatcher, clock);
        tasks = std::make_shared<FailingTasks>(taskStore);
        habits =
            std::make_shared<HabitRepositoryImpl>(std::make_shared<VorrelHabitLocalDataSource>(database),
                                                  std::make_shared<DisabledHabitRemoteDataSource>(), dispatcher, clock);
    }

    Goal storeGoal(GoalFields fields) { return goals->create(Goal::create(std::move(fields))); }
    // The result is dereferenced unchecked, so the goal must exist; task() and habit() expect the
    // same of their ids.
    Goal goal(const QString &id = QStringLiteral("g1")) { return *goals->getById(id); }

    Task storeTask(const QString &id, std::optional<QString> goalId = {}, std::optional<QString> milestoneId = {},
                   QStringList tags = {}, TaskStatus status = TaskStatus::planned)
    {
        TaskFields f = sampleFields(id);
        f.goalId = std::move(goalId);
        f.milestoneId = std::move(milestoneId);
        f.tags = std::move(tags);
        f.status = status;
        // Written through taskStore, so test data is not counted and cannot trigger failOnWrite.
        return wait(taskStore->createTask(Task(f)));
    }
    Task task(const QString &id) { return *wait(taskStore->getTaskById(id)); }

    Habit storeHabit(const QString &id, std::optional<QString> goalId = {}, std::optional<QString> milestoneId = {},
                     bool archived = false)
    {
        HabitFields f = habitFields(id);
        f.goalId = std::move(goalId);
        f.milestoneId = std::move(milestoneId);
        f.isArchived = archived;
        return wait(habits->createHabit(Habit(f)));
    }
    Habit habit(const QString &id) { return *wait(habits->getHabitById(id)); }

    int revisionCount(const QString &goalId = QStringLiteral("g1"))
    {
        return revisions->getForGoal(goalId, 100).size();
    }

    std::shared_ptr<FakeUuidService> uuid = std::make_shared<FakeUuidService>();
    std::shared_ptr<EventBus> bus = std::make_shared<EventBus>();
    // Members are initialised in declaration order, so this one has to stay below `bus`.
    std::shared_ptr<EventDispatcher> dispatcher = std::make_shared<EventDispatcher>(bus);
    std::shared_ptr<GoalRevisionRepositoryImpl> revisions;
    std::shared_ptr<GoalRepositoryImpl> goals;
    std::shared_ptr<TaskRepositoryImpl> taskStore;
    std::shared_ptr<FailingTasks> tasks;
    std::shared_ptr<HabitRepositoryImpl> habits;
};

// The message of the exception E that the call throws; empty when it throws none.
template <typename E, typename F>
QString messageOf(F call)
{
    try {
        call();
    } catch (const E &error) {
        return error.message();
    }
    // A call that throws nothing yields this text, which then fails the comparison with the
    // expected message. Exceptions other than E are not caught here.
    return QStringLiteral("(no error)");
}

} // namespace vevuvi::testing
