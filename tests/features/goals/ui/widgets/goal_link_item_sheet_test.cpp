/*
 * Covers the sheet that picks an existing item to link to a goal. The first test drives the sheet
 * object directly to check search, selection and the empty list; the second shows it in an overlay
 * and follows the coroutine that returns the selection, including the extra question when the item
 * already belongs to another goal.
 */
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/inputs/app_dropdown.h"
#include "features/goals/goal_test_support.h"
#include "features/goals/ui/widgets/goal_link_item_sheet.h"
#include "features/tasks/ui/overlay_window.h"
#include "support/persian_text.h"

#include <QComboBox>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::OverlayWindow;
using testing::Running;

// The fourth value is the title of the goal an item is linked to now. It is matched by the search
// and decides between linking and transferring: t1 has none, t2 and t3 share one.
QList<GoalLinkCandidate> candidates()
{
    return {{u"t1"_s, u"خرید کتاب"_s, u"برنامه‌ریزی‌شده"_s, std::nullopt, u"task_alt_rounded"_s},
            {u"t2"_s, u"تمرین صبح"_s, QString(), u"دویدن"_s, u"task_alt_rounded"_s},
            {u"t3"_s, u"کشش"_s, QString(), u"دویدن"_s, u"task_alt_rounded"_s}};
}

Goal goalWith(int milestones)
{
    GoalFields fields = testing::goalFields(u"g"_s, u"زبان"_s);
    for (int i = 0; i < milestones; ++i)
        fields.milestones.append(testing::milestone(u"m"_s + QString::number(i)));
    return Goal::create(std::move(fields));
}

TEST(GoalLinkItemSheetTest, SearchMatchesTheCurrentGoal_AHiddenSelectionStaysChosen)
{
    GoalLinkItemSheet sheet(candidates(), goalWith(0), std::nullopt);
    EXPECT_EQ(sheet.milestoneChoice(), nullptr);
    EXPECT_FALSE(sheet.confirmButton()->hasAction());
    sheet.select(u"t1"_s);
    sheet.setSearch(u"  دویدن "_s);
    // Neither title contains the search text; both items match through their current goal, after
    // the blanks around the text are ignored.
    EXPECT_EQ(sheet.shownIds(), (QStringList{u"t2"_s, u"t3"_s}));
    // The search hides t1, but it remains selected, so confirming is still possible.
    EXPECT_TRUE(sheet.confirmButton()->hasAction());
    EXPECT_PERSIAN_EQ(sheet.confirmButton()->text(), u"اتصال به هدف"_s);
    sheet.setSearch(u"نیست"_s);
    EXPECT_PERSIAN_EQ(sheet.noticeText(), u"موردی با این عبارت پیدا نشد."_s);

    GoalLinkItemSheet empty({}, goalWith(2), std::nullopt);
    EXPECT_PERSIAN_EQ(empty.noticeText(), u"مورد قابل‌اتصالی وجود ندارد."_s);
    // An empty list leaves nothing to confirm, so the button and the milestone dropdown are
    // missing even though the goal has two milestones.
    EXPECT_EQ(empty.confirmButton(), nullptr);
    EXPECT_EQ(empty.milestoneChoice(), nullptr);
}

TEST(GoalLinkItemSheetTest, ATransferIsAskedFirst_CancelKeepsTheSheet_TheInitialMilestoneIsChosen)
{
    OverlayWindow window(700);
    std::optional<GoalLinkSelection> chosen;
    bool ended = false;
    // Kept in a named variable because a coroutine lambda reads its captures from the lambda
    // object, which must therefore outlive the running task.
    auto run = [&]() -> QCoro::Task<void> {
        QCoro::Task<std::optional<GoalLinkSelection>> shown =
            GoalLinkItemSheet::show(window.host, candidates(), goalWith(2), u"m1"_s, u"اتصال کار موجود"_s);
        chosen = co_await std::move(shown);
        ended = true;
    };
    Running<void> running(run());
    OverlayWindow::settle();
    auto *sheet = window.top() ? window.top()->findChild<GoalLinkItemSheet *>() : nullptr;
    ASSERT_NE(sheet, nullptr);
    ASSERT_NE(sheet->milestoneChoice(), nullptr);
    // Entry 0 is no milestone and m0 is entry 1, so the initial m1 is entry 2.
    EXPECT_EQ(static_cast<AppDropdownBase *>(sheet->milestoneChoice())->comboBox()->currentIndex(), 2);

    sheet->select(u"t2"_s);
    EXPECT_PERSIAN_EQ(sheet->confirmButton()->text(), u"انتقال به این هدف"_s);
    sheet->confirmButton()->click();
    OverlayWindow::settle();
    ASSERT_NE(window.buttonInTop(u"انصراف"_s), nullptr);
    window.buttonInTop(u"انصراف"_s)->click();
    OverlayWindow::settle();
    // Cancelling the question returns to the sheet with t2 still selected; the outer coroutine has
    // not finished.
    EXPECT_FALSE(ended);
    EXPECT_EQ(sheet->selectedId(), u"t2"_s);

    sheet->confirmButton()->click();
    OverlayWindow::settle();
    window.buttonInTop(u"انتقال"_s)->click();
    OverlayWindow::settle();
    EXPECT_TRUE(ended);
    EXPECT_EQ(chosen, (GoalLinkSelection{u"t2"_s, u"m1"_s}));
}

} // namespace
} // namespace vevuvi
