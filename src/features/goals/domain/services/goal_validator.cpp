/*
 * Checks a goal against the business rules in a fixed order and reports the first one broken, so a
 * goal with several problems shows them one at a time. firstProblem() returns the message and
 * validate() throws it. validateBasics() applies the title, date and weight rules to loose values,
 * sharing the same helper, limit and message so both routes speak alike.
 */
#include "features/goals/domain/services/goal_validator.h"

#include "core/errors/app_exception.h"
#include "features/goals/domain/entities/goal.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// The margin above 100 absorbs floating-point error in a sum of weights that should come to
// exactly 100; a sum of 100.01 is still refused.
constexpr double kWeightLimit = 100.000001;

std::optional<QString> basicsProblem(const QString &title, const std::optional<DateTime> &startDate,
                                     const std::optional<DateTime> &targetDate)
{
    if (title.trimmed().isEmpty())
        return u"عنوان هدف الزامی است."_s;
    // Dates are compared only when both are set, and a target equal to the start passes.
    if (startDate && targetDate && targetDate->isBefore(*startDate))
        return u"تاریخ پایان هدف نمی‌تواند قبل از تاریخ شروع باشد."_s;
    return std::nullopt;
}

const QString kWeightsMessage =
    u"مجموع وزن مرحله‌ها نمی‌تواند بیشتر از ۱۰۰٪ باشد."_s;

} // namespace

std::optional<QString> GoalValidator::firstProblem(const Goal &goal)
{
    if (std::optional<QString> problem = basicsProblem(goal.title(), goal.startDate(), goal.targetDate()))
        return problem;
    // A draft leaves here, before the criteria, the target fields and the milestone weights are
    // looked at.
    if (goal.status() == GoalStatus::draft)
        return std::nullopt;
    const QList<GoalSuccessCriterion> &criteria = goal.successCriteria();
    const auto has = [&criteria](GoalSuccessCriterion criterion) { return criteria.contains(criterion); };
    using C = GoalSuccessCriterion;
    if (criteria.isEmpty())
        return u"حداقل یک معیار موفقیت برای هدف انتخاب کن."_s;
    if (goal.type() == GoalType::milestoneBased && !has(C::allMilestones) && !has(C::manual))
        return u"هدف چندقدمی باید با قدم‌ها یا ثبت دستی سنجیده شود."_s;
    if (goal.type() == GoalType::numeric && !has(C::numericTarget))
        return u"هدف عددی باید معیار موفقیت عددی داشته باشد."_s;
    if (goal.type() == GoalType::habitBased && !has(C::habitConsistency))
        return u"هدف عادت‌محور باید معیار پایبندی به عادت داشته باشد."_s;
    // From here on the selected criteria decide, not the goal's type: a hybrid goal with
    // numericTarget needs the same fields as a numeric one.
    if (has(C::numericTarget)) {
        if (!goal.targetValue())
            return u"مقدار هدف برای معیار عددی الزامی است."_s;
        // Only equality is refused, so a falling target, say from 80 down to 70, is valid.
        if (*goal.targetValue() == goal.startValue())
            return u"مقدار هدف باید با مقدار شروع متفاوت باشد."_s;
        if (goal.unit().trimmed().isEmpty())
            return u"واحد اندازه‌گیری هدف عددی الزامی است."_s;
    }
    if (has(C::activityCount) && !goal.targetActivityCount())
        return u"تعداد فعالیت موردنیاز برای این معیار مشخص نشده است."_s;
    if (has(C::habitConsistency)) {
        if (!goal.targetHabitDays())
            return u"مدت حفظ عادت برای این معیار مشخص نشده است."_s;
        if (!goal.targetHabitAdherencePercent())
            return u"حداقل درصد پایبندی عادت مشخص نشده است."_s;
    }
    // A goal without milestones sums to 0 and passes. Weights may also add up to less than 100.
    double weights = 0.0;
    for (const Milestone &milestone : goal.milestones())
        weights += milestone.weight();
    if (weights > kWeightLimit)
        return kWeightsMessage;
    return std::nullopt;
}

void GoalValidator::validate(const Goal &goal)
{
    if (const std::optional<QString> problem = firstProblem(goal))
        throw ValidationException(*problem);
}

void GoalValidator::validateBasics(const QString &title, const std::optional<DateTime> &startDate,
                                   const std::optional<DateTime> &targetDate, double milestoneWeightSum)
{
    if (const std::optional<QString> problem = basicsProblem(title, startDate, targetDate))
        throw ValidationException(*problem);
    // No status is passed in, so the weight limit holds here for drafts too, unlike in
    // firstProblem().
    if (milestoneWeightSum > kWeightLimit)
        throw ValidationException(kWeightsMessage);
}

} // namespace vevuvi
