/*
 * Runs goals with a few fields changed from the fixture's defaults through the goal validator and
 * compares the first problem it reports with the exact Persian sentence. Each table row edits a
 * fresh set of fields, the goal is built from them, and an empty expected message stands for a
 * goal that passes. A separate test covers the check on the raw title, dates and weight sum, which
 * reports by throwing instead of returning.
 */
#include "features/goals/domain/services/goal_validator.h"

#include "core/errors/app_exception.h"
#include "features/goals/domain/entities/goal.h"
#include "features/goals/goal_test_support.h"
#include "support/persian_text.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using C = GoalSuccessCriterion;

struct ValidatorCase {
    const char *name;
    // Edits the default fields in place before the goal is built, so a row names only what departs
    // from them.
    std::function<void(GoalFields &)> change;
    // Empty when the goal passes.
    QString message;
};

class GoalValidatorTest : public ::testing::TestWithParam<ValidatorCase> {};

TEST_P(GoalValidatorTest, TheFirstBrokenRuleSpeaks)
{
    GoalFields f = testing::goalFields();
    GetParam().change(f);
    // A missing problem shows up as "(none)" in a failing comparison, so the empty optional is
    // never dereferenced.
    const std::optional<QString> problem = GoalValidator::firstProblem(Goal::create(f));
    if (GetParam().message.isEmpty())
        EXPECT_EQ(problem, std::nullopt);
    else
        EXPECT_PERSIAN_EQ(problem.value_or(u"(none)"_s), GetParam().message);
}

// Leaves only the target unset. Rows call it first and then add or spoil a value; called last, it
// would put "km" back over the blank unit.
void numeric(GoalFields &f)
{
    f.type = GoalType::numeric;
    f.successCriteria = {C::numericTarget};
    f.startValue = 10;
    f.unit = u"km"_s;
}

const ValidatorCase kCases[] = {
    {"DraftWithoutCriteria_Passes",
     [](GoalFields &f) {
         // The next row has the same empty criteria under the default status and fails, so the
         // draft status alone makes the difference.
         f.status = GoalStatus::draft;
         f.successCriteria = {};
     },
     {}},
    {"ActiveWithoutCriteria_Rule4", [](GoalFields &f) { f.successCriteria = {}; },
     u"حداقل یک معیار موفقیت برای هدف انتخاب کن."_s},
    {"NumericTargetEqualToStart_Rule9",
     [](GoalFields &f) {
         numeric(f);
         // Equal to the start of 10 that numeric() sets.
         f.targetValue = 10;
     },
     u"مقدار هدف باید با مقدار شروع متفاوت باشد."_s},
    {"NumericWithoutUnit_Rule10",
     [](GoalFields &f) {
         numeric(f);
         // 12 differs from the start of 10, so the equal-values rule stays quiet and the one-space
         // unit, which counts as missing, is reported.
         f.targetValue = 12;
         f.unit = u" "_s;
     },
     u"واحد اندازه‌گیری هدف عددی الزامی است."_s},
    {"NumericWithoutTarget_Rule8", [](GoalFields &f) { numeric(f); }, u"مقدار هدف برای معیار عددی الزامی است."_s},
    {"MilestoneBasedManual_Passes", [](GoalFields &f) { f.successCriteria = {C::manual}; }, {}},
    {"MilestoneBasedActivityOnly_Rule5",
     [](GoalFields &f) {
         f.successCriteria = {C::activityCount};
         // With the count given, the refusal can only be about the criterion itself.
         f.targetActivityCount = 3;
     },
     u"هدف چندقدمی باید با قدم‌ها یا ثبت دستی سنجیده شود."_s},
    {"HybridActivityWithoutCount_Rule11",
     [](GoalFields &f) {
         // A hybrid goal may use the activity criterion, so the check gets as far as the missing
         // count.
         f.type = GoalType::hybrid;
         f.successCriteria = {C::activityCount};
     },
     u"تعداد فعالیت موردنیاز برای این معیار مشخص نشده است."_s},
    {"HabitWithoutAdherence_Rule13",
     [](GoalFields &f) {
         f.type = GoalType::habitBased;
         f.successCriteria = {C::habitConsistency};
         f.targetHabitDays = 20;
     },
     u"حداقل درصد پایبندی عادت مشخص نشده است."_s},
    {"HabitWithoutCriterion_Rule7",
     [](GoalFields &f) {
         f.type = GoalType::habitBased;
         f.successCriteria = {C::manual};
     },
     u"هدف عادت‌محور باید معیار پایبندی به عادت داشته باشد."_s},
    {"WeightsWithinTolerance_Pass",
     [](GoalFields &f) {
         // 50 + 30 + 20.0000005 is 100.0000005: over 100, but within the tolerance for rounding.
         f.milestones = {testing::milestone(u"a"_s, 50), testing::milestone(u"b"_s, 30),
                         testing::milestone(u"c"_s, 20.0000005)};
     },
     {}},
};

INSTANTIATE_TEST_SUITE_P(Rules, GoalValidatorTest, ::testing::ValuesIn(kCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(GoalValidatorBasicsTest, DatesAndWeights_AreCheckedBeforeAGoalIsBuilt)
{
    // Gives the message of a ValidationException, or an empty string when nothing is thrown.
    // Another exception type escapes and fails the test.
    const auto message = [](auto call) {
        try {
            call();
        } catch (const ValidationException &error) {
            return error.message();
        }
        return QString();
    };
    EXPECT_PERSIAN_EQ(message([] { GoalValidator::validateBasics(u"  "_s, {}, {}, 0); }), u"عنوان هدف الزامی است."_s);
    EXPECT_PERSIAN_EQ(
        message([] { GoalValidator::validateBasics(u"T"_s, DateTime::utc(2024, 3, 2), DateTime::utc(2024, 3, 1), 0); }),
        u"تاریخ پایان هدف نمی‌تواند قبل از تاریخ شروع باشد."_s);
    EXPECT_PERSIAN_EQ(message([] { GoalValidator::validateBasics(u"T"_s, {}, {}, 100.1); }),
                      u"مجموع وزن مرحله‌ها نمی‌تواند بیشتر از ۱۰۰٪ باشد."_s);
    // 100.1 is refused above, yet an excess of 0.0000005 passes, the same tolerance as for a built
    // goal.
    EXPECT_TRUE(message([] { GoalValidator::validateBasics(u"T"_s, {}, {}, 100.0000005); }).isEmpty());
}

} // namespace
} // namespace vevuvi
