/*
 * Decides which single progress action a goal offers and supplies every text and icon that goes
 * with it. The goal's criteria, or a default for its type, are reduced by primaryProgressAction()
 * to one value, and the text and icon methods each switch on that value through row(). Nothing is
 * cached: each call works the answer out again from the goal copied at construction, so the texts
 * agree with one another, but a changed goal needs a new object. A new action needs a case in each
 * of those switches.
 */
#include "features/goals/presentation/goal_progress_presentation.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

// The result is never empty, which primaryProgressAction() relies on when it takes the first
// element.
QList<GoalSuccessCriterion> GoalProgressPresentation::effectiveSuccessCriteria() const
{
    if (!_goal.successCriteria().isEmpty())
        return _goal.successCriteria();
    switch (_goal.type()) {
    case GoalType::numeric:
        return {GoalSuccessCriterion::numericTarget};
    case GoalType::habitBased:
        return {GoalSuccessCriterion::habitConsistency};
    // Both types share the milestone default after the switch. For a hybrid goal that default does
    // not decide the action, because hasMultipleProgressSources() is already true by type.
    case GoalType::milestoneBased:
    case GoalType::hybrid:
        break;
    }
    return {GoalSuccessCriterion::allMilestones};
}

bool GoalProgressPresentation::supportsManualProgressEntry() const
{
    // No type defaults to manual, so this holds only when the goal's own criteria list it.
    return effectiveSuccessCriteria().contains(GoalSuccessCriterion::manual);
}

bool GoalProgressPresentation::supportsNumericProgressEntry() const
{
    // Also true for a numeric goal without criteria of its own, through the default. With several
    // criteria it can be true while the primary action is viewBreakdown, so it is no substitute
    // for that action.
    return effectiveSuccessCriteria().contains(GoalSuccessCriterion::numericTarget);
}

bool GoalProgressPresentation::hasMultipleProgressSources() const
{
    // A hybrid goal counts as multiple even with a single criterion; for the other types the
    // number of list entries decides.
    return _goal.type() == GoalType::hybrid || effectiveSuccessCriteria().size() > 1;
}

GoalProgressPrimaryAction GoalProgressPresentation::primaryProgressAction() const
{
    // Has to come before the switch, which looks at the first criterion alone. A numeric goal with
    // numericTarget and manual has two entries and gives viewBreakdown; with numericTarget alone
    // it gives recordNumeric.
    if (hasMultipleProgressSources())
        return GoalProgressPrimaryAction::viewBreakdown;
    switch (effectiveSuccessCriteria().first()) {
    case GoalSuccessCriterion::allMilestones:
        return GoalProgressPrimaryAction::manageMilestones;
    case GoalSuccessCriterion::numericTarget:
        return GoalProgressPrimaryAction::recordNumeric;
    case GoalSuccessCriterion::habitConsistency:
        return GoalProgressPrimaryAction::viewHabits;
    case GoalSuccessCriterion::activityCount:
        return GoalProgressPrimaryAction::viewTasks;
    case GoalSuccessCriterion::manual:
        return GoalProgressPrimaryAction::recordManual;
    }
    // Reached only by a value outside the enumerators; it matches the milestone default of
    // effectiveSuccessCriteria().
    return GoalProgressPrimaryAction::manageMilestones;
}

QString GoalProgressPresentation::primaryProgressActionLabel() const
{
    switch (row()) {
    case GoalProgressPrimaryAction::manageMilestones:
        return u"ادامه مسیر"_s;
    case GoalProgressPrimaryAction::recordNumeric:
        return u"ثبت مقدار جدید"_s;
    case GoalProgressPrimaryAction::viewHabits:
        return u"مشاهده عادت‌ها"_s;
    case GoalProgressPrimaryAction::viewTasks:
        return u"مشاهده کارها"_s;
    case GoalProgressPrimaryAction::recordManual:
        return u"ثبت پیشرفت"_s;
    case GoalProgressPrimaryAction::viewBreakdown:
        return u"جزئیات پیشرفت"_s;
    }
    // An empty text for a value outside the enumerators, here and in the methods below.
    return {};
}

// These are identifiers for looking up an icon, not texts for the user, so they stay untranslated.
QString GoalProgressPresentation::primaryProgressActionIcon() const
{
    switch (row()) {
    case GoalProgressPrimaryAction::manageMilestones:
        return u"account_tree_rounded"_s;
    case GoalProgressPrimaryAction::recordNumeric:
        return u"edit_rounded"_s;
    case GoalProgressPrimaryAction::viewHabits:
        return u"repeat_rounded"_s;
    case GoalProgressPrimaryAction::viewTasks:
        return u"task_alt_rounded"_s;
    case GoalProgressPrimaryAction::recordManual:
        return u"add_task_rounded"_s;
    case GoalProgressPrimaryAction::viewBreakdown:
        return u"insights_rounded"_s;
    }
    return {};
}

// Names what the percentage is drawn from, while resultProgressLabel() names the percentage
// itself; the two are worded separately for each action.
QString GoalProgressPresentation::progressSourceTitle() const
{
    switch (row()) {
    case GoalProgressPrimaryAction::manageMilestones:
        return u"قدم‌های مسیر"_s;
    case GoalProgressPrimaryAction::recordNumeric:
        return u"مقدار فعلی"_s;
    case GoalProgressPrimaryAction::viewHabits:
        return u"انجام عادت‌های مرتبط"_s;
    case GoalProgressPrimaryAction::viewTasks:
        return u"کارهای تکمیل‌شده"_s;
    case GoalProgressPrimaryAction::recordManual:
        return u"آخرین ثبت دستی"_s;
    case GoalProgressPrimaryAction::viewBreakdown:
        return u"چند معیار با هم"_s;
    }
    return {};
}

QString GoalProgressPresentation::progressSourceDescription() const
{
    switch (row()) {
    case GoalProgressPrimaryAction::manageMilestones:
        return u"هر قدم بدون کار را مستقیم انجام‌شده علامت بزن. اگر برای یک قدم کار ساخته‌ای، درصد همان قدم از کارهایش خودکار محاسبه می‌شود. درصد کل هدف هم از مجموع قدم‌ها به دست می‌آید."_s;
    case GoalProgressPrimaryAction::recordNumeric:
        return u"مقدار فعلی را ثبت کن؛ درصد از فاصله مقدار شروع تا مقدار هدف خودکار محاسبه می‌شود."_s;
    case GoalProgressPrimaryAction::viewHabits:
        return u"با انجام عادت‌های متصل، تعداد روزها و میزان پایبندی خودکار محاسبه می‌شود."_s;
    case GoalProgressPrimaryAction::viewTasks:
        return u"با کامل‌کردن کارهای متصل، پیشرفت هدف خودکار بالا می‌رود."_s;
    case GoalProgressPrimaryAction::recordManual:
        return u"برای این هدف معیار خودکار وجود ندارد؛ درصد را خودت هنگام یک تغییر واقعی ثبت می‌کنی."_s;
    case GoalProgressPrimaryAction::viewBreakdown:
        // The one text that depends on more than the action. Under `any` it tells the user that
        // the strongest criterion gives the final percentage, under every other policy that the
        // average does. This class only words that rule and calculates nothing, so the wording has
        // to follow the calculation if that changes.
        return _goal.criteriaMatchPolicy() == GoalCriteriaMatchPolicy::any
                   ? u"چند معیار فعال است و درصد نهایی از قوی‌ترین معیار به دست می‌آید."_s
                   : u"چند معیار فعال است و درصد نهایی از میانگین آن‌ها محاسبه می‌شود."_s;
    }
    return {};
}

QString GoalProgressPresentation::resultProgressLabel() const
{
    switch (row()) {
    case GoalProgressPrimaryAction::manageMilestones:
        return u"پیشرفت قدم‌ها"_s;
    case GoalProgressPrimaryAction::recordNumeric:
        return u"پیشرفت عددی"_s;
    case GoalProgressPrimaryAction::viewHabits:
        return u"پیشرفت عادت‌ها"_s;
    case GoalProgressPrimaryAction::viewTasks:
        return u"پیشرفت کارها"_s;
    case GoalProgressPrimaryAction::recordManual:
        return u"پیشرفت ثبت‌شده"_s;
    case GoalProgressPrimaryAction::viewBreakdown:
        return u"پیشرفت ترکیبی"_s;
    }
    return {};
}

} // namespace vevuvi
