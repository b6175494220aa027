/*
 * Performs home widget actions on stored tasks and checks the result, the message for the user and
 * the request to re-plan reminders. Each action goes through the performer and its use cases into
 * the fixture's repository, and the tests then read the task back from there. The re-plan callback
 * only records ids, so the tests can tell an action that wrote nothing but still re-planned from
 * one that was refused.
 */
#include "features/tasks/domain/services/task_widget_action_performer.h"

#include "core/validators/task_validator.h"
#include "features/tasks/domain/usecases/complete_task.h"
#include "features/tasks/domain/usecases/update_task.h"
#include "features/tasks/task_repository_fixture.h"
#include "features/tasks/task_samples.h"
#include "support/persian_text.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::wait;

class TaskWidgetActionTest : public testing::TaskRepositoryFixture {
protected:
    void SetUp() override
    {
        TaskRepositoryFixture::SetUp();
        performer = std::make_unique<TaskWidgetActionPerformer>(
            repository, std::make_shared<CompleteTask>(repository, clock),
            std::make_shared<UpdateTask>(repository, clock, std::make_shared<TaskValidator>()), [this](QString id) {
                // The count and the id list grow together; tests that care about which task was
                // re-planned read the list.
                ++reconciles;
                reconciled.append(id);
                // The inner lambda captures nothing because its closure is destroyed once this
                // statement ends; a capture used after a suspension would dangle.
                return []() -> QCoro::Task<void> { co_return; }();
            });
    }

    Task store(TaskFields fields) { return wait(repository->createTask(Task(std::move(fields)))); }
    // Dereferences the lookup, so it may only be asked for a task that exists.
    Task stored(const QString &id) { return *wait(repository->getTaskById(id)); }
    // The flag becomes the answer of the performer's check callback; false stands for an account
    // that is no longer the current one.
    HomeWidgetActionResult act(const QString &type, const QString &id, bool current = true)
    {
        return wait(performer->perform({type, id, u"a"_s, u"tasks"_s}, [current] { return current; }));
    }

    std::unique_ptr<TaskWidgetActionPerformer> performer;
    int reconciles = 0;
    QStringList reconciled;
};

// A toggle completes the task and a second one takes it back where it belongs, without a
// completion time.
struct ToggleCase {
    const char *name;
    // Decides both the starting status and whether the task has a time; the status in `back` must
    // match that start.
    bool scheduled;
    TaskStatus back;
};

class TaskToggleTest : public TaskWidgetActionTest, public ::testing::WithParamInterface<ToggleCase> {};

TEST_P(TaskToggleTest, TogglingTwice_UndoesItself)
{
    TaskFields fields = testing::sampleFields();
    fields.status = GetParam().scheduled ? TaskStatus::planned : TaskStatus::inbox;
    if (GetParam().scheduled)
        fields.scheduledAt = DateTime::utc(2024, 3, 2, 9, 0);
    store(fields);

    // The blanks around the type are deliberate: the performer must still recognise the action.
    // The second call uses the bare name.
    const HomeWidgetActionResult done = act(u" toggle_task "_s, u"t1"_s);
    EXPECT_TRUE(done.performed);
    EXPECT_PERSIAN_EQ(done.message.value_or(QString()), u"کار انجام شد."_s);
    EXPECT_EQ(stored(u"t1"_s).status(), TaskStatus::completed);
    EXPECT_TRUE(stored(u"t1"_s).completedAt().has_value());

    const HomeWidgetActionResult back = act(u"toggle_task"_s, u"t1"_s);
    EXPECT_TRUE(back.performed);
    EXPECT_PERSIAN_EQ(back.message.value_or(QString()), u"کار به فهرست برگشت."_s);
    const Task reopened = stored(u"t1"_s);
    EXPECT_EQ(reopened.status(), GetParam().back);
    EXPECT_FALSE(reopened.completedAt().has_value());
    // Reopening must leave the schedule as it was, since the presence of a time is what separates
    // planned from inbox here.
    EXPECT_EQ(reopened.scheduledAt().has_value(), GetParam().scheduled);
    // One re-plan per toggle, because completing removes the need for a reminder and reopening can
    // bring it back.
    EXPECT_EQ(reconciled, QStringList({u"t1"_s, u"t1"_s}));
}

INSTANTIATE_TEST_SUITE_P(Tasks, TaskToggleTest,
                         ::testing::Values(ToggleCase{"Scheduled", true, TaskStatus::planned},
                                           ToggleCase{"Unscheduled", false, TaskStatus::inbox}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(TaskWidgetActionTest, CompleteOnACompletedTask_ChangesNothing_ButStillReplans)
{
    store(testing::sampleFields());
    EXPECT_PERSIAN_EQ(act(u"complete_task"_s, u"t1"_s).message.value_or(QString()), u"کار انجام شد."_s);
    // Taken after the first completion, so an equal value later proves that the repeated action
    // did not write again.
    const int revision = stored(u"t1"_s).revision();

    const HomeWidgetActionResult again = act(u"complete_task"_s, u"t1"_s);
    EXPECT_TRUE(again.performed);
    // The repeat counts as performed but stays silent, as there is nothing new to tell the user.
    EXPECT_FALSE(again.message.has_value());
    EXPECT_EQ(stored(u"t1"_s).revision(), revision);
    EXPECT_EQ(stored(u"t1"_s).status(), TaskStatus::completed);
    EXPECT_EQ(reconciles, 2);
}

TEST_F(TaskWidgetActionTest, AMissingTask_OrAnotherAccount_WritesNothingSilently)
{
    store(testing::sampleFields());
    for (const QString &type : {u"complete_task"_s, u"toggle_task"_s}) {
        const HomeWidgetActionResult missing = act(type, u"nope"_s);
        EXPECT_FALSE(missing.performed);
        EXPECT_FALSE(missing.message.has_value());
        // The task t1 exists, so only the account check can refuse this one.
        const HomeWidgetActionResult changed = act(type, u"t1"_s, false);
        EXPECT_FALSE(changed.performed);
        EXPECT_FALSE(changed.message.has_value());
    }
    // Still planned after four refused actions, and with no re-plan asked for.
    EXPECT_EQ(stored(u"t1"_s).status(), TaskStatus::planned);
    EXPECT_EQ(reconciles, 0);
}

} // namespace
} // namespace vevuvi
