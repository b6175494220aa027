/*
 * Tests two widgets fed by the same GoalConnections value: the card that proposes a next action
 * for a goal, and the sheet that sets one up. The card's cases vary the goal status, the next
 * action and the callbacks, then read its texts and buttons. The sheet's case opens its milestone
 * form twice, once to cancel and once to submit, and checks what result it leaves.
 */
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/inputs/app_text_field.h"
#include "features/goals/goal_test_support.h"
#include "features/goals/ui/widgets/goal_action_setup_sheet.h"
#include "features/goals/ui/widgets/goal_next_action_card.h"
#include "support/event_pump.h"
#include "support/persian_text.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

const DateTime now = DateTime::local(2025, 6, 15, 10, 0);

// The goal has milestones m1 and m2, and the lists between goal and next action stay empty. The
// initializer is positional, so its order must follow the struct's fields.
GoalConnections connectionsOf(GoalStatus status, std::optional<GoalNextAction> next = std::nullopt)
{
    GoalFields fields = testing::goalFields(u"g"_s, u"زبان"_s);
    fields.status = status;
    fields.milestones = {testing::milestone(u"m1"_s), testing::milestone(u"m2"_s)};
    return GoalConnections{Goal::create(std::move(fields)), {}, {}, {}, {}, {}, {}, std::move(next)};
}

TEST(GoalNextActionCardTest, ScheduleLabels_NoClockAtMidnight)
{
    EXPECT_PERSIAN_EQ(GoalNextActionCard::scheduleLabel(DateTime::local(2025, 6, 15), now), u"امروز"_s);
    EXPECT_PERSIAN_EQ(GoalNextActionCard::scheduleLabel(DateTime::local(2025, 6, 16), now), u"فردا"_s);
    // The Persian comma separates the day from the clock time. It appears for 9:30, while a value
    // at exact midnight counts as a day without a time.
    EXPECT_TRUE(GoalNextActionCard::scheduleLabel(DateTime::local(2025, 6, 16, 9, 30), now).startsWith(u"فردا، "_s));
    EXPECT_FALSE(GoalNextActionCard::scheduleLabel(DateTime::local(2025, 6, 20), now).contains(u'،'));
}

TEST(GoalNextActionCardTest, ATaskOffersFocusAndDone_AStaleMilestoneAndABlankReasonAreLeftOut)
{
    // The blank reason and the milestone id gone, which the goal does not have, must not reach the
    // subtitle; it starts right with the schedule, today at 18:00.
    GoalNextAction next{GoalNextActionType::task,           u"t1"_s, u"مرور واژه‌ها"_s, u"  "_s, u"gone"_s,
                        DateTime::local(2025, 6, 15, 18, 0)};
    QStringList opened;
    GoalNextActionCard::Callbacks callbacks;
    callbacks.onOpenTask = [&](const QString &id) { opened << id; };
    callbacks.onStartFocus = [](const QString &) {};
    callbacks.onCompleteTask = [](const QString &) {};
    // Set although the action is a task: no habit button may appear among the expected three.
    callbacks.onHabitDoneToday = [](const QString &) {};
    GoalNextActionCard card(connectionsOf(GoalStatus::active, next), callbacks, now);
    EXPECT_EQ(card.buttons(), (QStringList{u"شروع تمرکز"_s, u"انجام شد"_s, u"بازکردن"_s}));
    EXPECT_TRUE(card.subtitleText().startsWith(u"امروز، "_s)) << card.subtitleText().toStdString();
    card.press(u"بازکردن"_s);
    EXPECT_EQ(opened, QStringList{u"t1"_s});
}

TEST(GoalNextActionCardTest, WithoutANextAction_PausedOffersAdding_FinishedDoesNot)
{
    GoalNextActionCard::Callbacks callbacks;
    callbacks.onAdd = [] {};
    // The add callback is the same for both cards, so the button's presence depends on the goal's
    // status alone.
    GoalNextActionCard paused(connectionsOf(GoalStatus::paused), callbacks, now);
    EXPECT_PERSIAN_EQ(paused.titleText(), u"هدف متوقف شده"_s);
    EXPECT_EQ(paused.buttons(), QStringList{u"افزودن به هدف"_s});
    GoalNextActionCard done(connectionsOf(GoalStatus::completed), callbacks, now);
    EXPECT_PERSIAN_EQ(done.titleText(), u"اقدام فعالی وجود ندارد"_s);
    EXPECT_TRUE(done.buttons().isEmpty());
}

TEST(GoalActionSetupSheetTest, NothingToLink_Disabled_TheScopeSurvivesACancelledMilestoneForm)
{
    GoalActionSetupSheet sheet(connectionsOf(GoalStatus::active));
    ASSERT_NE(sheet.actionButton(GoalActionSetupAction::linkTask), nullptr);
    // The connections hold no other task, so the button exists but has no action, and its subtitle
    // gives the reason.
    EXPECT_FALSE(sheet.actionButton(GoalActionSetupAction::linkTask)->hasAction());
    EXPECT_PERSIAN_EQ(sheet.actionSubtitle(GoalActionSetupAction::linkTask),
                      u"کار دیگری برای اتصال یا انتقال وجود ندارد"_s);

    // The scope is the milestone the new item will go under. It must survive the form being opened
    // and closed again.
    sheet.selectScope(u"m2"_s);
    testing::pumpTurns();
    sheet.actionButton(GoalActionSetupAction::createMilestone)->click();
    testing::pumpTurns();
    ASSERT_TRUE(sheet.isFormOpen());
    ASSERT_NE(sheet.form(), nullptr);
    // The title is still empty, so submitting leaves no result and the form stays open.
    sheet.form()->submit();
    EXPECT_FALSE(sheet.result());
    sheet.form()->backButton()->click();
    testing::pumpTurns();
    EXPECT_FALSE(sheet.isFormOpen());
    EXPECT_EQ(sheet.scope(), u"m2"_s);

    sheet.actionButton(GoalActionSetupAction::createMilestone)->click();
    testing::pumpTurns();
    // The blanks are trimmed in the draft, and the scope chosen before the first form travels with
    // the result as its milestone id.
    sheet.form()->titleField()->setText(u"  مطالعه منابع "_s);
    sheet.form()->submit();
    ASSERT_TRUE(sheet.result());
    EXPECT_EQ(sheet.result()->action, GoalActionSetupAction::createMilestone);
    EXPECT_EQ(sheet.result()->milestoneId, u"m2"_s);
    EXPECT_EQ(sheet.result()->milestoneDraft->title, u"مطالعه منابع"_s);
}

} // namespace
} // namespace vevuvi
