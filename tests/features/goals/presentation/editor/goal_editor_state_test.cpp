#include "features/goals/presentation/editor/goal_editor_state.h"

#include "core/errors/core_error.h"
#include "core/shared/json.h"
#include "features/goals/domain/usecases/create_goal.h"
#include "features/goals/goal_test_support.h"
#include "support/value_printer.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using C = GoalSuccessCriterion;
using goal_editor::GoalMilestoneDraft;

const DateTime now = DateTime::local(2026, 5, 10, 14, 30);

Goal numericGoal()
{
    GoalFields f = testing::goalFields();
    f.type = GoalType::numeric;
    f.successCriteria = {C::numericTarget};
    f.startValue = 12.0;
    f.currentValue = 12.5;
    f.targetValue = 3.14159;
    f.unit = u"km"_s;
    f.startDate = DateTime::local(2026, 1, 1);
    f.status = GoalStatus::paused;
    f.colorValue = 0xFF112233;
    f.iconCodePoint = 0xE80C;
    f.milestones = {testing::milestone(u"m1"_s, 40), testing::milestone(u"m2"_s, 60)};
    return Goal::create(f);
}

TEST(GoalEditorStateTest, Initial_ForANewGoal_HoldsTheEditorDefaults)
{
    const GoalEditorState s = GoalEditorState::initial(std::nullopt, now);
    EXPECT_FALSE(s.goal);
    EXPECT_EQ(s.currentStep, GoalEditorStep::identity);
    EXPECT_EQ(s.type, GoalType::milestoneBased);
    EXPECT_EQ(s.category, GoalCategory::other);
    EXPECT_EQ(s.status, GoalStatus::active);
    EXPECT_EQ(s.startDate, DateTime::local(2026, 5, 10));
    EXPECT_FALSE(s.targetDate);
    EXPECT_EQ(s.successCriteria, QList<C>{C::allMilestones});
    EXPECT_EQ(s.criteriaMatchPolicy, GoalCriteriaMatchPolicy::all);
    EXPECT_EQ(s.startValueText, u"۰"_s);
    EXPECT_EQ(s.currentValueText, u"۰"_s);
    EXPECT_EQ(s.targetValueText, u""_s);
    EXPECT_EQ(s.targetHabitAdherenceText, u"۸۰"_s);
    EXPECT_EQ(s.colorValue, 0xFF6C9A8B);
    EXPECT_EQ(s.iconCodePoint, 57683);
    EXPECT_FALSE(s.appearanceCustomized);
    EXPECT_FALSE(s.isDirty);
    EXPECT_EQ(s.progressMethod(), GoalProgressMethod::steps);
}

TEST(GoalEditorStateTest, Initial_FromAGoal_WritesItsNumbersAsShortTexts)
{
    const GoalEditorState s = GoalEditorState::initial(numericGoal(), now);
    EXPECT_EQ(s.startValueText, u"۱۲"_s);
    EXPECT_EQ(s.currentValueText, u"۱۲٫۵"_s);
    EXPECT_EQ(s.targetValueText, u"۳٫۱۴"_s);
    EXPECT_EQ(s.targetActivityCountText, u""_s);
    EXPECT_EQ(s.targetHabitDaysText, u""_s);
    EXPECT_EQ(s.targetHabitAdherenceText, u"۸۰"_s);
    EXPECT_TRUE(s.appearanceCustomized);
    ASSERT_EQ(s.milestones.size(), 2);
    EXPECT_EQ(s.milestones[1].id, u"m2"_s);
    EXPECT_EQ(s.startDate, DateTime::local(2026, 1, 1));
}

TEST(GoalEditorStateTest, NumberText_RoundsToTwoDecimals_AndNeverWritesMinusZero)
{
    EXPECT_EQ(goalEditorNumberText(2.999), u"۳"_s);
    EXPECT_EQ(goalEditorNumberText(-1.5), u"-۱٫۵"_s);
    EXPECT_EQ(goalEditorNumberText(-0.004), u"۰"_s);
}

struct MethodCase {
    GoalType type;
    QList<C> criteria;
    GoalProgressMethod method;
};

class GoalEditorProgressMethodTest : public ::testing::TestWithParam<MethodCase> {};

TEST_P(GoalEditorProgressMethodTest, TypeAndCriteria_GiveTheMethod)
{
    GoalEditorState s;
    s.type = GetParam().type;
    s.successCriteria = GetParam().criteria;
    EXPECT_EQ(s.progressMethod(), GetParam().method);
}

INSTANTIATE_TEST_SUITE_P(
    Table, GoalEditorProgressMethodTest,
    ::testing::Values(MethodCase{GoalType::hybrid, {C::allMilestones}, GoalProgressMethod::advanced},
                      MethodCase{GoalType::hybrid, {C::manual}, GoalProgressMethod::advanced},
                      MethodCase{GoalType::numeric, {C::manual}, GoalProgressMethod::manual},
                      MethodCase{GoalType::numeric, {C::allMilestones}, GoalProgressMethod::advanced},
                      MethodCase{GoalType::numeric, {C::numericTarget}, GoalProgressMethod::numeric},
                      MethodCase{GoalType::habitBased, {C::habitConsistency}, GoalProgressMethod::habit},
                      MethodCase{GoalType::milestoneBased, {C::allMilestones, C::manual}, GoalProgressMethod::advanced},
                      MethodCase{GoalType::milestoneBased, {}, GoalProgressMethod::advanced}));

struct ParseCase {
    QString text;
    std::optional<double> number;
    std::optional<int> whole;
};

class GoalEditorParseTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(GoalEditorParseTest, TypedText_ReadsAsNumberOrNone)
{
    EXPECT_EQ(GoalEditorState::_parseDouble(GetParam().text), GetParam().number);
    EXPECT_EQ(GoalEditorState::_parseInt(GetParam().text), GetParam().whole);
}

INSTANTIATE_TEST_SUITE_P(
    Table, GoalEditorParseTest,
    ::testing::Values(ParseCase{u"12,5"_s, 12.5, std::nullopt}, ParseCase{u"  7 "_s, 7.0, 7},
                      ParseCase{u""_s, std::nullopt, std::nullopt}, ParseCase{u"۱۲"_s, 12.0, 12},
                      ParseCase{u"٣,٥"_s, 3.5, std::nullopt}, ParseCase{u"۱۲٫۵"_s, 12.5, std::nullopt},
                      ParseCase{u"-٤۰"_s, -40.0, -40}, ParseCase{u"3.0"_s, 3.0, std::nullopt},
                      ParseCase{u"-2e3"_s, -2000.0, std::nullopt}, ParseCase{u"1e400"_s, std::nullopt, std::nullopt},
                      ParseCase{u"inf"_s, std::nullopt, std::nullopt}, ParseCase{u"nan"_s, std::nullopt, std::nullopt},
                      ParseCase{u"99999999999"_s, 99999999999.0, std::nullopt}));

TEST(GoalEditorStateTest, ToCreateInput_DropsValuesOfCriteriaNotChosen)
{
    GoalEditorState s = GoalEditorState::initial(std::nullopt, now);
    s.title = u"  دویدن  "_s;
    s.targetValueText = u"50"_s;
    s.unit = u"km"_s;
    s.targetHabitDaysText = u"30"_s;
    s.startValueText = u"abc"_s;
    s.milestones = {GoalMilestoneDraft{.id = u"m"_s, .title = u" گام "_s, .order = 4, .weight = 100}};
    const CreateGoalInput input = s.toCreateInput(GoalStatus::draft);
    EXPECT_EQ(input.title, u"دویدن"_s);
    EXPECT_EQ(input.status, GoalStatus::draft);
    EXPECT_FALSE(input.targetValue);
    EXPECT_EQ(input.unit, u""_s);
    EXPECT_FALSE(input.targetHabitDays);
    EXPECT_EQ(input.startValue, 0.0);
    ASSERT_EQ(input.milestones.size(), 1);
    EXPECT_EQ(input.milestones[0].title, u"گام"_s);
}

TEST(GoalEditorStateTest, ToUpdatedGoal_ClearsTheTargetOfARemovedCriterion_AndKeepsTheRest)
{
    const Goal goal = numericGoal();
    GoalEditorState s = GoalEditorState::initial(goal, now);
    s.successCriteria = {C::manual};
    s.targetDate = std::nullopt;
    const Goal updated = s.toUpdatedGoal(GoalStatus::active);
    EXPECT_FALSE(updated.targetValue());
    EXPECT_EQ(updated.unit(), u""_s);
    EXPECT_EQ(updated.status(), GoalStatus::active);
    EXPECT_EQ(updated.id(), goal.id());
    EXPECT_EQ(updated.createdAt(), goal.createdAt());
    EXPECT_EQ(updated.milestones().size(), 2);
}

TEST(GoalEditorStateTest, ToUpdatedGoal_WithoutAGoal_IsAStateError)
{
    EXPECT_THROW(GoalEditorState::initial(std::nullopt, now).toUpdatedGoal(GoalStatus::active), StateError);
}

TEST(GoalEditorStateTest, DraftMap_RoundTrip_GivesEveryFieldBack_DirtyAndInLocalTime)
{
    GoalEditorState s = GoalEditorState::initial(numericGoal(), now);
    s.currentStep = GoalEditorStep::review;
    s.title = u" عنوان "_s;
    s.targetDate = DateTime::local(2026, 9, 1, 8, 15);
    s.successCriteria = {C::numericTarget, C::activityCount};
    s.criteriaMatchPolicy = GoalCriteriaMatchPolicy::any;
    s.targetActivityCountText = u"12"_s;
    s.milestones[0].targetDate = DateTime::local(2026, 3, 1);
    s.milestones[0].linkedTaskIds = {u"t1"_s};
    s.postCreateAction = GoalPostCreateAction::habit;
    s.validationMessage = u"x"_s;
    s.fieldErrors = {{GoalEditorField::title, u"x"_s}};
    const ValueMap payload = s.toDraftMap();
    EXPECT_EQ(payload.size(), 23);
    EXPECT_EQ(payload.value(u"colorValue"_s), Value(qint64(0xFF112233)));
    EXPECT_EQ(payload.value(u"milestones"_s).toList().front().toMap().size(), 11);

    const GoalEditorState back = GoalEditorState::fromDraftMap(parseJson(toJson(payload)).toMap(), s.goal, now);
    EXPECT_EQ(toJson(back.toDraftMap()), toJson(payload));
    EXPECT_TRUE(back.isDirty);
    EXPECT_FALSE(back.validationMessage);
    EXPECT_TRUE(back.fieldErrors.isEmpty());
    ASSERT_TRUE(back.targetDate);
    EXPECT_FALSE(back.targetDate->isUtc());
    EXPECT_EQ(*back.targetDate, DateTime::local(2026, 9, 1, 8, 15));
}

TEST(GoalEditorStateTest, FromDraftMap_Criteria_FallBackByWhatTheEntryIs)
{
    const auto criteriaOf = [](const Value &entry) {
        return GoalEditorState::fromDraftMap(ValueMap{{u"successCriteria"_s, entry}}, std::nullopt, now)
            .successCriteria;
    };
    EXPECT_EQ(GoalEditorState::fromDraftMap(ValueMap{}, std::nullopt, now).successCriteria, QList<C>{C::allMilestones});
    EXPECT_EQ(criteriaOf(Value::null()), QList<C>{C::allMilestones});
    EXPECT_TRUE(criteriaOf(Value::list({})).isEmpty());
    EXPECT_TRUE(criteriaOf(u"numeric"_s).isEmpty());
    EXPECT_EQ(criteriaOf(Value::list({u"numeric"_s, u"habit"_s, u"x"_s, u"numericTarget"_s})),
              (QList<C>{C::numericTarget, C::habitConsistency}));
}

TEST(GoalEditorStateTest, FromDraftMap_Milestones_EmptyListClears_MissingKeeps)
{
    const Goal goal = numericGoal();
    EXPECT_TRUE(
        GoalEditorState::fromDraftMap(ValueMap{{u"milestones"_s, Value::list({})}}, goal, now).milestones.isEmpty());
    EXPECT_EQ(GoalEditorState::fromDraftMap(ValueMap{}, goal, now).milestones.size(), 2);
}

TEST(GoalEditorStateTest, FromDraftMap_Milestone_BadFieldsFallBackToWhatTheModelAccepts)
{
    const ValueList list{
        ValueMap{{u"id"_s, u"a"_s}, {u"order"_s, 7}, {u"weight"_s, u"heavy"_s}},
        u"not a map"_s,
        ValueMap{{u"id"_s, u"b"_s}, {u"order"_s, -3}, {u"weight"_s, 150}, {u"progress"_s, 1.5}},
        ValueMap{{u"id"_s, u"c"_s}, {u"order"_s, 2.9}, {u"linkedTaskIds"_s, Value::list({u" "_s, u" t "_s})}},
        ValueMap{{u"id"_s, u"d"_s}, {u"status"_s, u"completed"_s}},
    };
    const GoalEditorState s = GoalEditorState::fromDraftMap(ValueMap{{u"milestones"_s, list}}, std::nullopt, now);
    ASSERT_EQ(s.milestones.size(), 4);
    EXPECT_EQ(s.milestones[0].order, 7);
    EXPECT_EQ(s.milestones[0].weight, 0.0);
    EXPECT_EQ(s.milestones[1].order, 1);
    EXPECT_EQ(s.milestones[1].weight, 100.0);
    EXPECT_EQ(s.milestones[1].progress, 1.0);
    EXPECT_EQ(s.milestones[2].order, 2);
    EXPECT_EQ(s.milestones[2].linkedTaskIds, QStringList{u" t "_s});
    EXPECT_EQ(s.milestones[3].order, 3);
    EXPECT_EQ(s.milestones[3].status, MilestoneStatus::completed);
}

TEST(GoalEditorStateTest, FromDraftMap_DatesAndAppearance_FallBackPerEntry)
{
    const Goal goal = numericGoal();
    const GoalEditorState cleared = GoalEditorState::fromDraftMap(ValueMap{{u"startDate"_s, Value::null()},
                                                                           {u"targetDate"_s, u"soon"_s},
                                                                           {u"colorValue"_s, 4285307531.0},
                                                                           {u"appearanceCustomized"_s, u"false"_s},
                                                                           {u"type"_s, u"unknown"_s}},
                                                                  goal, now);
    EXPECT_FALSE(cleared.startDate);
    EXPECT_FALSE(cleared.targetDate);
    EXPECT_EQ(cleared.colorValue, 0xFF6C9A8B);
    EXPECT_TRUE(cleared.appearanceCustomized);
    EXPECT_EQ(cleared.type, GoalType::milestoneBased);

    const GoalEditorState kept = GoalEditorState::fromDraftMap(ValueMap{}, goal, now);
    EXPECT_EQ(kept.startDate, goal.startDate());
    EXPECT_EQ(kept.type, GoalType::numeric);
    EXPECT_EQ(GoalEditorState::fromDraftMap(ValueMap{}, std::nullopt, now).startDate, DateTime::local(2026, 5, 10));
}

} // namespace
} // namespace vevuvi
