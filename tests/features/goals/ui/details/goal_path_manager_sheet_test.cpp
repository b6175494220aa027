/*
 * Drives the step manager sheet, the milestone timeline and the sheet that creates a milestone,
 * and reads them back through their accessors. Some tests build the widget directly, call its
 * methods and look at the state it reports. The overlay tests start a coroutine that awaits
 * show(), let the event loop settle, find the widget under the window's top overlay, click it and
 * settle again before checking what the coroutine received. Small builders supply the goal, tasks
 * and ratios, and the expected texts depend on their exact numbers.
 */
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/inputs/app_text_field.h"
#include "features/goals/goal_test_support.h"
#include "features/goals/ui/details/goal_create_milestone_sheet.h"
#include "features/goals/ui/details/goal_path_manager_sheet.h"
#include "features/goals/ui/details/milestone_timeline.h"
#include "features/tasks/ui/overlay_window.h"
#include "support/persian_text.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::OverlayWindow;
using testing::Running;

Milestone step(const QString &id, int order, MilestoneStatus status = MilestoneStatus::notStarted)
{
    return Milestone({.id = id, .title = u"Step "_s + id, .order = order, .status = status});
}

// The steps are listed with orders 2, 0, 1, so a sheet that kept the list order would show four
// first; sorted by order they read ticked, five, four. All three are stored as notStarted, which
// leaves a tick on a step to come from the ratios in progress().
Goal goalWith(GoalStatus status = GoalStatus::active)
{
    GoalFields fields = testing::goalFields();
    fields.status = status;
    fields.milestones = {step(u"four"_s, 2), step(u"ticked"_s, 0), step(u"five"_s, 1)};
    return Goal::create(fields);
}

// Ids are the step id plus a zero-based index: five tasks for "five" are five0 to five4. Task 0 is
// the completed one, so such a step reads as one of five done. A count of 0 gives an empty list.
QList<Task> tasksFor(const QString &milestoneId, int count)
{
    QList<Task> tasks;
    for (int i = 0; i < count; ++i) {
        TaskFields f;
        f.id = milestoneId + QString::number(i);
        f.title = u"Task "_s + f.id;
        f.status = i == 0 ? TaskStatus::completed : TaskStatus::planned;
        f.milestoneId = milestoneId;
        f.createdAt = DateTime::local(2025, 6, 1);
        f.updatedAt = f.createdAt;
        tasks << Task(std::move(f));
    }
    return tasks;
}

// ticked sits 0.0000005 below 1, which an exact comparison with 1 would treat as unfinished. four
// has no entry in the map at all.
GoalProgress progress()
{
    GoalProgress p;
    p.milestoneRatios = {{u"ticked"_s, 0.9999995}, {u"five"_s, 0.2}};
    p.resultRatio = 0.4;
    return p;
}

TEST(GoalPathManagerSheetTest, StepCardsByOrder_NearlyOneIsTicked_FourTasksThenAMoreLine)
{
    GoalPathManagerSheet sheet(goalWith(), tasksFor(u"four"_s, 4) + tasksFor(u"five"_s, 5), progress());
    EXPECT_EQ(sheet.stepIds(), (QStringList{u"ticked"_s, u"five"_s, u"four"_s}));
    // One of three counts as done although no step is stored as completed: the ratio 0.9999995 is
    // accepted as complete.
    EXPECT_PERSIAN_EQ(sheet.subtitleText(), u"۱ از ۳ قدم کامل شده · ۴۰٪ پیشرفت"_s);
    EXPECT_EQ(sheet.stepPercentText(u"ticked"_s), u"۱۰۰٪"_s);
    EXPECT_TRUE(sheet.stepHasCheckBox(u"ticked"_s));
    EXPECT_TRUE(sheet.stepChecked(u"ticked"_s));
    EXPECT_PERSIAN_EQ(sheet.stepStatusText(u"ticked"_s), u"این قدم انجام شده است."_s);

    // Task-driven steps have no check box.
    EXPECT_FALSE(sheet.stepHasCheckBox(u"four"_s));
    // Four tasks still fit, so the extra line stays empty. With five, four titles are listed and
    // the extra line counts 5 - 4 = 1.
    EXPECT_EQ(sheet.stepTaskTitles(u"four"_s).size(), 4);
    EXPECT_TRUE(sheet.stepMoreTasksText(u"four"_s).isEmpty());
    EXPECT_EQ(sheet.stepTaskTitles(u"five"_s).size(), 4);
    EXPECT_PERSIAN_EQ(sheet.stepMoreTasksText(u"five"_s), u"+ ۱ کار دیگر"_s);
    EXPECT_PERSIAN_EQ(sheet.stepStatusText(u"five"_s), u"۱ از ۵ کار انجام شده · پیشرفت خودکار"_s);
    ASSERT_NE(sheet.stepCreateTaskButton(u"five"_s), nullptr);
    // The label depends on whether the step already has tasks: five has some, ticked has none.
    EXPECT_PERSIAN_EQ(sheet.stepCreateTaskButton(u"five"_s)->text(), u"افزودن کار به این قدم"_s);
    EXPECT_PERSIAN_EQ(sheet.stepCreateTaskButton(u"ticked"_s)->text(), u"ساخت کار برای این قدم"_s);
    EXPECT_PERSIAN_EQ(sheet.createMilestoneButton()->text(), u"افزودن قدم جدید"_s);

    // The index is zero-based, so 1 picks five1, the second task. The sheet is not in an overlay
    // here, so it stays usable and the later toggle replaces this result.
    sheet.openStepTask(u"five"_s, 1);
    EXPECT_EQ(sheet.result(),
              (GoalPathManagerAction{.type = GoalPathManagerActionType::openTask, .taskId = u"five1"_s}));
    sheet.toggleStep(u"ticked"_s);
    EXPECT_EQ(sheet.result(),
              (GoalPathManagerAction{.type = GoalPathManagerActionType::toggleMilestone, .milestoneId = u"ticked"_s}));
}

TEST(GoalPathManagerSheetTest, AFinishedGoalHasNoAddButtonsAndFixedCheckBoxes)
{
    GoalPathManagerSheet sheet(goalWith(GoalStatus::abandoned), tasksFor(u"five"_s, 2), progress());
    EXPECT_EQ(sheet.createMilestoneButton(), nullptr);
    EXPECT_EQ(sheet.stepCreateTaskButton(u"ticked"_s), nullptr);
    EXPECT_EQ(sheet.stepCreateTaskButton(u"five"_s), nullptr);
    // The tasks here belong to five, so four is a step with a check box; the abandoned goal keeps
    // that box disabled.
    EXPECT_FALSE(sheet.stepCheckEnabled(u"four"_s));
    // Calling the method directly goes round the disabled box, and still no action is recorded.
    sheet.toggleStep(u"four"_s);
    EXPECT_FALSE(sheet.result());

    GoalFields empty = testing::goalFields();
    GoalPathManagerSheet none(Goal::create(empty), {}, GoalProgress{});
    EXPECT_PERSIAN_EQ(none.subtitleText(), u"قدم‌های اصلی رسیدن به هدف را تعریف کن."_s);
    ASSERT_NE(none.createMilestoneButton(), nullptr);
    EXPECT_PERSIAN_EQ(none.createMilestoneButton()->text(), u"ساخت اولین قدم"_s);
}

TEST(GoalPathManagerSheetTest, ShownInAnOverlay_CloseGivesNothing_CreateGivesTheAction)
{
    OverlayWindow window(700);
    // Starts with a value, so that an empty optional after closing proves the coroutine assigned
    // it and is not just the initial state.
    std::optional<GoalPathManagerAction> chosen{GoalPathManagerAction{}};
    int ended = 0;
    // A coroutine lambda reaches its captures through the closure object even after it has been
    // suspended, so open must stay alive until both runs have ended.
    auto open = [&]() -> QCoro::Task<void> {
        QCoro::Task<std::optional<GoalPathManagerAction>> shown =
            GoalPathManagerSheet::show(window.host, goalWith(), {}, progress());
        chosen = co_await std::move(shown);
        ++ended;
    };
    Running<void> first(open());
    OverlayWindow::settle();
    auto *sheet = window.top() ? window.top()->findChild<GoalPathManagerSheet *>() : nullptr;
    ASSERT_NE(sheet, nullptr);
    sheet->closeButton()->click();
    OverlayWindow::settle();
    ASSERT_EQ(ended, 1);
    EXPECT_FALSE(chosen);

    Running<void> second(open());
    OverlayWindow::settle();
    // The first sheet has been closed, so the pointer is looked up again in the new overlay and
    // not reused.
    sheet = window.top() ? window.top()->findChild<GoalPathManagerSheet *>() : nullptr;
    ASSERT_NE(sheet, nullptr);
    sheet->createMilestoneButton()->click();
    OverlayWindow::settle();
    ASSERT_EQ(ended, 2);
    EXPECT_EQ(chosen, GoalPathManagerAction{.type = GoalPathManagerActionType::createMilestone});
}

TEST(MilestoneTimelineTest, RowsFollowTheRatiosFirst_UpdatedInPlace)
{
    MilestoneTimeline timeline(MilestoneTimelineContent{});
    EXPECT_PERSIAN_EQ(timeline.emptyText(), u"هنوز قدمی برای این هدف تعریف نشده است."_s);

    MilestoneTimelineContent content;
    // b comes first in the list but has order 1, so it must end up in the second row. Both are
    // stored as completed; a also has the ratio 0.5, which wins over its status and makes it a
    // running step at 50 percent, while b has no ratio and falls back to its status.
    content.milestones = {step(u"b"_s, 1, MilestoneStatus::completed), step(u"a"_s, 0, MilestoneStatus::completed)};
    content.taskCounts = {{u"a"_s, 3}};
    content.habitCounts = {{u"a"_s, 1}};
    content.ratios = {{u"a"_s, 0.5}};
    content.currentMilestoneId = u"a"_s;
    timeline.setContent(content);
    EXPECT_EQ(timeline.rowKeys(), (QStringList{u"goal-milestone-a"_s, u"goal-milestone-b"_s}));
    // The row key is also the widget's object name, so renaming one breaks this lookup.
    EXPECT_NE(timeline.findChild<QWidget *>(u"goal-milestone-a"_s), nullptr);
    EXPECT_PERSIAN_EQ(timeline.rowStatusText(u"a"_s), u"در حال انجام"_s);
    EXPECT_FALSE(timeline.rowDone(u"a"_s));
    EXPECT_TRUE(timeline.rowCurrent(u"a"_s));
    EXPECT_PERSIAN_EQ(timeline.rowFactsText(u"a"_s), u"در حال انجام · ۳ کار · ۱ عادت"_s);
    EXPECT_EQ(timeline.rowPercentText(u"a"_s), u"۵۰٪"_s);
    // Stored completed, no tasks: done from its own status.
    EXPECT_TRUE(timeline.rowDone(u"b"_s));
    EXPECT_PERSIAN_EQ(timeline.rowStatusText(u"b"_s), u"تکمیل‌شده"_s);
    EXPECT_TRUE(timeline.emptyText().isEmpty());
}

TEST(GoalCreateMilestoneSheetTest, ABlankTitleKeepsTheSheetOpen_ADraftClosesIt)
{
    OverlayWindow window(700);
    std::optional<goal_milestone::GoalMilestoneDraft> draft;
    bool ended = false;
    auto run = [&]() -> QCoro::Task<void> {
        QCoro::Task<std::optional<goal_milestone::GoalMilestoneDraft>> shown =
            GoalCreateMilestoneSheet::show(window.host, std::nullopt);
        draft = co_await std::move(shown);
        ended = true;
    };
    Running<void> running(run());
    OverlayWindow::settle();
    auto *form = window.top() ? window.top()->findChild<goal_milestone::GoalCreateMilestoneForm *>() : nullptr;
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->backButton(), nullptr);
    // A title of spaces alone counts as missing: submitting sets the error text and leaves the
    // coroutine waiting.
    form->titleField()->setText(u"   "_s);
    form->submitButton()->click();
    OverlayWindow::settle();
    EXPECT_FALSE(ended);
    ASSERT_TRUE(form->titleField()->errorText());
    EXPECT_PERSIAN_EQ(*form->titleField()->errorText(), u"عنوان قدم را وارد کن."_s);

    form->titleField()->setText(u"  مرور  "_s);
    form->descriptionField()->setText(u" فصل ۱ "_s);
    form->submitButton()->click();
    OverlayWindow::settle();
    ASSERT_TRUE(ended);
    ASSERT_TRUE(draft);
    // Title and description arrive trimmed at both ends. The third field stays empty because
    // nothing in the test sets it.
    EXPECT_EQ(*draft, (goal_milestone::GoalMilestoneDraft{u"مرور"_s, u"فصل ۱"_s, std::nullopt}));
}

} // namespace
} // namespace vevuvi
