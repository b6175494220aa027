/*
 * Runs the create, update, complete, delete, board move and search use cases over the fixture's
 * repository and checks the returned task, the stored task and the published events. Tests that
 * need a task first make one through the shared createTask, clear the recorded events where they
 * matter, and then call a use case built on the spot over the same repository. Each call is
 * resolved with wait, so a step has finished before the next one begins. Refused input goes
 * through validationFailure, which hands back the exception so that its message, code and field
 * errors can be compared.
 */
#include "features/tasks/domain/usecases/complete_task.h"
#include "features/tasks/domain/usecases/create_task.h"
#include "features/tasks/domain/usecases/delete_task.h"
#include "features/tasks/domain/usecases/get_tasks.h"
#include "features/tasks/domain/usecases/reorder_kanban_task.h"
#include "features/tasks/domain/usecases/update_task.h"

#include "core/errors/app_exception.h"
#include "core/validators/task_validator.h"
#include "features/tasks/task_repository_fixture.h"
#include "features/tasks/task_samples.h"
#include "support/fake_uuid_service.h"
#include "support/goal_doubles.h"
#include "support/persian_text.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

using testing::sampleFields;
using testing::wait;

using FakeGoalRepository = testing::MemoryGoalRepository;

class TaskUseCasesTest : public testing::TaskRepositoryFixture {
protected:
    // Returns the caught exception by value, so it outlives the catch block. A call that throws
    // nothing records a non-fatal failure and yields an exception with an empty message, so the
    // caller's checks still run. Other exception types are not caught here and reach the test
    // itself.
    template <typename F>
    ValidationException validationFailure(F call)
    {
        try {
            call();
        } catch (const ValidationException &error) {
            return error;
        }
        ADD_FAILURE() << "no validation failure";
        return ValidationException(QString());
    }

    std::shared_ptr<testing::FakeUuidService> uuids = std::make_shared<testing::FakeUuidService>();
    std::shared_ptr<TaskValidator> validator = std::make_shared<TaskValidator>();
    CreateTask createTask{repository, uuids, clock, validator};

    void SetUp() override
    {
        TaskRepositoryFixture::SetUp();
        // Built again after the base SetUp, so that it holds the repository and clock as they are
        // after that call and not those read while the members were being initialised.
        createTask = CreateTask(repository, uuids, clock, validator);
    }
};

TEST_F(TaskUseCasesTest, CreateFillsWhatTheSystemOwns)
{
    const DateTime at = DateTime::local(2024, 3, 21, 10, 0);
    // The input is untidy on purpose. Inner runs of spaces shrink to one, so "  a   b  " becomes
    // "a b". The five tags are trimmed, blanks dropped and repeats removed, which leaves x and y.
    // A blank milestone id counts as no milestone, so it does not clash with the goal.
    const Task planned = wait(createTask.call({.title = u"  a   b  "_s,
                                               .description = u"  note "_s,
                                               .priority = TaskPriority::high,
                                               .scheduledAt = at,
                                               .tags = {u" x "_s, u""_s, u"   "_s, u"y"_s, u"x"_s},
                                               .goalId = u" g1 "_s,
                                               .milestoneId = u"  "_s}));
    EXPECT_EQ(planned.id(), uuids->generated().first());
    // In the text form of a UUID, index 14 is the version digit: eight digits, a dash, four digits
    // and a dash come before it. The id is therefore a version 7 one.
    EXPECT_EQ(planned.id().at(14), u'7');
    EXPECT_EQ(planned.title(), u"a b"_s);
    EXPECT_EQ(planned.description(), u"note"_s);
    EXPECT_EQ(planned.status(), TaskStatus::planned);
    EXPECT_EQ(planned.priority(), TaskPriority::high);
    EXPECT_EQ(planned.tags(), (QStringList{u"x"_s, u"y"_s}));
    EXPECT_EQ(planned.goalId(), u"g1"_s);
    EXPECT_FALSE(planned.milestoneId().has_value());
    // A new task takes its creation time in microseconds as its board order, so later tasks sort
    // behind earlier ones. Such a number is still below 2^53 and fits a double exactly.
    EXPECT_EQ(planned.kanbanOrder(), double(planned.createdAt().microsecondsSinceEpoch()));
    EXPECT_EQ(planned.createdAt(), planned.updatedAt());
    EXPECT_TRUE(planned.createdAt().isUtc());
    EXPECT_EQ(planned.revision(), 1);
    EXPECT_EQ(planned.deferCount(), 0);
    EXPECT_TRUE(wait(repository->getTaskById(planned.id())).has_value());

    // Without a scheduled time the task starts in the inbox instead of planned.
    const Task inbox = wait(createTask.call({.title = u"Later"_s}));
    EXPECT_EQ(inbox.status(), TaskStatus::inbox);
    EXPECT_EQ(inbox.kanbanOrder(), double(inbox.createdAt().microsecondsSinceEpoch()));
    EXPECT_GT(inbox.kanbanOrder(), planned.kanbanOrder());
}

TEST_F(TaskUseCasesTest, CreateRefusesBadInputBeforeWriting)
{
    // Breaks two rules at once: the title is blank, and a milestone is given while the goal id is
    // blank after trimming. The milestone message comes back, so that rule is checked ahead of the
    // title.
    const ValidationException milestone =
        validationFailure([&] { wait(createTask.call({.title = u" "_s, .goalId = u"  "_s, .milestoneId = u"m1"_s})); });
    EXPECT_PERSIAN_EQ(milestone.message(), u"برای انتخاب مرحله، ابتدا هدف را مشخص کن."_s);
    EXPECT_EQ(milestone.code(), u"validation_error"_s);
    EXPECT_TRUE(milestone.fieldErrors().isEmpty());

    const ValidationException title = validationFailure([&] { wait(createTask.call({.title = u"   "_s})); });
    EXPECT_PERSIAN_EQ(title.message(), u"عنوان کار را وارد کنید."_s);
    EXPECT_EQ(title.code(), u"validation_error"_s);
    EXPECT_FALSE(title.fieldErrors().isEmpty());
    // Covers both refused calls: neither stored a task nor published an event.
    EXPECT_TRUE(local->getAll().isEmpty());
    EXPECT_TRUE(events.empty());
}

TEST_F(TaskUseCasesTest, UpdateValidatesTidiesAndRaisesTheRevision)
{
    const Task created = wait(createTask.call({.title = u"Plan"_s}));
    events.clear();
    UpdateTask update(repository, clock, validator);

    // Three deferrals without blocks are still accepted. The copy carries the old revision and
    // update time, and the use case raises both itself.
    const Task deferred = created.copyWith({.title = u"  new   title "_s, .description = u" d "_s, .deferCount = 3});
    const Task saved = wait(update.call(deferred));
    EXPECT_EQ(saved.title(), u"new title"_s);
    EXPECT_EQ(saved.description(), u"d"_s);
    EXPECT_EQ(saved.revision(), created.revision() + 1);
    EXPECT_TRUE(saved.updatedAt().isAfter(created.updatedAt()));
    EXPECT_EQ(wait(repository->getTaskById(created.id()))->deferCount(), 3);

    QList<TaskBlock> blocks;
    // The same deferred task was saved above without blocks; with 101 of them it is refused. The
    // message speaks of repeated postponement, while the field errors name subtaskCount and not
    // deferCount.
    for (int i = 0; i < 101; ++i)
        blocks.append(TaskBlock{.id = QString::number(i), .taskId = created.id(), .title = u"b"_s, .order = i});
    const ValidationException failure =
        validationFailure([&] { wait(update.call(deferred.copyWith({.blocks = blocks}))); });
    EXPECT_PERSIAN_EQ(failure.message(), u"این کار چندبار به تعویق افتاده؛ بهتر است سبکتر یا خرد شود."_s);
    EXPECT_TRUE(failure.fieldErrors().contains(u"subtaskCount"_s));
    EXPECT_FALSE(failure.fieldErrors().contains(u"deferCount"_s));
    // The refused update left the stored revision where the accepted one had put it.
    EXPECT_EQ(wait(repository->getTaskById(created.id()))->revision(), saved.revision());
}

TEST_F(TaskUseCasesTest, CompleteOnceThenReturnsTheTaskUnchanged)
{
    const Task created = wait(createTask.call({.title = u"Do"_s}));
    events.clear();
    CompleteTask complete(repository, clock);
    const Task done = wait(complete.call(created.id()));
    EXPECT_EQ(done.status(), TaskStatus::completed);
    EXPECT_EQ(done.completedAt(), done.updatedAt());
    EXPECT_EQ(done.revision(), 2);
    // Order matters here: the general data change is published before the completion.
    EXPECT_EQ(eventNames(), (QStringList{u"task.data_changed"_s, u"task.completed"_s}));

    events.clear();
    // Completing a completed task writes nothing: the revision stays at 2, the first completion
    // time is kept and no event follows.
    const Task again = wait(complete.call(created.id()));
    EXPECT_EQ(again.revision(), 2);
    EXPECT_TRUE(again.completedAt()->isAtSameMomentAs(*done.completedAt()));
    EXPECT_TRUE(events.empty());

    try {
        wait(complete.call(u"ghost"_s));
        // Reached only when the unknown id does not throw.
        ADD_FAILURE() << "no failure";
    } catch (const NotFoundException &error) {
        EXPECT_PERSIAN_EQ(error.message(), u"کار پیدا نشد."_s);
    }
}

TEST_F(TaskUseCasesTest, DeleteAndBoardMovePassThrough)
{
    const Task created = wait(createTask.call({.title = u"Do"_s}));
    // The temporary use case lives until the end of the full expression, and wait finishes the
    // call within it.
    const Task moved = wait(ReorderKanbanTask(repository).call(TaskStatus::inProgress, created.id(), 99.0));
    EXPECT_EQ(moved.status(), TaskStatus::inProgress);
    EXPECT_EQ(moved.kanbanOrder(), 99.0);
    wait(DeleteTask(repository).call(created.id()));
    EXPECT_TRUE(local->getAll().isEmpty());
}

TEST_F(TaskUseCasesTest, GoalAwareSearch)
{
    // Writes straight to the repository, past the tidying of CreateTask, so the padded goal id "
    // g1 " of ofGoal has to be coped with by the search.
    const auto add = [&](const QString &id, const QString &title, std::optional<QString> goal,
                         std::optional<QString> milestone) {
        TaskFields f = sampleFields(id, title);
        f.goalId = goal;
        f.milestoneId = milestone;
        wait(repository->createTask(Task(f)));
    };
    add(u"direct"_s, u"Garden plan"_s, std::nullopt, std::nullopt);
    add(u"ofGoal"_s, u"Buy seeds"_s, u" g1 "_s, std::nullopt);
    add(u"ofMilestone"_s, u"Dig"_s, u"g2"_s, u"m2"_s);
    add(u"otherMilestone"_s, u"Water"_s, u"g2"_s, u"m3"_s);
    add(u"alsoDirect"_s, u"garden tools"_s, u"g1"_s, std::nullopt);

    auto goals = std::make_shared<FakeGoalRepository>();
    // The search word "garden" is found in the title of g1 whatever its case. In g2 a milestone
    // title, not the goal title, holds "ground".
    goals->goals = {testing::sampleGoal(u"g1"_s, u"My GARDEN"_s),
                    testing::sampleGoal(u"g2"_s, u"House"_s, {{u"m2"_s, u"Ground work"_s}, {u"m3"_s, u"Roof"_s}})};
    GetTasks getTasks(repository, goals);
    const auto ids = [](const QList<Task> &tasks) {
        QStringList result;
        for (const Task &task : tasks)
            result << task.id();
        return result;
    };

    // Direct matches first (in board order), then the tasks of the matched goal.
    EXPECT_EQ(ids(wait(getTasks.call({.query = u" garden "_s}))),
              (QStringList{u"alsoDirect"_s, u"direct"_s, u"ofGoal"_s}));
    // The goals were read once for this search. alsoDirect matches by title and also belongs to
    // g1, yet it is listed a single time.
    EXPECT_EQ(goals->asked, QList<bool>{true});
    // A milestone match brings in the tasks of that milestone alone: otherMilestone shares goal g2
    // but hangs on m3 and stays out.
    EXPECT_EQ(ids(wait(getTasks.call({.query = u"ground"_s}))), QStringList{u"ofMilestone"_s});
    EXPECT_EQ(ids(wait(getTasks.call({.query = u"nothing"_s}))), QStringList{});
    // Without a query the goals are not read.
    EXPECT_EQ(wait(getTasks.call()).size(), 5);
    // Three searches made three reads; the call without a query added none.
    EXPECT_EQ(goals->asked.size(), 3);

    // With no goals to match, ofGoal drops out and the title matches remain.
    GetTasks withoutGoals(repository, std::make_shared<testing::MemoryGoalRepository>());
    EXPECT_EQ(ids(wait(withoutGoals.call({.query = u"garden"_s}))), (QStringList{u"alsoDirect"_s, u"direct"_s}));
}

} // namespace
} // namespace vevuvi
