/*
 * Checks the two widgets that show goals by id: a label naming a goal, its milestone and status,
 * and a dropdown that filters by goal. The fixture fills a repository in memory, starts a cubit
 * over it and attaches the cubit to a host widget, so the widgets under test are given ids and a
 * parent and find the goals there. The rename test uses its own repository, which can push a new
 * list to a living label.
 */
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/inputs/app_dropdown.h"
#include "core/design_system/typography/app_text.h"
#include "features/goals/goal_test_support.h"
#include "features/goals/presentation/goal_reference_cubit.h"
#include "features/goals/ui/widgets/goal_filter_selector.h"
#include "features/goals/ui/widgets/goal_reference_label.h"
#include "features/goals/ui/widgets/goal_scope.h"
#include "support/goal_doubles.h"
#include "support/persian_text.h"

#include <QApplication>
#include <QComboBox>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Every goal made here has the milestone m1 and the colour 0xFF3366CC, which the label cases and
// the colour check rely on.
Goal goal(const QString &id, const QString &title, GoalStatus status = GoalStatus::active, int revision = 1)
{
    GoalFields fields = testing::goalFields(id, title);
    fields.status = status;
    fields.revision = revision;
    fields.milestones = {testing::milestone(u"m1"_s)};
    fields.colorValue = 0xFF3366CC;
    return Goal::create(std::move(fields));
}

void pump()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

// A reference cubit over goals in memory, attached to a host widget as a page would be.
class GoalReferenceViewsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Status and title pull apart on purpose: the draft آ comes first by title, yet must
        // follow both active goals in the filter.
        store->goals = {goal(u"g1"_s, u"دویدن"_s), goal(u"g2"_s, u"زبان"_s, GoalStatus::archived),
                        goal(u"g3"_s, u"آ"_s, GoalStatus::draft), goal(u"g4"_s, u"ب"_s)};
        cubit->start();
        GoalScope::attach(&host, cubit);
    }

    std::shared_ptr<testing::MemoryGoalRepository> store = std::make_shared<testing::MemoryGoalRepository>();
    // Built from store, so declared after it. host comes last and is destroyed first, while the
    // cubit is still alive.
    std::shared_ptr<GoalReferenceCubit> cubit = std::make_shared<GoalReferenceCubit>(store);
    QWidget host;
};

struct LabelCase {
    const char *name;
    std::optional<QString> goalId;
    std::optional<QString> milestoneId;
    QString text;
};

class GoalReferenceLabelTextTest : public GoalReferenceViewsTest, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(GoalReferenceLabelTextTest, NamesTheGoalMilestoneAndStatus_NothingWithoutAGoal)
{
    GoalReferenceLabel label(GetParam().goalId, GetParam().milestoneId, false, {}, &host);
    EXPECT_PERSIAN_EQ(label.text(), GetParam().text);
    // The host isn't shown, so isVisible() would be false in every case; isHidden() singles out a
    // label that hid itself.
    EXPECT_EQ(label.isHidden(), GetParam().text.isEmpty());
}

// Ids are trimmed: " g1 " finds g1, while blanks alone count as no goal. An unknown milestone is
// left out and the goal still named, but an unknown goal empties the label. An archived goal's
// status follows the milestone.
INSTANTIATE_TEST_SUITE_P(Cases, GoalReferenceLabelTextTest,
                         ::testing::Values(LabelCase{"active", u" g1 "_s, std::nullopt, u"هدف: دویدن"_s},
                                           LabelCase{"milestone", u"g1"_s, u"m1"_s, u"هدف: دویدن · Step m1"_s},
                                           LabelCase{"unknownMilestone", u"g1"_s, u"m9"_s, u"هدف: دویدن"_s},
                                           LabelCase{"archived", u"g2"_s, u"m1"_s,
                                                     u"هدف: زبان · Step m1 · بایگانی‌شده"_s},
                                           LabelCase{"unknownGoal", u"g9"_s, std::nullopt, QString()},
                                           LabelCase{"blank", u"  "_s, std::nullopt, QString()}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(GoalReferenceViewsTest, Label_FollowsARenameOfItsGoal_InTheGoalsColour_TapOpensIt)
{
    // A store whose watch pushes: the cubit over it follows renames.
    class Pushing final : public GoalRepository {
    public:
        QList<Goal> goals;
        GoalsListener listener;
        std::optional<Goal> getById(const QString &) override { return std::nullopt; }
        QList<Goal> getGoals(bool) override { return goals; }
        WatchHandle watchGoals(bool, GoalsListener onData, ErrorListener) override
        {
            // Kept so the test can push a list later. Nothing is sent here, so the first title
            // comes from getGoals().
            listener = std::move(onData);
            return {};
        }
        Goal create(const Goal &g) override { return g; }
        Goal update(const Goal &g) override { return g; }
        void deleteGoal(const QString &) override {}
    };
    auto pushing = std::make_shared<Pushing>();
    pushing->goals = {goal(u"g1"_s, u"دویدن"_s)};
    auto references = std::make_shared<GoalReferenceCubit>(pushing);
    references->start();
    QWidget page;
    GoalScope::attach(&page, references);
    auto *parent = new QWidget;
    QStringList opened;
    // Made before it is put into the page, as a list row is.
    auto *label = new GoalReferenceLabel(
        u"g1"_s, std::nullopt, true, [&](const QString &id) { opened << id; }, parent);
    // The label was made with no scope above it and has to find the page's cubit after this move.
    parent->setParent(&page);
    pump();
    EXPECT_PERSIAN_EQ(label->text(), u"هدف: دویدن"_s);
    EXPECT_EQ(label->icon()->iconSize(), 14);
    EXPECT_EQ(label->textView()->effectiveStyle().color, QColor::fromRgba(0xFF3366CC));
    EXPECT_PERSIAN_EQ(label->accessibleName(), u"بازکردن هدف دویدن"_s);

    // No pump() follows: the label must show the new title and status by the time the listener
    // returns.
    pushing->listener({goal(u"g1"_s, u"دویدن صبح"_s, GoalStatus::paused, 2)});
    EXPECT_PERSIAN_EQ(label->text(), u"هدف: دویدن صبح · متوقف‌شده"_s);
    label->click();
    EXPECT_EQ(opened, QStringList{u"g1"_s});
}

TEST_F(GoalReferenceViewsTest, Filter_SortsByStatusThenTitle_AnUnknownGoalShowsAllGoals_ChoicesReport)
{
    QList<GoalFilterValue> reported;
    GoalFilterSelector selector(
        GoalFilterValue{u"deleted"_s, false}, [&](GoalFilterValue value) { reported << value; }, u"هدف مرتبط"_s, &host);
    // Two fixed entries, then active, draft and archived goals; within active, ب (g4) comes before
    // دویدن (g1).
    EXPECT_EQ(selector.keys(), (QStringList{GoalFilterSelector::allGoalsKey, GoalFilterSelector::withoutGoalKey,
                                            u"g4"_s, u"g1"_s, u"g3"_s, u"g2"_s}));
    // The id "deleted" matches no goal, so the selection falls back to all goals without reporting
    // that as a choice.
    EXPECT_EQ(selector.currentKey(), GoalFilterSelector::allGoalsKey);
    EXPECT_PERSIAN_EQ(selector.dropdown()->comboBox()->currentText(), u"همه هدف‌ها"_s);
    EXPECT_TRUE(reported.isEmpty());

    selector.choose(u"g3"_s);
    selector.choose(GoalFilterSelector::withoutGoalKey);
    selector.choose(GoalFilterSelector::allGoalsKey);
    EXPECT_EQ(reported, (QList<GoalFilterValue>{GoalFilterValue{u"g3"_s, false}, GoalFilterValue{std::nullopt, true},
                                                GoalFilterValue{}}));
}

} // namespace
} // namespace vevuvi
