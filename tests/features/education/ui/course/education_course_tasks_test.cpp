// The course page's tasks: which tasks belong to the course, their order, the header's counts,
// the shown rows, the empty card, the refresh notice and what the rows send.
#include "features/education/ui/course/education_course_tasks.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "features/education/domain/education_task_link.h"
#include "features/tasks/presentation/bloc/task_state.h"
#include "features/tasks/task_samples.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// The section gets this instant from its clock callback, so what counts as overdue is the same on
// every run.
const DateTime kTasksNow = DateTime::utc(2025, 6, 10, 12, 0);

// The defaults describe an open, undated task that carries both tags of course c1. Tests fill it
// with designated initialisers, which C++ accepts only in declaration order, so moving a field
// here breaks the calls that name it.
struct CourseTaskSpec {
    QString id;
    TaskStatus status = TaskStatus::planned;
    std::optional<DateTime> due;
    std::optional<DateTime> scheduled;
    DateTime updated = DateTime::utc(2025, 6, 1);
    std::optional<DateTime> completed;
    QStringList tags = EducationTaskLink::tagsForCourse(u"c1"_s);
};

// The title is the word "کار" followed by the id, which lets a test predict a row's text: id d4
// gives "کار d4". A completed status does not fill in completedAt, so a test can build a completed
// task that has no completion time.
Task courseTask(const CourseTaskSpec &spec)
{
    TaskFields f = testing::sampleFields(spec.id, u"کار "_s + spec.id);
    f.status = spec.status;
    f.dueAt = spec.due;
    f.scheduledAt = spec.scheduled;
    f.createdAt = DateTime::utc(2025, 5, 1);
    f.updatedAt = spec.updated;
    f.completedAt = spec.completed;
    // The spec has no cancellation time of its own, so a cancelled task takes its update time.
    if (spec.status == TaskStatus::cancelled)
        f.cancelledAt = spec.updated;
    f.tags = spec.tags;
    return Task(std::move(f));
}

// Keeps the order of the list, so comparing the result checks the sorting as well as the
// membership.
QStringList idsOf(const QList<Task> &tasks)
{
    QStringList ids;
    for (const Task &t : tasks)
        ids.append(t.id());
    return ids;
}

// The padded id " c1 " must come out as the tag "education:course:c1", so the id is trimmed before
// the tag is built.
TEST(EducationCourseTasksRules, TheFilterRequiresBothCourseTags)
{
    const TaskFilter filter = EducationCourseTasks::filterFor(u" c1 "_s);
    EXPECT_EQ(filter.tags, (QStringList{u"source:education"_s, u"education:course:c1"_s}));
    EXPECT_TRUE(filter.query.isEmpty());
    EXPECT_FALSE(filter.includeArchived);
    EXPECT_EQ(filter.sortField, TaskSortField::manual);
}

// Task a is open in the first list and completed in the second. The result keeps one a, with the
// completed copy's status, and it stays ahead of b although its later copy follows b in the second
// list.
TEST(EducationCourseTasksRules, CourseTasksTakeTheCourseTagOnceWithTheLastCopy)
{
    const Task open = courseTask({.id = u"a"_s});
    const Task doneCopy =
        courseTask({.id = u"a"_s, .status = TaskStatus::completed, .completed = DateTime::utc(2025, 6, 9)});
    // Only the course tag: outside the filtered list, but among the completed ones.
    const Task onlyCourseTag = courseTask({.id = u"b"_s,
                                           .status = TaskStatus::completed,
                                           .completed = DateTime::utc(2025, 6, 8),
                                           .tags = {u"education:course:c1"_s}});
    const Task otherCourse = courseTask({.id = u"c"_s, .tags = EducationTaskLink::tagsForCourse(u"c2"_s)});
    // The tag for c12 begins with the whole tag for c1, so matching by prefix instead of by the
    // full tag would let this task in.
    const Task prefixOnly = courseTask({.id = u"d"_s, .tags = {u"education:course:c12"_s}});

    const QList<Task> all =
        EducationCourseTasks::courseTasks({open, otherCourse, prefixOnly}, {onlyCourseTag, doneCopy}, u"c1"_s);
    EXPECT_EQ(idsOf(all), (QStringList{u"a"_s, u"b"_s}));
    EXPECT_EQ(all[0].status(), TaskStatus::completed);
    // An id of blanks alone gives an empty list, even though an open task is passed in.
    EXPECT_TRUE(EducationCourseTasks::courseTasks({open}, {}, u"  "_s).isEmpty());
}

// The due date decides before the scheduled one: "later" is scheduled for 11 June but due on the
// 20th, so it comes after the two tasks due on the 12th. Those two share a due time and are split
// by update, 4 June before 2 June. The undated pair follows the same rule at the end, 5 June
// before 1 June. Cancelled, archived and completed tasks drop out.
TEST(EducationCourseTasksRules, OpenTasksByDateThenLatestUpdateUndatedLast)
{
    const DateTime due = DateTime::utc(2025, 6, 12, 9, 0);
    const QList<Task> tasks = {
        courseTask({.id = u"undated-old"_s, .updated = DateTime::utc(2025, 6, 1)}),
        courseTask({.id = u"due-old"_s, .due = due, .updated = DateTime::utc(2025, 6, 2)}),
        courseTask({.id = u"undated-new"_s, .updated = DateTime::utc(2025, 6, 5)}),
        courseTask({.id = u"due-new"_s, .due = due, .updated = DateTime::utc(2025, 6, 4)}),
        courseTask({.id = u"scheduled"_s, .scheduled = DateTime::utc(2025, 6, 11)}),
        courseTask({.id = u"later"_s, .due = DateTime::utc(2025, 6, 20), .scheduled = DateTime::utc(2025, 6, 11)}),
        courseTask({.id = u"cancelled"_s, .status = TaskStatus::cancelled}),
        courseTask({.id = u"archived"_s, .status = TaskStatus::archived}),
        courseTask({.id = u"done"_s, .status = TaskStatus::completed, .completed = kTasksNow}),
    };
    EXPECT_EQ(
        idsOf(EducationCourseTasks::openTasks(tasks)),
        (QStringList{u"scheduled"_s, u"due-new"_s, u"due-old"_s, u"later"_s, u"undated-new"_s, u"undated-old"_s}));
}

// d2 has no completion time, so its update on 7 June takes that place and puts it between d3,
// completed on the 9th, and d1, completed on the 1st. The open task is left out.
TEST(EducationCourseTasksRules, DoneTasksNewestCompletionFirstElseUpdate)
{
    const QList<Task> tasks = {
        courseTask({.id = u"d1"_s, .status = TaskStatus::completed, .completed = DateTime::utc(2025, 6, 1)}),
        courseTask({.id = u"d2"_s, .status = TaskStatus::completed, .updated = DateTime::utc(2025, 6, 7)}),
        courseTask({.id = u"d3"_s, .status = TaskStatus::completed, .completed = DateTime::utc(2025, 6, 9)}),
        courseTask({.id = u"open"_s}),
    };
    EXPECT_EQ(idsOf(EducationCourseTasks::doneTasks(tasks)), (QStringList{u"d3"_s, u"d2"_s, u"d1"_s}));
}

// With no open task the sentence is the same whether 0 or 4 are done. Otherwise the done part is
// added only when its count is above zero, and the numbers are written in Persian digits.
TEST(EducationCourseTasksRules, SummaryCountsOpenAndDone)
{
    const struct {
        qsizetype open;
        qsizetype done;
        QString text;
    } cases[] = {
        {0, 0, u"کاری باز نیست؛ هر وقت لازم شد یکی اضافه کن."_s},
        {0, 4, u"کاری باز نیست؛ هر وقت لازم شد یکی اضافه کن."_s},
        {6, 0, u"۶ کار باز"_s},
        {2, 4, u"۲ کار باز • ۴ انجام‌شده"_s},
    };
    for (const auto &c : cases)
        EXPECT_EQ(EducationCourseTasks::summary(c.open, c.done), c.text) << c.open << " " << c.done;
}

class EducationCourseTaskSectionTest : public ::testing::Test {
protected:
    // The fixture owns the section. A second call in the same test destroys the earlier one, so a
    // pointer from a former call must not be used afterwards.
    EducationCourseTaskSection *section(EducationCourseTaskActions actions = {})
    {
        const DateTime at = DateTime::utc(2025, 1, 1);
        _holder =
            std::make_unique<EducationCourseTaskSection>(EducationCourse{u"c1"_s, u"ریاضی"_s, {}, 0xFF7A8FC4, at, at},
                                                         nullptr, std::move(actions), [] { return kTasksNow; });
        _holder->resize(420, 900);
        return _holder.get();
    }
    // Despite its name this builds a state of whatever status is passed; the table below uses it
    // for loading, failure and saving as well.
    static TaskState ready(QList<Task> tasks, QList<Task> completed = {}, TaskViewStatus status = TaskViewStatus::ready)
    {
        TaskState state;
        state.status = status;
        state.tasks = std::move(tasks);
        state.completedTasks = std::move(completed);
        return state;
    }
    std::unique_ptr<EducationCourseTaskSection> _holder;
};

// The rows stop at five, while the summary counts all six tasks and the extra line gives the
// difference, 6 - 5 = 1.
TEST_F(EducationCourseTaskSectionTest, SixOpenTasksShowFiveRowsAndTheMoreLine)
{
    QList<Task> tasks;
    // The due days run from 11 to 16 June, all after kTasksNow, so no row is overdue.
    for (int i = 1; i <= 6; ++i)
        tasks.append(courseTask({.id = u"t%1"_s.arg(i), .due = DateTime::utc(2025, 6, 10 + i)}));
    EducationCourseTaskSection *s = section();
    s->showState(ready(tasks));
    EXPECT_EQ(s->openTitles().size(), 5);
    EXPECT_EQ(s->summaryText(), u"۶ کار باز"_s);
    EXPECT_EQ(s->moreLine(), u"۱ کار دیگر در بخش برنامه قابل مشاهده است."_s);
    EXPECT_FALSE(s->showsEmpty());
}

// Done rows stop at three, newest completion first, so d1 is hidden but still counted in the
// summary. The extra line speaks for open tasks only: with one open task it stays empty despite
// the hidden done row.
TEST_F(EducationCourseTaskSectionTest, FourDoneShowThreeNewestAndCountFour)
{
    QList<Task> done;
    for (int i = 1; i <= 4; ++i)
        done.append(courseTask(
            {.id = u"d%1"_s.arg(i), .status = TaskStatus::completed, .completed = DateTime::utc(2025, 6, i)}));
    EducationCourseTaskSection *s = section();
    s->showState(ready({courseTask({.id = u"o"_s})}, done));
    EXPECT_EQ(s->doneTitles(), (QStringList{u"کار d4"_s, u"کار d3"_s, u"کار d2"_s}));
    EXPECT_EQ(s->summaryText(), u"۱ کار باز • ۴ انجام‌شده"_s);
    EXPECT_TRUE(s->moreLine().isEmpty());
}

// The spinner needs both an unfinished load and no known task. The empty card needs a load that
// has ended, even in failure, and no known task. A cancelled task counts as known, so it holds
// back the empty card although it gives no row. The notice belongs to failure alone.
TEST_F(EducationCourseTaskSectionTest, WhatShowsBelowTheHeaderByState)
{
    const Task cancelled = courseTask({.id = u"x"_s, .status = TaskStatus::cancelled});
    const Task open = courseTask({.id = u"o"_s});
    const struct {
        const char *name;
        TaskState state;
        bool empty;
        bool spinner;
        bool notice;
        qsizetype rows;
    } cases[] = {
        {"initial, before the first load", TaskState{}, false, true, false, 0},
        {"loading, nothing known", ready({}, {}, TaskViewStatus::loading), false, true, false, 0},
        {"loaded, nothing known", ready({}), true, false, false, 0},
        {"loading with a known task", ready({open}, {}, TaskViewStatus::loading), false, false, false, 1},
        {"only cancelled", ready({cancelled}), false, false, false, 0},
        {"failure, nothing known", ready({}, {}, TaskViewStatus::failure), true, false, true, 0},
        {"failure keeps its rows", ready({open}, {}, TaskViewStatus::failure), false, false, true, 1},
        {"saving keeps its rows", ready({open}, {}, TaskViewStatus::saving), false, false, false, 1},
    };
    for (const auto &c : cases) {
        // A new section for each case keeps the rows and flags of the previous state from leaking
        // into this one.
        EducationCourseTaskSection *s = section();
        s->showState(c.state);
        EXPECT_EQ(s->showsEmpty(), c.empty) << c.name;
        EXPECT_EQ(s->showsSpinner(), c.spinner) << c.name;
        EXPECT_EQ(s->showsNotice(), c.notice) << c.name;
        EXPECT_EQ(s->openTitles().size(), c.rows) << c.name;
    }
}

// showState is not called here, so this is what the section shows from its construction. Passing
// it a default TaskState gives the spinner instead, as the first case of the table above shows.
TEST_F(EducationCourseTaskSectionTest, WithoutAMachineTheEmptyCardShowsAtOnce)
{
    EducationCourseTaskSection *s = section();
    EXPECT_TRUE(s->showsEmpty());
    EXPECT_FALSE(s->showsSpinner());
}

// The two due times lie one minute either side of kTasksNow, so the mark depends on the injected
// clock and not on the day alone.
TEST_F(EducationCourseTaskSectionTest, AnOverdueOpenRowIsMarkedAndTheSameTaskDoneIsNot)
{
    const DateTime due = kTasksNow.add(std::chrono::minutes(-1));
    EducationCourseTaskSection *s = section();
    s->showState(ready({courseTask({.id = u"late"_s, .due = due}),
                        courseTask({.id = u"soon"_s, .due = kTasksNow.add(std::chrono::minutes(1))})}));
    // Stops the test if a row is missing, before the lines below index into the list.
    ASSERT_EQ(s->openDateLines().size(), 2);
    EXPECT_TRUE(s->openDateLines()[0].startsWith(u"نیاز به توجه • "_s));
    EXPECT_FALSE(s->openDateLines()[1].startsWith(u"نیاز به توجه"_s));

    // The new state replaces the old one, moving "late" from the open list to the done list with
    // the same past due time. Its row keeps a date line but loses the mark.
    s->showState(ready(
        {}, {courseTask({.id = u"late"_s, .status = TaskStatus::completed, .due = due, .completed = kTasksNow})}));
    ASSERT_EQ(s->doneDateLines().size(), 1);
    EXPECT_FALSE(s->doneDateLines()[0].isEmpty());
    EXPECT_FALSE(s->doneDateLines()[0].startsWith(u"نیاز به توجه"_s));
}

// The failure status is needed for this test: it brings up the notice with the retry button while
// both rows stay in place.
TEST_F(EducationCourseTaskSectionTest, RowsSendCompletionReopenFocusAndAdd)
{
    QList<std::pair<QString, TaskStatus>> changes;
    QStringList focused;
    int adds = 0;
    int retries = 0;
    EducationCourseTaskActions actions;
    // These callbacks hold references to the locals above, while the section belongs to the
    // fixture and outlives them, so they may run only inside this test body.
    actions.changeStatus = [&](const Task &t, TaskStatus status) { changes.append({t.id(), status}); };
    actions.focus = [&](const Task &t) { focused.append(t.id()); };
    actions.add = [&] { ++adds; };
    actions.retry = [&] { ++retries; };
    EducationCourseTaskSection *s = section(std::move(actions));
    s->showState(ready({courseTask({.id = u"o"_s})},
                       {courseTask({.id = u"d"_s, .status = TaskStatus::completed, .completed = kTasksNow})},
                       TaskViewStatus::failure));

    // Open and done rows use the same object name for their toggle, and the open row's toggle is
    // expected first. Its click asks for completed; the done row's click asks for notCompleted,
    // not for planned.
    const QList<AppIconButton *> toggles =
        s->findChildren<AppIconButton *>(u"education-course-task-toggle"_s, Qt::FindChildrenRecursively);
    ASSERT_EQ(toggles.size(), 2);
    for (AppIconButton *toggle : toggles)
        toggle->click();
    EXPECT_EQ(changes, (QList<std::pair<QString, TaskStatus>>{{u"o"_s, TaskStatus::completed},
                                                              {u"d"_s, TaskStatus::notCompleted}}));
    // Only open rows offer focus.
    const QList<AppIconButton *> focus = s->findChildren<AppIconButton *>(u"education-course-task-focus"_s);
    ASSERT_EQ(focus.size(), 1);
    focus[0]->click();
    EXPECT_EQ(focused, QStringList{u"o"_s});

    AppIconButton *add = s->findChild<AppIconButton *>(u"education-course-task-add"_s);
    ASSERT_NE(add, nullptr);
    // The tooltip carries the course title given in section(), so it tells which course the new
    // task is for.
    EXPECT_EQ(add->toolTip(), u"افزودن کار برای ریاضی"_s);
    add->click();
    EXPECT_EQ(adds, 1);
    AppTextButton *retry = s->findChild<AppTextButton *>(u"education-course-task-retry"_s);
    ASSERT_NE(retry, nullptr);
    retry->click();
    EXPECT_EQ(retries, 1);
}

} // namespace
} // namespace vevuvi
