/*
 * Plans a study slot through the real CreateTask use case and looks at the task that reaches the
 * repository. The planner returns only an id, so the repository double keeps what it is given and
 * the test reads title, tags and duration from there.
 */
#include "features/books/domain/book_reading_plan.h"

#include "core/validators/task_validator.h"
#include "features/tasks/domain/repositories/task_repository.h"
#include "features/tasks/domain/usecases/create_task.h"
#include "support/fake_clock.h"
#include "support/fake_uuid_service.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

// Records creations only; the other methods are the smallest bodies that satisfy the interface.
class KeptTasks final : public TaskRepository {
public:
    QList<Task> created;
    QCoro::Task<QList<Task>> getTasks(TaskFilter) override { co_return created; }
    TaskWatch watchTasks(TaskFilter, TasksListener, ErrorListener) override { return {}; }
    QCoro::Task<std::optional<Task>> getTaskById(QString) override { co_return std::nullopt; }
    QCoro::Task<Task> createTask(Task task) override
    {
        created.append(task);
        co_return task;
    }
    QCoro::Task<Task> updateTask(Task task) override { co_return task; }
    QCoro::Task<void> deleteTask(QString) override { co_return; }
    // There is no co_return here, so this is a plain function and a call throws at once instead of
    // when the task is awaited.
    QCoro::Task<Task> reorderKanbanTask(TaskStatus, QString, double) override { throw std::runtime_error("unused"); }
};

TEST(TaskBookStudyPlannerTest, TheSlotIsATaskNamedAndTaggedForItsBook)
{
    auto tasks = std::make_shared<KeptTasks>();
    auto clock = std::make_shared<testing::FakeClockService>(DateTime::local(2025, 6, 15, 10));
    TaskBookStudyPlanner planner(std::make_shared<CreateTask>(tasks, std::make_shared<testing::FakeUuidService>(),
                                                              clock, std::make_shared<TaskValidator>()));
    // Eight hours after the fake clock's 10:00, so the slot lies in the future.
    const DateTime at = DateTime::local(2025, 6, 15, 18);
    const QString id = testing::wait(planner.schedule(u"b1"_s, u"T"_s, Duration(45min), at));
    ASSERT_EQ(tasks->created.size(), 1);
    const Task &task = tasks->created.front();
    // The id handed back has to be that of the stored task, since it is the caller's only link to
    // it.
    EXPECT_EQ(task.id(), id);
    EXPECT_EQ(task.title(), u"مطالعه: T"_s);
    EXPECT_EQ(task.tags(), (QStringList{u"book-reading"_s, u"book:b1"_s}));
    EXPECT_EQ(task.estimatedDuration(), Duration(45min));
    EXPECT_FALSE(task.reminder().enabled);
}

} // namespace
} // namespace vevuvi
