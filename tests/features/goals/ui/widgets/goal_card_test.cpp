/*
 * Builds goal cards directly from an Inputs value and reads back the texts and buttons they
 * expose. The helper wraps GoalFields into a goal and pairs it with a fixed instant; a test then
 * adds a progress ratio or callbacks before it constructs the card. The second test also pushes
 * changed inputs into a live card through setInputs.
 */
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/typography/app_text.h"
#include "features/goals/goal_test_support.h"
#include "features/goals/ui/widgets/goal_card.h"
#include "support/persian_text.h"

#include <QApplication>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Deadline wording is relative to this instant, so moving it changes the expected day names below.
const DateTime now = DateTime::local(2025, 6, 15, 10, 0);

GoalCard::Inputs inputsFor(GoalFields fields)
{
    return GoalCard::Inputs{.goal = Goal::create(std::move(fields)), .now = now};
}

TEST(GoalCardTest, ShowsStatusStepsDeadlineSourceAndPercentage_WithoutActionsOnlyTheTitleRow)
{
    GoalFields fields = testing::goalFields(u"g1"_s, u"یادگیری زبان"_s);
    fields.description = u"  روزی یک درس  "_s;
    fields.startDate = DateTime::local(2025, 6, 1);
    // This is 34 hours after now, yet the card says tomorrow, because the wording goes by calendar
    // day and not by elapsed hours.
    fields.targetDate = DateTime::local(2025, 6, 16, 20, 0);
    fields.milestones = {testing::milestone(u"a"_s), testing::milestone(u"b"_s)};
    GoalCard::Inputs inputs = inputsFor(fields);
    inputs.progressRatio = 0.4;
    GoalCard card(inputs);

    EXPECT_PERSIAN_EQ(card.statusText()->text(), u"فعال"_s);
    EXPECT_PERSIAN_EQ(card.stepsText()->text(), u"۲ قدم"_s);
    ASSERT_NE(card.deadlineText(), nullptr);
    EXPECT_PERSIAN_EQ(card.deadlineText()->text(), u"فردا"_s);
    EXPECT_PERSIAN_EQ(card.descriptionText()->text(), u"روزی یک درس"_s);
    EXPECT_PERSIAN_EQ(card.sourceText()->text(), u"پیشرفت بر اساس قدم‌های مسیر"_s);
    EXPECT_PERSIAN_EQ(card.percentText(), u"۴۰٪"_s);
    // With no callbacks in the inputs, the toggle and the menu button are not created at all,
    // hence null pointers and not hidden widgets.
    EXPECT_EQ(card.shareToggle(), nullptr);
    EXPECT_EQ(card.menuButton(), nullptr);
    EXPECT_FALSE(card.reviewBadge()->isHidden());
}

TEST(GoalCardTest, ShareToggleAndDeleteRunTheirActions_TheToggleNamesTheCurrentState)
{
    int toggled = 0;
    int deleted = 0;
    GoalCard::Inputs inputs = inputsFor(testing::goalFields());
    inputs.isShared = true;
    inputs.onToggleShare = [&] { ++toggled; };
    inputs.onDelete = [&] { ++deleted; };
    GoalCard card(inputs);
    ASSERT_NE(card.shareToggle(), nullptr);
    ASSERT_NE(card.menuButton(), nullptr);
    // While the goal is shared, the tooltip offers to stop sharing; after the switch to false
    // below it offers to start.
    EXPECT_PERSIAN_EQ(card.shareToggle()->toolTip(), u"توقف نمایش به همراه"_s);
    card.shareToggle()->click();
    card.chooseDelete();
    EXPECT_EQ(toggled, 1);
    EXPECT_EQ(deleted, 1);

    inputs.isShared = false;
    card.setInputs(inputs);
    EXPECT_PERSIAN_EQ(card.shareToggle()->toolTip(), u"نمایش به همراه"_s);
}

} // namespace
} // namespace vevuvi
