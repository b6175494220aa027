/*
 * Exercises the controls that tie an item to a goal and a milestone, and the texts that ask before
 * such a tie changes. Goals are stored first, then the fields widget is built on the fixture's
 * bloc and operated through its switch and dropdowns, while its two callbacks write into a shared
 * record. The question texts need no widget: a table feeds next and previous goal ids to a static
 * function.
 */
#include "core/design_system/inputs/app_dropdown.h"
#include "core/design_system/inputs/app_switch.h"
#include "core/design_system/typography/app_text.h"
#include "features/goals/presentation/goal_bloc_fixture.h"
#include "features/goals/ui/widgets/goal_link_change_dialog.h"
#include "features/goals/ui/widgets/goal_link_fields.h"
#include "features/goals/ui/widgets/goal_scope.h"
#include "support/persian_text.h"

#include <QComboBox>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// The two value lists show what was reported, and order shows which callback ran first, which
// separate lists could not tell.
struct Reported {
    QList<std::optional<QString>> goals;
    QList<std::optional<QString>> milestones;
    QStringList order;
};

class GoalLinkFieldsTest : public testing::GoalBlocFixture {
protected:
    // Milestone ids are built from the goal id and a zero-based index: goal a with two milestones
    // gets a-m0 and a-m1. Call this before fields(), so that the widget finds the goals when it
    // loads.
    void storeWith(const QString &id, GoalStatus status, int milestones = 0)
    {
        GoalFields fields = testing::goalFields(id, u"هدف "_s + id);
        fields.status = status;
        for (int i = 0; i < milestones; ++i)
            fields.milestones.append(testing::milestone(id + u"-m"_s + QString::number(i)));
        storeGoal(std::move(fields));
    }

    std::unique_ptr<GoalLinkFields> fields(std::optional<QString> goalId, std::optional<QString> milestoneId = {})
    {
        auto made = std::make_unique<GoalLinkFields>(
            goalId, milestoneId,
            [this](std::optional<QString> id) {
                reported.goals << id;
                reported.order << u"goal"_s;
            },
            [this](std::optional<QString> id) {
                reported.milestones << id;
                reported.order << u"milestone"_s;
            },
            u"این کار"_s, nullptr, bloc);
        // The widget starts loading goals by itself, so the load and the queued work after it must
        // run before a test reads the controls.
        settle();
        testing::pumpTurns();
        return made;
    }

    // Acts as a user picking an entry. The cast is unchecked, so pass only a dropdown built on
    // AppDropdownBase, and check for null first.
    static void choose(QWidget *dropdown, int index)
    {
        auto *combo = static_cast<AppDropdownBase *>(dropdown)->comboBox();
        combo->setCurrentIndex(index);
        // QComboBox emits activated for user interaction only, not for setCurrentIndex, so the
        // signal is sent by hand.
        Q_EMIT combo->activated(index);
        testing::pumpTurns();
    }

    Reported reported;
};

TEST_F(GoalLinkFieldsTest, WithoutGoals_ItLoadsThemAndSaysSo_TheSwitchChangesNothingElse)
{
    auto picker = fields(std::nullopt);
    EXPECT_EQ(bloc->state().status, GoalViewStatus::ready);
    EXPECT_PERSIAN_EQ(picker->noteText(), u"هنوز هدف فعالی ساخته نشده است."_s);
    EXPECT_PERSIAN_EQ(picker->subtitleText()->text(),
                      u"بدون هدف هم می‌توانی ذخیره‌اش کنی."_s);
    picker->toggle()->click();
    // The switch goes on, but with no goal to pick there is nothing to report and no dropdown to
    // show.
    EXPECT_TRUE(picker->isLinkingEnabled());
    EXPECT_TRUE(reported.goals.isEmpty());
    EXPECT_EQ(picker->goalChoice(), nullptr);
}

TEST_F(GoalLinkFieldsTest, OneActiveGoal_IsChosenWhenSwitchedOn_FinishedOnesAreNotOffered)
{
    storeWith(u"a"_s, GoalStatus::active);
    storeWith(u"done"_s, GoalStatus::completed);
    auto picker = fields(std::nullopt);
    picker->toggle()->click();
    // The sole active goal is picked without a dropdown choice and reported once; the completed
    // one does not count as a second candidate.
    EXPECT_EQ(reported.goals, (QList<std::optional<QString>>{u"a"_s}));
    EXPECT_TRUE(reported.milestones.isEmpty());
    EXPECT_PERSIAN_EQ(picker->subtitleText()->text(),
                      u"انجام آن در پیشرفت هدف محاسبه می‌شود."_s);

    // An item already linked to a finished goal keeps it among the choices.
    auto linked = fields(u"done"_s);
    QStringList ids;
    for (const Goal &goal : linked->linkableGoals())
        ids << goal.id();
    EXPECT_EQ(ids, (QStringList{u"a"_s, u"done"_s}));
}

TEST_F(GoalLinkFieldsTest, AnotherGoalClearsTheMilestone_WithoutGoalSwitchesOff)
{
    storeWith(u"a"_s, GoalStatus::active, 2);
    storeWith(u"b"_s, GoalStatus::active);
    // The milestone id matches neither a-m0 nor a-m1, so the dropdown falls back to entry 0, which
    // stands for directly under the goal.
    auto picker = fields(u"a"_s, u"stale"_s);
    ASSERT_NE(picker->milestoneChoice(), nullptr);
    EXPECT_EQ(static_cast<AppDropdownBase *>(picker->milestoneChoice())->comboBox()->currentIndex(), 0);
    ASSERT_NE(picker->summary(), nullptr);
    EXPECT_PERSIAN_EQ(picker->summary()->findChild<AppText *>(u"goal-link-summary-milestone"_s)->text(),
                      u"مستقیم زیر هدف"_s);

    // Entry 0 means no milestone, so index 2 is the second one, a-m1.
    choose(picker->milestoneChoice(), 2);
    EXPECT_EQ(picker->milestoneId(), u"a-m1"_s);
    // Drops what was recorded so far, so that the checks below see just the reports of the goal
    // change.
    reported = {};
    // Entry 0 is no goal, 1 is a and 2 is b. The old milestone belongs to a, so the new goal is
    // reported first and then an empty milestone.
    choose(picker->goalChoice(), 2);
    EXPECT_EQ(reported.order, (QStringList{u"goal"_s, u"milestone"_s}));
    EXPECT_EQ(reported.goals, (QList<std::optional<QString>>{u"b"_s}));
    EXPECT_EQ(reported.milestones, (QList<std::optional<QString>>{std::nullopt}));

    // Choosing the no-goal entry has the same effect as switching off: the goal id is cleared and
    // the goal dropdown goes away.
    choose(picker->goalChoice(), 0);
    EXPECT_FALSE(picker->isLinkingEnabled());
    EXPECT_FALSE(picker->toggle()->isChecked());
    EXPECT_FALSE(picker->goalId());
    EXPECT_EQ(picker->goalChoice(), nullptr);
}

struct ChangeCase {
    const char *name;
    std::optional<QString> next;
    std::optional<QString> previous;
    // An empty title marks a case in which no question may be asked; the message is then not
    // looked at.
    QString title;
    QString message;
};

class GoalLinkChangeTextsTest : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(GoalLinkChangeTextsTest, NamesBothGoals_NoQuestionWithoutAChange)
{
    const QList<Goal> goals = {Goal::create(testing::goalFields(u"a"_s, u"دویدن"_s)),
                               Goal::create(testing::goalFields(u"b"_s, u"زبان"_s))};
    const auto texts =
        GoalLinkChangeDialog::textsFor(u"تمرین"_s, u"کار"_s, GetParam().next, GetParam().previous, goals);
    if (GetParam().title.isEmpty()) {
        EXPECT_FALSE(texts);
        return;
    }
    ASSERT_TRUE(texts);
    EXPECT_PERSIAN_EQ(texts->title, GetParam().title);
    EXPECT_PERSIAN_EQ(texts->message, GetParam().message);
}

// Linking an item that had no goal, or keeping the same goal, asks nothing. Removal names the old
// goal, and a transfer names both. In the last case the id gone is not in the list, so a general
// phrase for the previous goal takes the place of its title.
INSTANTIATE_TEST_SUITE_P(
    Cases, GoalLinkChangeTextsTest,
    ::testing::Values(
        ChangeCase{"noPrevious", u"a"_s, std::nullopt, {}, {}}, ChangeCase{"sameGoal", u"a"_s, u"a"_s, {}, {}},
        ChangeCase{
            "removal", std::nullopt, u"a"_s, u"برداشتن ارتباط با هدف"_s,
            u"ارتباط کار «تمرین» با هدف «دویدن» برداشته می‌شود. خود کار حذف نخواهد شد."_s},
        ChangeCase{
            "transfer", u"b"_s, u"a"_s, u"انتقال به هدف دیگر"_s,
            u"کار «تمرین» اکنون به هدف «دویدن» متصل است. با ذخیره، ارتباط قبلی برداشته و به «زبان» منتقل می‌شود."_s},
        ChangeCase{
            "unknownPrevious", u"b"_s, u"gone"_s, u"انتقال به هدف دیگر"_s,
            u"کار «تمرین» اکنون به هدف «هدف قبلی» متصل است. با ذخیره، ارتباط قبلی برداشته و به «زبان» منتقل می‌شود."_s}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace vevuvi
