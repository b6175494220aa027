/*
 * Turns a goal's milestones, tasks and progress ratios into the texts of the path manager and the
 * rows of the milestone timeline. For the timeline, timelineRows first merges the content's maps
 * with the milestones' own figures, and rowDone and rowFacts then work from the finished row. For
 * the step cards, stepTasks picks the tasks of one milestone and stepStatusText words their state.
 * Both sides share completeRatio as the threshold of a complete step.
 */
#include "features/goals/presentation/details/goal_path_values.h"

#include "core/datetime/date_formatter.h"
#include "core/extensions/string_x.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi::goal_path {

// The stable sort keeps milestones with the same order value in their incoming sequence, so they
// don't swap places between calls on the same list.
QList<Milestone> sortedMilestones(QList<Milestone> milestones)
{
    std::stable_sort(milestones.begin(), milestones.end(),
                     [](const Milestone &a, const Milestone &b) { return a.order() < b.order(); });
    return milestones;
}

double ratioOf(const GoalProgress &progress, const QString &milestoneId)
{
    return progress.milestoneRatios.value(milestoneId, 0.0);
}

bool isFinished(const Goal &goal)
{
    return goal.status() == GoalStatus::completed || goal.status() == GoalStatus::abandoned
           || goal.status() == GoalStatus::archived;
}

QString percentText(double ratio)
{
    // NaN is caught first because std::clamp would pass it through and lround has no defined
    // result for it. Then 0.375 gives 38 and 1.2 gives 100. Rounding also means 0.996 shows as 100
    // although it is below completeRatio.
    const double clamped = std::isnan(ratio) ? 0.0 : std::clamp(ratio, 0.0, 1.0);
    return StringX::toPersianDigits(QString::number(std::lround(clamped * 100))) + u"٪"_s;
}

// One positive weight is enough for the custom weight text; the equal share text needs a sum of
// zero or less.
QString weightNote(const QList<Milestone> &milestones)
{
    double sum = 0;
    for (const Milestone &milestone : milestones)
        sum += milestone.weight();
    return sum > 0 ? u"وزن سفارشی قدم‌ها در تنظیمات پیشرفته فعال است."_s
                   : u"همه قدم‌ها سهم برابر در درصد کل هدف دارند."_s;
}

QString subtitle(const Goal &goal, const GoalProgress &progress)
{
    if (goal.milestones().isEmpty())
        return u"قدم‌های اصلی رسیدن به هدف را تعریف کن."_s;
    // The threshold lies just below 1, so a ratio such as 0.9999999 left by floating-point
    // arithmetic still counts as complete.
    const auto complete =
        std::count_if(goal.milestones().begin(), goal.milestones().end(), [&progress](const Milestone &milestone) {
            return ratioOf(progress, milestone.id()) >= completeRatio;
        });
    // The percentage comes from the progress as a whole, not from the two counts before it, so 1
    // of 2 steps need not read as 50.
    return StringX::toPersianDigits(QString::number(complete)) + u" از "_s
           + StringX::toPersianDigits(QString::number(goal.milestones().size())) + u" قدم کامل شده · "_s
           + StringX::toPersianDigits(QString::number(progress.percentage())) + u"٪ پیشرفت"_s;
}

QString infoText(const QList<Milestone> &milestones)
{
    return u"هر قدم بدون کار را مستقیم «انجام شد» بزن. اگر برای یک قدم کار ساخته‌ای، پیشرفت آن قدم از همان کارها "
           u"خودکار محاسبه می‌شود؛ لازم نیست درصد دستی وارد کنی. "_s
           + weightNote(milestones);
}

QList<Task> stepTasks(const QList<Task> &tasks, const QString &milestoneId)
{
    QList<Task> result;
    for (const Task &task : tasks) {
        // A task without a milestone holds an empty optional, which equals no id, so it is left
        // out.
        if (task.milestoneId() == milestoneId && task.status() != TaskStatus::cancelled
            && task.status() != TaskStatus::archived)
            result.append(task);
    }
    return result;
}

// Linked tasks take precedence, and `done` matters only when the list is empty. Each task passed
// in counts toward the total, so cancelled ones inflate it unless stepTasks has filtered the list.
QString stepStatusText(const QList<Task> &tasks, bool done)
{
    if (!tasks.isEmpty()) {
        const auto completed = std::count_if(tasks.begin(), tasks.end(),
                                             [](const Task &task) { return task.status() == TaskStatus::completed; });
        return StringX::toPersianDigits(QString::number(completed)) + u" از "_s
               + StringX::toPersianDigits(QString::number(tasks.size())) + u" کار انجام شده · پیشرفت خودکار"_s;
    }
    return done ? u"این قدم انجام شده است."_s : u"کار متصل ندارد؛ برای ثبت پیشرفت همین قدم را تیک بزن."_s;
}

// Seven tasks give a remainder of 3; four or fewer give an empty string.
QString moreTasksText(int taskCount)
{
    return taskCount > 4 ? u"+ "_s + StringX::toPersianDigits(QString::number(taskCount - 4)) + u" کار دیگر"_s
                         : QString();
}

QList<TimelineRow> timelineRows(const MilestoneTimelineContent &content)
{
    QList<TimelineRow> rows;
    const QList<Milestone> milestones = sortedMilestones(content.milestones);
    for (qsizetype i = 0; i < milestones.size(); ++i) {
        const Milestone &milestone = milestones[i];
        TimelineRow row{.milestone = milestone};
        // The fallback applies only to a missing key. A stored 0 is a real value and wins over the
        // milestone's own progress.
        row.ratio = content.ratios.value(milestone.id(), milestone.progress());
        row.taskCount = content.taskCounts.value(milestone.id(), int(milestone.linkedTaskIds().size()));
        row.habitCount = content.habitCounts.value(milestone.id(), 0);
        // With no current milestone the optional is empty and no row is marked.
        row.current = content.currentMilestoneId == milestone.id();
        // True for each row but the last: three rows give true, true, false.
        row.followed = i + 1 < milestones.size();
        rows.append(row);
    }
    return rows;
}

// The milestone's own done flag counts only when the row has no tasks. A milestone marked done
// with two tasks and a ratio of 0.5 is therefore not done.
bool rowDone(const TimelineRow &row)
{
    if (row.ratio >= completeRatio)
        return true;
    return row.taskCount < 1 && row.milestone.isDone();
}

QString milestoneStatusLabel(MilestoneStatus status)
{
    switch (status) {
    case MilestoneStatus::notStarted:
        return u"شروع‌نشده"_s;
    case MilestoneStatus::inProgress:
        return u"در حال انجام"_s;
    case MilestoneStatus::completed:
        return u"تکمیل‌شده"_s;
    case MilestoneStatus::paused:
        return u"متوقف‌شده"_s;
    case MilestoneStatus::skipped:
        return u"ردشده"_s;
    }
    return QString();
}

// The calculated ratio overrides the stored status. At a ratio of 0 with linked tasks the step
// reads as not started even if its stored status is paused; the stored status shows only without
// tasks. The small lower bound keeps rounding residue near zero from reading as in progress.
QString effectiveStatusLabel(const Milestone &milestone, double ratio, int taskCount)
{
    if (ratio >= completeRatio)
        return u"تکمیل‌شده"_s;
    if (ratio > 0.000001)
        return u"در حال انجام"_s;
    if (taskCount > 0)
        return u"شروع‌نشده"_s;
    return milestoneStatusLabel(milestone.status());
}

QString rowFacts(const TimelineRow &row)
{
    QStringList facts{effectiveStatusLabel(row.milestone, row.ratio, row.taskCount),
                      StringX::toPersianDigits(QString::number(row.taskCount)) + u" کار"_s,
                      StringX::toPersianDigits(QString::number(row.habitCount)) + u" عادت"_s};
    if (row.milestone.targetDate())
        facts.append(u"مهلت "_s + DateFormatter::format(*row.milestone.targetDate(), AppDateFormatStyle::compact));
    return facts.join(u" · "_s);
}

} // namespace vevuvi::goal_path
