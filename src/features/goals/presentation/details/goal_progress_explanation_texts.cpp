/*
 * Explains in Persian how a goal's progress percentage comes about, one success criterion at a
 * time. criterionDetail passes each criterion to its own helper, which combines the goal's
 * settings with the counts in the progress. The name, icon and percentage functions label the
 * criteria, and combinationText describes how several of them are merged. These functions only
 * describe the calculation, so a change to the rules of progress has to be carried into the
 * sentences here.
 */
#include "features/goals/presentation/details/goal_progress_explanation_texts.h"

#include "core/extensions/string_x.h"
#include "features/goals/domain/services/goal_number_text.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi::goal_explanation {
namespace {

// The space is part of the suffix, so callers can append it straight after a number and get
// nothing extra when the unit is blank.
QString unitSuffix(const Goal &goal)
{
    const QString unit = goal.unit().trimmed();
    return unit.isEmpty() ? QString() : u' ' + unit;
}

// Milestones take precedence: once there is one, the linked task totals are not mentioned. The
// tasks are described only for a goal without milestones, and a goal with neither gets its own
// sentence.
QString milestoneDetail(const Goal &goal, const GoalProgress &progress)
{
    if (progress.totalMilestones > 0) {
        // The counts come from the progress but the weights from the goal itself. A positive sum
        // switches the sentence from equal shares to custom weights.
        double weights = 0;
        for (const Milestone &milestone : goal.milestones())
            weights += milestone.weight();
        return StringX::toPersianDigits(QString::number(progress.completedMilestones)) + u" از "_s
               + StringX::toPersianDigits(QString::number(progress.totalMilestones)) + u" قدم کامل شده است."_s
               + (weights > 0
                      ? u" وزن‌های تنظیم‌شده هر قدم در درصد نهایی لحاظ می‌شوند."_s
                      : u" همه قدم‌ها سهم برابر در پیشرفت کل دارند."_s)
               + u" اگر یک قدم کار متصل داشته باشد، پیشرفت آن فقط از همان کارها محاسبه می‌شود؛ قدم بدون کار را مستقیم تیک می‌زنی."_s;
    }
    if (progress.totalTasks <= 0)
        return u"هنوز قدم یا کاری برای سنجش پیشرفت تعریف نشده است."_s;
    return StringX::toPersianDigits(QString::number(progress.completedTasks)) + u" از "_s
           + StringX::toPersianDigits(QString::number(progress.totalTasks))
           + u" کار متصل تکمیل شده است. تا وقتی قدمی تعریف نشده، پیشرفت هدف از همین کارها محاسبه می‌شود."_s;
}

QString numericDetail(const Goal &goal)
{
    // Leaving here also guards the dereference of the target value further down.
    if (!goal.targetValue())
        return u"مقدار مقصد هنوز مشخص نشده است."_s;
    const QString unit = unitSuffix(goal);
    return u"شروع: "_s + goalValueText(goal.startValue()) + unit + u"  •  فعلی: "_s + goalValueText(goal.currentValue())
           + unit + u"  •  مقصد: "_s + goalValueText(*goal.targetValue()) + unit
           + u". درصد از موقعیت مقدار فعلی بین شروع و مقصد محاسبه می‌شود."_s;
}

// Collects up to three facts, each only when its figure exists. With 12 of 20 planned occurrences
// and a target of 30 days but no minimum adherence, two parts are joined by the bullet. With none
// of them, a general sentence takes their place.
QString habitDetail(const Goal &goal, const GoalProgress &progress)
{
    QStringList parts;
    // Without planned occurrences the part is left out, so the text doesn't read 0 of 0.
    if (progress.plannedHabitOccurrences > 0)
        parts << StringX::toPersianDigits(QString::number(progress.completedHabitOccurrences)) + u" از "_s
                     + StringX::toPersianDigits(QString::number(progress.plannedHabitOccurrences))
                     + u" نوبت برنامه‌ریزی‌شده انجام شده"_s;
    if (goal.targetHabitDays())
        parts << u"هدف: "_s + StringX::toPersianDigits(QString::number(*goal.targetHabitDays())) + u" روز انجام"_s;
    // The percentage is rounded to a whole number for display, so 79.6 shows as 80.
    if (goal.targetHabitAdherencePercent())
        parts << u"حداقل پایبندی: "_s
                     + StringX::toPersianDigits(QString::number(qRound64(*goal.targetHabitAdherencePercent())))
                     + u"٪"_s;
    if (parts.isEmpty())
        return u"پیشرفت از انجام واقعی عادت‌های متصل محاسبه می‌شود."_s;
    return parts.join(u" • "_s)
           + u". با تیک‌زدن عادت‌ها، درصد خودکار به‌روز می‌شود."_s;
}

QString activityDetail(const Goal &goal, const GoalProgress &progress)
{
    // With a target the completed tasks are set against it and the number of linked tasks is left
    // out: 4 completed of 6 linked with a target of 10 mentions only 4 and 10.
    if (goal.targetActivityCount())
        return StringX::toPersianDigits(QString::number(progress.completedTasks)) + u" کار تکمیل شده؛ مقصد این معیار "_s
               + StringX::toPersianDigits(QString::number(*goal.targetActivityCount())) + u" کار است."_s;
    return StringX::toPersianDigits(QString::number(progress.completedTasks)) + u" از "_s
           + StringX::toPersianDigits(QString::number(progress.totalTasks)) + u" کار متصل تکمیل شده است."_s;
}

QString manualDetail(const Goal &goal)
{
    const QList<GoalProgressEntry> &entries = goal.progressEntries();
    // Searches from the end of the list and returns at the first entry that has a ratio, so the
    // note shown belongs to the same entry as the percentage. Unlike latestManualPercent, a
    // completed goal without such an entry gets no 100 here but the text that nothing was
    // recorded.
    for (auto it = entries.crbegin(); it != entries.crend(); ++it) {
        if (!it->resultRatio())
            continue;
        QString text = u"آخرین ثبت دستی "_s + StringX::toPersianDigits(QString::number(goalPercent(*it->resultRatio())))
                       + u"٪ بوده است."_s;
        if (!it->note().isEmpty())
            text += u" یادداشت: "_s + it->note();
        return text;
    }
    return u"هنوز درصدی به‌صورت دستی ثبت نشده است."_s;
}

} // namespace

// The switch has no default, and a value outside the listed cases yields an empty string. A new
// criterion needs a case here and in breakdownName, icon and criterionDetail, or it shows up
// blank.
QString sheetName(GoalSuccessCriterion criterion)
{
    switch (criterion) {
    case GoalSuccessCriterion::allMilestones:
        return u"قدم‌های مسیر"_s;
    case GoalSuccessCriterion::numericTarget:
        return u"مقدار عددی"_s;
    case GoalSuccessCriterion::habitConsistency:
        return u"عادت‌ها"_s;
    case GoalSuccessCriterion::activityCount:
        return u"کارهای تکمیل‌شده"_s;
    case GoalSuccessCriterion::manual:
        return u"ثبت دستی"_s;
    }
    return {};
}

// Names the same criteria as sheetName with partly different wording, so the two are not
// interchangeable.
QString breakdownName(GoalSuccessCriterion criterion)
{
    switch (criterion) {
    case GoalSuccessCriterion::allMilestones:
        return u"مراحل هدف"_s;
    case GoalSuccessCriterion::numericTarget:
        return u"مقدار عددی"_s;
    case GoalSuccessCriterion::habitConsistency:
        return u"پایبندی عادت‌ها"_s;
    case GoalSuccessCriterion::activityCount:
        return u"تعداد فعالیت‌های تکمیل‌شده"_s;
    case GoalSuccessCriterion::manual:
        return u"ثبت دستی نتیجه"_s;
    }
    return {};
}

// These are icon identifiers, not captions, and must stay untranslated.
QString icon(GoalSuccessCriterion criterion)
{
    switch (criterion) {
    case GoalSuccessCriterion::allMilestones:
        return u"account_tree_rounded"_s;
    case GoalSuccessCriterion::numericTarget:
        return u"format_list_numbered_rounded"_s;
    case GoalSuccessCriterion::habitConsistency:
        return u"repeat_rounded"_s;
    case GoalSuccessCriterion::activityCount:
        return u"task_alt_rounded"_s;
    case GoalSuccessCriterion::manual:
        return u"sticky_note_2_rounded"_s;
    }
    return {};
}

// Scaling and rounding are left to goalPercent, the function manualDetail also uses, so both show
// the same figure for one ratio. goal_path::percentText does its own clamping and rounding
// instead.
QString percentText(double ratio)
{
    return StringX::toPersianDigits(QString::number(goalPercent(ratio))) + u"٪"_s;
}

// The criterion is a parameter and is not read from the goal, so a goal with several criteria can
// be explained by one call for each.
QString criterionDetail(const Goal &goal, const GoalProgress &progress, GoalSuccessCriterion criterion)
{
    switch (criterion) {
    case GoalSuccessCriterion::allMilestones:
        return milestoneDetail(goal, progress);
    case GoalSuccessCriterion::numericTarget:
        return numericDetail(goal);
    case GoalSuccessCriterion::habitConsistency:
        return habitDetail(goal, progress);
    case GoalSuccessCriterion::activityCount:
        return activityDetail(goal, progress);
    case GoalSuccessCriterion::manual:
        return manualDetail(goal);
    }
    return {};
}

// For criteria at 40 and 80 percent, the first text describes a result of 80 and the second one of
// 60. Any policy other than `any` gets the average text.
QString combinationText(const Goal &goal)
{
    if (goal.criteriaMatchPolicy() == GoalCriteriaMatchPolicy::any)
        return u"روش ترکیب: قوی‌ترین معیار. درصد نهایی برابر بیشترین درصد بین معیارهای فعال است."_s;
    return u"روش ترکیب: میانگین معیارها. همه معیارهای فعال سهم برابر دارند و درصد نهایی از میانگین آن‌ها به دست می‌آید."_s;
}

} // namespace vevuvi::goal_explanation
