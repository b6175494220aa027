/*
 * Tests what the task details page derives from a task, such as colours, buttons, facts and
 * description, and then the page itself over the fixture's TaskBloc. The model tests call static
 * functions on tasks built from sample fields, so they need no event loop. The page test finds
 * widgets by object name, clicks one and reads the new status back from the store.
 */
#include "features/tasks/ui/pages/task_details_page.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/typography/app_text.h"
#include "features/tasks/presentation/bloc/task_bloc_fixture.h"
#include "features/tasks/task_samples.h"
#include "support/persian_text.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi::testing {
namespace {

// Archived, completed and cancelled tasks have a colour of their own whatever their priority, so a
// completed critical task is not shown in the critical colour. For inbox and planned tasks the
// priority decides.
TEST(TaskDetailsModelTest, AccentByStatusThenPriority)
{
    struct Case {
        TaskStatus status;
        TaskPriority priority;
        QColor accent;
    };
    for (const Case &c : {Case{TaskStatus::archived, TaskPriority::high, QColor(0x80, 0x86, 0x8B)},
                          Case{TaskStatus::completed, TaskPriority::critical, QColor(0x5F, 0x9F, 0x84)},
                          Case{TaskStatus::cancelled, TaskPriority::low, QColor(0xB6, 0x6D, 0x6D)},
                          Case{TaskStatus::inbox, TaskPriority::critical, QColor(0xD8, 0x5C, 0x5C)},
                          Case{TaskStatus::planned, TaskPriority::medium, QColor(0x5D, 0x87, 0xA8)}}) {
        TaskFields fields = sampleFields();
        fields.status = c.status;
        fields.priority = c.priority;
        EXPECT_EQ(TaskDetailsModel::accentColor(Task(fields)), c.accent) << int(c.status);
    }
    // The table has high priority only on an archived task, where the status hides it, so its
    // colour is checked directly.
    EXPECT_EQ(TaskDetailsModel::priorityColor(TaskPriority::high), QColor(0xE3, 0x9A, 0x3B));
}

TEST(TaskDetailsModelTest, ButtonsPerStatusAndRestoreTarget)
{
    // Restoring a completed task depends on its schedule: with one it returns to planned, without
    // one to inbox. In the rows where done is false the target is just a filler and is not
    // compared.
    struct Case {
        TaskStatus status;
        bool scheduled;
        bool done;
        bool decompose;
        TaskStatus target;
    };
    for (const Case &c : {Case{TaskStatus::planned, true, true, true, TaskStatus::completed},
                          Case{TaskStatus::completed, true, true, false, TaskStatus::planned},
                          Case{TaskStatus::completed, false, true, false, TaskStatus::inbox},
                          Case{TaskStatus::cancelled, false, false, false, TaskStatus::completed},
                          Case{TaskStatus::archived, false, false, false, TaskStatus::completed}}) {
        TaskFields fields = sampleFields();
        fields.status = c.status;
        if (c.scheduled)
            fields.scheduledAt = DateTime::local(2025, 6, 16, 9, 0);
        const Task task(fields);
        EXPECT_EQ(TaskDetailsModel::showsDoneButton(task), c.done) << int(c.status);
        EXPECT_EQ(TaskDetailsModel::showsDecompose(task), c.decompose) << int(c.status);
        // The target is asked for only when the button is shown, as it has no use otherwise.
        if (c.done) {
            EXPECT_EQ(TaskDetailsModel::doneButtonTarget(task), c.target) << int(c.status);
        }
    }
}

TEST(TaskDetailsModelTest, CompletionHidesTheDeferFactAndVersionGivesTheDescription)
{
    TaskFields fields = sampleFields();
    // A description of blanks counts as empty, so the text comes from the version instead, with
    // its outer spaces trimmed.
    fields.description = u"  "_s;
    fields.versions = {TaskVersion{.id = u"v1"_s, .description = u" نسخه "_s}};
    fields.deferCount = 3;
    QStringList captions;
    for (const auto &fact : TaskDetailsModel::facts(Task(fields)))
        captions << fact.caption;
    EXPECT_TRUE(captions.contains(u"تعویق"_s));
    EXPECT_EQ(TaskDetailsModel::description(Task(fields)), u"نسخه"_s);
    // The defer count stays at 3, so it is the completion alone that removes the defer fact and
    // adds the completion fact.
    fields.status = TaskStatus::completed;
    fields.completedAt = DateTime::utc(2025, 6, 15, 6, 0);
    captions.clear();
    for (const auto &fact : TaskDetailsModel::facts(Task(fields)))
        captions << fact.caption;
    EXPECT_TRUE(captions.contains(u"انجام شد"_s));
    EXPECT_FALSE(captions.contains(u"تعویق"_s));
}

class TaskDetailsPageTest : public TaskBlocFixture {};

TEST_F(TaskDetailsPageTest, CompletedTaskIsFoundRestoredAndMissingOneSaysSo)
{
    TaskFields fields = sampleFields(u"done"_s, u"Done"_s);
    fields.status = TaskStatus::completed;
    fields.completedAt = DateTime::utc(2024, 3, 19, 8, 0);
    store(fields);
    // The page has no parent and sits on no stack, so the unique_ptr owns it and deletes it before
    // the fixture tears down the bloc. The test sends no event of its own before looking for the
    // task.
    auto page = std::make_unique<TaskDetailsPage>(u"done"_s, bloc.get(), [] {});
    runLoop(10);
    auto *done = page->findChild<AppButton *>(u"taskDetailsDone"_s);
    ASSERT_TRUE(done);
    EXPECT_PERSIAN_EQ(done->label(), u"بازگردانی"_s);
    EXPECT_FALSE(page->findChild<AppButton *>(u"taskDetailsDecompose"_s));
    done->click();
    runLoop(10);
    // The sample has no schedule, so the restored task goes to inbox and not to planned.
    EXPECT_EQ(stored(u"done"_s)->status(), TaskStatus::inbox);

    // An unknown id must end in a message, not in an empty page or an endless wait.
    auto missing = std::make_unique<TaskDetailsPage>(u"nope"_s, bloc.get(), [] {});
    runLoop();
    auto *empty = missing->findChild<AppText *>(u"taskDetailsEmpty"_s);
    ASSERT_TRUE(empty);
    EXPECT_PERSIAN_EQ(empty->text(), u"این کار پیدا نشد."_s);
}

} // namespace
} // namespace vevuvi::testing
