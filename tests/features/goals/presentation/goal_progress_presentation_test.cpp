/*
 * Checks how a goal's type and success criteria decide the progress action offered first, its
 * label and the title of the progress source. A table of cases feeds one parameterised test, and a
 * plain test covers the criterion derived from the type and the entry kinds that stay open. Goals
 * are built by Goal::create from shared default fields, so a case states just what differs, and as
 * nothing is kept between cases their order does not matter.
 */
#include "features/goals/presentation/goal_progress_presentation.h"

#include "features/goals/goal_test_support.h"
#include "support/persian_text.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// The type and the criteria are the input, the action, label, source and several the expected
// answers. The name ends up in the test's name, so it has to be unique and made of letters, digits
// or underscores.
struct PresentationCase {
    const char *name;
    GoalType type;
    QList<GoalSuccessCriterion> criteria;
    GoalProgressPrimaryAction action;
    QString label;
    QString source;
    // Follows the type as well as the number of criteria: a hybrid goal counts as several even
    // with a single one.
    bool several;
};

class GoalProgressPresentationTest : public ::testing::TestWithParam<PresentationCase> {};

TEST_P(GoalProgressPresentationTest, NamesTheSourceAndTheActionByTheFirstCriterionUnlessSeveral)
{
    GoalFields fields = testing::goalFields();
    fields.type = GetParam().type;
    fields.successCriteria = GetParam().criteria;
    // A row names its criteria alone and the matching target is filled in here: manualAndNumeric
    // gets a targetValue of 10, while the manual row keeps the default.
    if (GetParam().criteria.contains(GoalSuccessCriterion::numericTarget))
        fields.targetValue = 10;
    if (GetParam().criteria.contains(GoalSuccessCriterion::activityCount))
        fields.targetActivityCount = 4;
    const GoalProgressPresentation presentation(Goal::create(fields));
    EXPECT_EQ(presentation.primaryProgressAction(), GetParam().action);
    EXPECT_PERSIAN_EQ(presentation.primaryProgressActionLabel(), GetParam().label);
    EXPECT_PERSIAN_EQ(presentation.progressSourceTitle(), GetParam().source);
    EXPECT_EQ(presentation.hasMultipleProgressSources(), GetParam().several);
}

using C = GoalSuccessCriterion;
using A = GoalProgressPrimaryAction;

// The first two rows reach the same answers by different ways: one criterion under the hybrid
// type, and two criteria under a type that is not hybrid. The last two have one criterion and
// another type, so the criterion itself picks the action, such as activityCount leading to
// viewTasks. The lambda turns the row's name into the test's suffix.
INSTANTIATE_TEST_SUITE_P(Cases, GoalProgressPresentationTest,
                         ::testing::Values(PresentationCase{"hybridOneCriterion",
                                                            GoalType::hybrid,
                                                            {C::allMilestones},
                                                            A::viewBreakdown,
                                                            u"جزئیات پیشرفت"_s,
                                                            u"چند معیار با هم"_s,
                                                            true},
                                           PresentationCase{"manualAndNumeric",
                                                            GoalType::milestoneBased,
                                                            {C::manual, C::numericTarget},
                                                            A::viewBreakdown,
                                                            u"جزئیات پیشرفت"_s,
                                                            u"چند معیار با هم"_s,
                                                            true},
                                           PresentationCase{"activityCount",
                                                            GoalType::milestoneBased,
                                                            {C::activityCount},
                                                            A::viewTasks,
                                                            u"مشاهده کارها"_s,
                                                            u"کارهای تکمیل‌شده"_s,
                                                            false},
                                           PresentationCase{"manual",
                                                            GoalType::milestoneBased,
                                                            {C::manual},
                                                            A::recordManual,
                                                            u"ثبت پیشرفت"_s,
                                                            u"آخرین ثبت دستی"_s,
                                                            false}),
                         [](const auto &info) { return std::string(info.param.name); });

// Shares its suite name with the parameterised tests without a clash, because those are registered
// under the prefix Cases/.
TEST(GoalProgressPresentationTest, TheDefaultCriterionFollowsTheType_BothEntriesForManualAndNumeric)
{
    GoalFields numeric = testing::goalFields();
    numeric.type = GoalType::numeric;
    // With no criteria given, the presentation falls back on the type: numeric yields
    // numericTarget, and the source title then speaks of the current value.
    numeric.successCriteria = {};
    numeric.targetValue = 10;
    const GoalProgressPresentation byType(Goal::create(numeric));
    EXPECT_EQ(byType.effectiveSuccessCriteria(), (QList<C>{C::numericTarget}));
    EXPECT_PERSIAN_EQ(byType.progressSourceTitle(), u"مقدار فعلی"_s);

    GoalFields both = testing::goalFields();
    // In the table above this pair makes viewBreakdown the primary action. Neither way of
    // recording progress is lost by that, so both supports checks must hold.
    both.successCriteria = {C::manual, C::numericTarget};
    both.targetValue = 10;
    const GoalProgressPresentation entries(Goal::create(both));
    EXPECT_TRUE(entries.supportsManualProgressEntry());
    EXPECT_TRUE(entries.supportsNumericProgressEntry());
}

} // namespace
} // namespace vevuvi
