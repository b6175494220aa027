/*
 * Drives GoalEditorCubit, the state holder behind a goal editor with identity, progress and review
 * steps. Tests change it through its update, select and milestone calls, ask it to move on with
 * nextStep, goToStep or validateForSubmission, then read the step, field errors and messages from
 * state(). Moving forward validates what is left behind, so a test of the progress step must first
 * supply a valid title. Table-driven suites cover weight spreading, milestone checks and
 * measurement input, all on one fixture that supplies a fake clock and counts change signals.
 */
#include "features/goals/presentation/editor/goal_editor_cubit.h"

#include "features/goals/goal_test_support.h"
#include "support/fake_clock.h"
#include "support/persian_text.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using C = GoalSuccessCriterion;
using F = GoalEditorField;
using goal_editor::GoalMilestoneDraft;

// Two texts because the total can miss 100 on either side: this one for above, notExactWeight for
// below.
const QString overWeight =
    u"مجموع وزن مرحله‌ها نمی‌تواند بیشتر از ۱۰۰٪ باشد."_s;
const QString notExactWeight = u"مجموع وزن مرحله‌ها باید دقیقاً ۱۰۰٪ باشد."_s;

// Each test gets its own fixture object, so the clock and the signal count start afresh every
// time.
class GoalEditorCubitTest : public ::testing::Test {
protected:
    // Without a goal the cubit edits a new one. The signal is connected after construction, so
    // emits counts only changes caused by later calls. The lambda captures the fixture, so a cubit
    // must not outlive its test; the tests keep theirs in locals.
    std::shared_ptr<GoalEditorCubit> make(std::optional<Goal> goal = std::nullopt)
    {
        auto cubit = std::make_shared<GoalEditorCubit>(std::move(goal), clock);
        QObject::connect(cubit.get(), &StateMachineBase::changed, [this] { ++emits; });
        return cubit;
    }
    // Order is left at its default because the cubit assigns it, and a weight of 0 suits tests
    // that do not look at totals.
    static GoalMilestoneDraft draft(const QString &id, double weight = 0.0, const QString &title = u"گام"_s)
    {
        return GoalMilestoneDraft{.id = id, .title = title, .weight = weight};
    }
    // Joins id and stored order, as in "A:0", so one comparison catches both a wrong position and
    // a stale number.
    static QStringList ids(const GoalEditorState &s)
    {
        QStringList result;
        for (const GoalMilestoneDraft &m : s.milestones)
            result.append(m.id + u':' + QString::number(m.order));
        return result;
    }
    static Goal goalWithStatus(GoalStatus status)
    {
        GoalFields f = testing::goalFields();
        f.status = status;
        return Goal::create(f);
    }

    std::shared_ptr<testing::FakeClockService> clock = std::make_shared<testing::FakeClockService>();
    int emits = 0;
};

TEST_F(GoalEditorCubitTest, NextStep_WithAShortTitle_StaysUntilAThirdLetter)
{
    auto cubit = make();
    cubit->updateTitle(u"ab"_s);
    // Two letters are one short of the minimum, so the step stays and both the general message and
    // the title error are set.
    cubit->nextStep();
    EXPECT_EQ(cubit->state().currentStep, GoalEditorStep::identity);
    EXPECT_PERSIAN_EQ(cubit->state().validationMessage.value_or(QString()),
                      u"عنوان هدف باید حداقل سه نویسه داشته باشد."_s);
    EXPECT_TRUE(cubit->state().errorFor(F::title));

    // The edit itself removes the error and the message, before any new validation runs.
    cubit->updateTitle(u"abc"_s);
    EXPECT_FALSE(cubit->state().validationMessage);
    EXPECT_FALSE(cubit->state().errorFor(F::title));
    cubit->nextStep();
    EXPECT_EQ(cubit->state().currentStep, GoalEditorStep::progress);
}

TEST_F(GoalEditorCubitTest, AnEdit_ClearsOnlyTheErrorsOfItsField)
{
    auto cubit = make();
    // Starts on 10 May and ends on 1 May, which gives the identity step a second error beside the
    // empty title.
    cubit->updateStartDate(DateTime::local(2026, 5, 10));
    cubit->updateTargetDate(DateTime::local(2026, 5, 1));
    // The date edits made the state dirty; resetting it shows that a failed nextStep does not
    // count as an edit.
    cubit->markClean();
    cubit->nextStep();
    EXPECT_TRUE(cubit->state().errorFor(F::title));
    EXPECT_TRUE(cubit->state().errorFor(F::targetDate));
    EXPECT_FALSE(cubit->state().isDirty);
    // One letter is still too short, yet the title error goes: an edit clears its field's errors
    // without checking again. The general message goes too, although the date error remains.
    cubit->updateTitle(u"x"_s);
    EXPECT_FALSE(cubit->state().errorFor(F::title));
    EXPECT_TRUE(cubit->state().errorFor(F::targetDate));
    EXPECT_FALSE(cubit->state().validationMessage);
    EXPECT_TRUE(cubit->state().isDirty);
}

TEST_F(GoalEditorCubitTest, GoToStep_ValidatesTheStepsItPasses)
{
    auto cubit = make();
    // Jumping to review stops at the first step that fails. An empty title has its own message,
    // different from the one for a short title.
    cubit->goToStep(GoalEditorStep::review);
    EXPECT_EQ(cubit->state().currentStep, GoalEditorStep::identity);
    EXPECT_PERSIAN_EQ(*cubit->state().validationMessage, u"عنوان هدف را وارد کن."_s);

    cubit->updateTitle(u"دویدن"_s);
    // Switching this off leaves the new goal with no way to measure progress, so the jump passes
    // identity and stops at progress.
    cubit->toggleSuccessCriterion(C::allMilestones);
    cubit->goToStep(GoalEditorStep::review);
    EXPECT_EQ(cubit->state().currentStep, GoalEditorStep::progress);
    EXPECT_PERSIAN_EQ(*cubit->state().validationMessage, u"یک روش برای سنجش پیشرفت انتخاب کن."_s);

    // Going back is allowed while the current step is invalid, and its errors are kept.
    cubit->goToStep(GoalEditorStep::identity);
    EXPECT_EQ(cubit->state().currentStep, GoalEditorStep::identity);
    EXPECT_TRUE(cubit->state().errorFor(F::progressMethod));
}

TEST_F(GoalEditorCubitTest, ADraftSave_SkipsTheProgressStep)
{
    auto cubit = make();
    cubit->updateTitle(u"دویدن"_s);
    cubit->toggleSuccessCriterion(C::allMilestones);
    // With true the goal is saved as a draft: the missing progress method is accepted and the step
    // does not move. With false the same state fails, and the cubit goes to the step at fault.
    EXPECT_TRUE(cubit->validateForSubmission(true));
    EXPECT_EQ(cubit->submissionStatus(true), GoalStatus::draft);
    EXPECT_EQ(cubit->state().currentStep, GoalEditorStep::identity);

    EXPECT_FALSE(cubit->validateForSubmission(false));
    EXPECT_EQ(cubit->state().currentStep, GoalEditorStep::progress);
    EXPECT_TRUE(cubit->state().validationMessage);
}

TEST_F(GoalEditorCubitTest, SubmissionStatus_KeepsAnEditedGoalsStatus_ButADraftBecomesActive)
{
    // Submitting for real turns a new goal or a draft active, while a paused goal stays paused, so
    // editing does not resume it.
    EXPECT_EQ(make()->submissionStatus(false), GoalStatus::active);
    EXPECT_EQ(make(goalWithStatus(GoalStatus::draft))->submissionStatus(false), GoalStatus::active);
    EXPECT_EQ(make(goalWithStatus(GoalStatus::paused))->submissionStatus(false), GoalStatus::paused);
}

TEST_F(GoalEditorCubitTest, SelectProgressMethod_SetsTypeAndCriteria_AndFillsOnlyBlankHabitTexts)
{
    auto cubit = make();
    // Spaces count as blank, so the habit method fills in 30 days, while the typed 95 is kept. The
    // policy is set to any beforehand to show that choosing a method puts it back to all.
    cubit->updateTargetHabitDays(u"  "_s);
    cubit->updateTargetHabitAdherence(u"95"_s);
    cubit->updateCriteriaMatchPolicy(GoalCriteriaMatchPolicy::any);
    cubit->selectProgressMethod(GoalProgressMethod::habit);
    EXPECT_EQ(cubit->state().type, GoalType::habitBased);
    EXPECT_EQ(cubit->state().successCriteria, QList<C>{C::habitConsistency});
    EXPECT_EQ(cubit->state().criteriaMatchPolicy, GoalCriteriaMatchPolicy::all);
    EXPECT_EQ(cubit->state().targetHabitDaysText, u"۳۰"_s);
    EXPECT_EQ(cubit->state().targetHabitAdherenceText, u"95"_s);

    // The type alone does not identify the method: manual progress is stored as milestoneBased,
    // yet progressMethod() still reports manual.
    cubit->selectProgressMethod(GoalProgressMethod::manual);
    EXPECT_EQ(cubit->state().type, GoalType::milestoneBased);
    EXPECT_EQ(cubit->state().progressMethod(), GoalProgressMethod::manual);
}

TEST_F(GoalEditorCubitTest, SelectProgressMethod_Advanced_EmitsNothing)
{
    auto cubit = make();
    // Advanced cannot be chosen directly, so the call changes nothing and listeners are not
    // notified.
    cubit->selectProgressMethod(GoalProgressMethod::advanced);
    EXPECT_EQ(emits, 0);
    EXPECT_FALSE(cubit->state().isDirty);
}

TEST_F(GoalEditorCubitTest, SelectTypeHybrid_ThenToggleItsCriterion_LeavesNone)
{
    auto cubit = make();
    cubit->selectType(GoalType::hybrid);
    EXPECT_EQ(cubit->state().successCriteria, QList<C>{C::allMilestones});
    // The type's only criterion can be switched off, leaving an empty list; the missing method is
    // reported when the progress step is validated.
    cubit->toggleSuccessCriterion(C::allMilestones);
    EXPECT_TRUE(cubit->state().successCriteria.isEmpty());
}

TEST_F(GoalEditorCubitTest, Category_SetsAppearance_UntilTheUserPicksOne)
{
    auto cubit = make();
    cubit->updateCategory(GoalCategory::health);
    EXPECT_EQ(cubit->state().colorValue, 0xFF4F8F87);
    EXPECT_EQ(cubit->state().iconCodePoint, goalCategoryAppearance(GoalCategory::health).iconCodePoint);
    EXPECT_FALSE(cubit->state().appearanceCustomized);

    // Picking a colour freezes the icon as well: after the switch to work, both the black colour
    // and the health icon stay.
    cubit->updateColor(0xFF000000);
    cubit->updateCategory(GoalCategory::work);
    EXPECT_EQ(cubit->state().colorValue, 0xFF000000);
    EXPECT_EQ(cubit->state().iconCodePoint, goalCategoryAppearance(GoalCategory::health).iconCodePoint);

    // Reset uses the category selected now, which is work, and lets later category changes set the
    // appearance again.
    cubit->resetAppearanceToCategory();
    EXPECT_EQ(cubit->state().colorValue, 0xFF718FB0);
    EXPECT_FALSE(cubit->state().appearanceCustomized);
}

struct SpreadCase {
    int count;
    // Expected weights in list order; their number must equal count.
    QList<double> weights;
};

class GoalEditorSpreadTest : public GoalEditorCubitTest, public ::testing::WithParamInterface<SpreadCase> {};

TEST_P(GoalEditorSpreadTest, EqualWeights_RoundAllButTheLast_WhichMakesUpTheRest)
{
    auto cubit = make();
    cubit->updateTitle(u"دویدن"_s);
    // Each draft has an empty id and a weight of 90, so no case starts with a total of 100 and
    // every weight has to be overwritten.
    for (int i = 0; i < GetParam().count; ++i)
        cubit->addMilestone(draft(QString(), 90));
    cubit->distributeMilestoneWeightsEqually();
    ASSERT_EQ(cubit->state().milestones.size(), GetParam().weights.size());
    for (qsizetype i = 0; i < GetParam().weights.size(); ++i)
        EXPECT_NEAR(cubit->state().milestones[i].weight, GetParam().weights[i], 1e-9) << i;
    EXPECT_FALSE(cubit->state().errorFor(F::milestones));
    // The first call leaves identity; the second runs the weight check, so reaching review proves
    // that the rounded weights add up to an accepted total.
    cubit->nextStep();
    EXPECT_EQ(cubit->state().currentStep, GoalEditorStep::progress);
    cubit->nextStep();
    EXPECT_EQ(cubit->state().currentStep, GoalEditorStep::review);
}

// Each weight but the last is rounded to two decimals. For 7, 100 / 7 becomes 14.29, six of them
// make 85.74 and the last takes 14.26. For 6, five times 16.67 is 83.35, which leaves 16.65.
INSTANTIATE_TEST_SUITE_P(Table, GoalEditorSpreadTest,
                         ::testing::Values(SpreadCase{1, {100}}, SpreadCase{3, {33.33, 33.33, 33.34}},
                                           SpreadCase{6, {16.67, 16.67, 16.67, 16.67, 16.67, 16.65}},
                                           SpreadCase{7, {14.29, 14.29, 14.29, 14.29, 14.29, 14.29, 14.26}}));

struct MilestoneCheckCase {
    QList<GoalMilestoneDraft> milestones;
    // Empty means that the milestones are expected to pass.
    std::optional<QString> message;
};

class GoalEditorMilestoneCheckTest : public GoalEditorCubitTest,
                                     public ::testing::WithParamInterface<MilestoneCheckCase> {};

TEST_P(GoalEditorMilestoneCheckTest, TheProgressStep_ChecksTitlesDatesAndTheWeightTotal)
{
    auto cubit = make();
    cubit->updateTitle(u"دویدن"_s);
    for (const GoalMilestoneDraft &m : GetParam().milestones)
        cubit->addMilestone(m);
    // This moves from identity to progress; only the next call checks the milestones.
    cubit->nextStep();
    cubit->nextStep();
    const std::optional<QString> error = cubit->state().errorFor(F::milestones);
    // Stops the test on a mismatch, so the message below is read only when both sides have one.
    ASSERT_EQ(error.has_value(), GetParam().message.has_value());
    if (error) {
        EXPECT_PERSIAN_EQ(*error, *GetParam().message);
    }
}

// Ends one day before it starts. Its weight of 50 makes 100 with the other draft in the table,
// which keeps the weight check out of those cases.
GoalMilestoneDraft inverted(const QString &id)
{
    GoalMilestoneDraft m{.id = id, .title = u"گام"_s, .weight = 50};
    m.startDate = DateTime::local(2026, 5, 2);
    m.targetDate = DateTime::local(2026, 5, 1);
    return m;
}

// An empty list passes. The total has a small tolerance: 100.005 is accepted, 99.98 is too low,
// and 100.02 and 101 are too high. The last two cases hold the same faults in opposite order: the
// first faulty milestone in the list decides the message.
INSTANTIATE_TEST_SUITE_P(
    Table, GoalEditorMilestoneCheckTest,
    ::testing::Values(
        MilestoneCheckCase{{}, std::nullopt},
        MilestoneCheckCase{{GoalMilestoneDraft{.id = u"a"_s, .title = u"گام"_s, .weight = 50},
                            GoalMilestoneDraft{.id = u"b"_s, .title = u"گام"_s, .weight = 50.005}},
                           std::nullopt},
        MilestoneCheckCase{{GoalMilestoneDraft{.id = u"a"_s, .title = u"گام"_s, .weight = 50},
                            GoalMilestoneDraft{.id = u"b"_s, .title = u"گام"_s, .weight = 49.98}},
                           notExactWeight},
        MilestoneCheckCase{{GoalMilestoneDraft{.id = u"a"_s, .title = u"گام"_s, .weight = 60},
                            GoalMilestoneDraft{.id = u"b"_s, .title = u"گام"_s, .weight = 41}},
                           overWeight},
        MilestoneCheckCase{{GoalMilestoneDraft{.id = u"a"_s, .title = u"گام"_s, .weight = 50},
                            GoalMilestoneDraft{.id = u"b"_s, .title = u"گام"_s, .weight = 50.02}},
                           overWeight},
        MilestoneCheckCase{
            {inverted(u"a"_s), GoalMilestoneDraft{.id = u"b"_s, .title = u" "_s, .weight = 50}},
            u"تاریخ پایان یکی از مرحله‌ها قبل از تاریخ شروع آن است."_s},
        MilestoneCheckCase{{GoalMilestoneDraft{.id = u"b"_s, .title = u" "_s, .weight = 50}, inverted(u"a"_s)},
                           u"همه مرحله‌ها باید عنوان داشته باشند."_s}));

TEST_F(GoalEditorCubitTest, AddMilestone_GivesAnIdAndTheNextOrder)
{
    auto cubit = make();
    cubit->addMilestone(draft(u"a"_s));
    cubit->addMilestone(draft(u"b"_s));
    // An id of spaces counts as missing and is replaced, and the order of 9 gives way to 2, the
    // next place in the list. The generated id ends in 1 although this is the third milestone,
    // since a and b brought their own ids.
    GoalMilestoneDraft fresh = draft(u"  "_s);
    fresh.order = 9;
    cubit->addMilestone(fresh);
    const GoalMilestoneDraft &added = cubit->state().milestones.back();
    EXPECT_EQ(added.order, 2);
    EXPECT_TRUE(added.id.startsWith(u"milestone-"_s));
    EXPECT_TRUE(added.id.endsWith(u"-1"_s));
}

TEST_F(GoalEditorCubitTest, ReorderUpdateAndRemove_RenumberTheList)
{
    auto cubit = make();
    for (const QString &id : {u"A"_s, u"B"_s, u"C"_s})
        cubit->addMilestone(draft(id));
    // The target index refers to the list before the item is taken out, so moving index 0 to 3 in
    // a list of three puts it at the end. Moving towards the front needs no such adjustment, as
    // the next two calls show.
    cubit->reorderMilestones(0, 3);
    EXPECT_EQ(ids(cubit->state()), (QStringList{u"B:0"_s, u"C:1"_s, u"A:2"_s}));
    cubit->reorderMilestones(2, 0);
    EXPECT_EQ(ids(cubit->state()), (QStringList{u"A:0"_s, u"B:1"_s, u"C:2"_s}));
    cubit->reorderMilestones(2, 0);
    EXPECT_EQ(ids(cubit->state()), (QStringList{u"C:0"_s, u"A:1"_s, u"B:2"_s}));

    // The milestone is found by its id and keeps its place: A is at index 1, so the order of 8 is
    // replaced by 1.
    GoalMilestoneDraft renamed = draft(u"A"_s, 10, u"تازه"_s);
    renamed.order = 8;
    cubit->updateMilestone(renamed);
    EXPECT_EQ(cubit->state().milestones[1].title, u"تازه"_s);
    EXPECT_EQ(cubit->state().milestones[1].order, 1);
    // Removing the first entry closes the gap, so A and B move up to 0 and 1.
    cubit->removeMilestone(u"C"_s);
    EXPECT_EQ(ids(cubit->state()), (QStringList{u"A:0"_s, u"B:1"_s}));
}

struct MeasureCase {
    GoalProgressMethod method;
    QString start;
    QString target;
    QString habitAdherence;
    // Names the field whose error is compared; errors on other fields do not affect the case.
    F field;
    std::optional<QString> message;
};

class GoalEditorMeasureTest : public GoalEditorCubitTest, public ::testing::WithParamInterface<MeasureCase> {};

TEST_P(GoalEditorMeasureTest, TheProgressStep_ChecksTheMeasurement)
{
    auto cubit = make();
    cubit->updateTitle(u"دویدن"_s);
    cubit->nextStep();
    // Comes before the text updates because choosing a method can fill blank habit texts; the
    // values of the case must be written last.
    cubit->selectProgressMethod(GetParam().method);
    cubit->updateStartValue(GetParam().start);
    cubit->updateTargetValue(GetParam().target);
    cubit->updateUnit(u"km"_s);
    cubit->updateTargetHabitAdherence(GetParam().habitAdherence);
    cubit->nextStep();
    const std::optional<QString> error = cubit->state().errorFor(GetParam().field);
    ASSERT_EQ(error.has_value(), GetParam().message.has_value()) << error.value_or(QString()).toStdString();
    if (error) {
        EXPECT_PERSIAN_EQ(*error, *GetParam().message);
    }
}

const QString sameAsStart = u"مقدار هدف باید با مقدار شروع متفاوت باشد."_s;
const QString adherence = u"درصد پایبندی باید بین ۱ تا ۱۰۰ باشد."_s;

// A comma works as decimal separator, so "10,0" equals the start of 10, while 10.001 differs
// enough. "1e400" is too large for a double and is treated as no value. Adherence must be above 0
// and at most 100: 0.5 and 100 pass, 0 and 100.5 do not.
INSTANTIATE_TEST_SUITE_P(
    Table, GoalEditorMeasureTest,
    ::testing::Values(
        MeasureCase{GoalProgressMethod::numeric, u"10"_s, u"10,0"_s, u"80"_s, F::targetValue, sameAsStart},
        MeasureCase{GoalProgressMethod::numeric, u"10"_s, u"10.001"_s, u"80"_s, F::targetValue, std::nullopt},
        MeasureCase{GoalProgressMethod::numeric, u"10"_s, u"1e400"_s, u"80"_s, F::targetValue,
                    u"مقدار هدف را وارد کن."_s},
        MeasureCase{GoalProgressMethod::numeric, u"x"_s, u"5"_s, u"80"_s, F::startValue,
                    u"مقدار شروع را درست وارد کن."_s},
        MeasureCase{GoalProgressMethod::habit, u"0"_s, u""_s, u"0"_s, F::habitAdherence, adherence},
        MeasureCase{GoalProgressMethod::habit, u"0"_s, u""_s, u"0.5"_s, F::habitAdherence, std::nullopt},
        MeasureCase{GoalProgressMethod::habit, u"0"_s, u""_s, u"100"_s, F::habitAdherence, std::nullopt},
        MeasureCase{GoalProgressMethod::habit, u"0"_s, u""_s, u"100.5"_s, F::habitAdherence, adherence}));

TEST_F(GoalEditorCubitTest, ActivityAndHabitDays_NeedAWholeNumberAboveZero)
{
    auto cubit = make();
    cubit->updateTitle(u"دویدن"_s);
    cubit->selectProgressMethod(GoalProgressMethod::habit);
    // Adds a second criterion beside habit consistency, so both targets are checked in a single
    // pass.
    cubit->toggleSuccessCriterion(C::activityCount);
    // "3.0" is refused because it is not written as a whole number, and the day count below is too
    // large for a 32-bit integer. Both errors are reported together rather than only the first.
    cubit->updateTargetActivityCount(u"3.0"_s);
    cubit->updateTargetHabitDays(u"99999999999"_s);
    cubit->goToStep(GoalEditorStep::review);
    EXPECT_TRUE(cubit->state().errorFor(F::activityCount));
    EXPECT_TRUE(cubit->state().errorFor(F::habitDays));
    cubit->updateTargetActivityCount(u"3"_s);
    cubit->updateTargetHabitDays(u"21"_s);
    cubit->goToStep(GoalEditorStep::review);
    EXPECT_EQ(cubit->state().currentStep, GoalEditorStep::review);
}

TEST_F(GoalEditorCubitTest, SimpleCurrentValue_MovesTheStartOfANewGoalOnly)
{
    auto created = make();
    // For a new goal the current value is also the starting point. An existing goal keeps its
    // start, as moving it would change the progress measured so far.
    created->updateSimpleCurrentValue(u"7"_s);
    EXPECT_EQ(created->state().startValueText, u"7"_s);
    auto edited = make(goalWithStatus(GoalStatus::active));
    edited->updateSimpleCurrentValue(u"7"_s);
    EXPECT_EQ(edited->state().startValueText, u"۰"_s);
    EXPECT_EQ(edited->state().currentValueText, u"7"_s);
}

TEST_F(GoalEditorCubitTest, RestoreDraft_KeepsTheEditedGoal_AndIsDirty)
{
    const Goal goal = goalWithStatus(GoalStatus::paused);
    auto cubit = make(goal);
    // The map holds only a title and a step name. The goal under edit is not part of it and must
    // survive, or saving would no longer refer to the same goal.
    cubit->restoreDraft(ValueMap{{u"title"_s, u"بازگشته"_s}, {u"currentStep"_s, u"progress"_s}});
    EXPECT_EQ(cubit->state().title, u"بازگشته"_s);
    EXPECT_EQ(cubit->state().currentStep, GoalEditorStep::progress);
    ASSERT_TRUE(cubit->state().goal);
    EXPECT_EQ(cubit->state().goal->id(), goal.id());
    // Restored values are not saved yet, so the state counts as changed until markClean is called.
    EXPECT_TRUE(cubit->state().isDirty);
    cubit->markClean();
    EXPECT_FALSE(cubit->state().isDirty);
}

} // namespace
} // namespace vevuvi
