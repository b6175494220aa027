/*
 * Turns a study plan's date range and weekdays into a list of local midnights, then measures
 * progress against that list by position. The progress step takes the list and a session count,
 * not the sessions themselves, so sessions are matched to days by number and not by the date they
 * were held.
 */
#include "features/education/domain/education_study_plan_scheduler.h"

#include <algorithm>

namespace vevuvi {

double EducationStudyPlanProgress::ratio() const
{
    // Guards the division: a plan without scheduled days reports 0.
    if (scheduledCount <= 0)
        return 0.0;
    return std::clamp(double(completedCount) / double(scheduledCount), 0.0, 1.0);
}

QList<DateTime> EducationStudyPlanScheduler::scheduledDates(const DateTime &startsOn, const DateTime &targetDate,
                                                            const QList<int> &weekdays, bool hasTargetItem)
{
    const DateTime start = startsOn.toLocal();
    const DateTime target = targetDate.toLocal();
    const DateTime first = DateTime::local(start.year(), start.month(), start.day());
    // With a target item on the 1st this passes day 0, so DateTime::local has to carry it back
    // into the previous month.
    const DateTime last = DateTime::local(target.year(), target.month(), target.day() - (hasTargetItem ? 1 : 0));
    QList<DateTime> dates;
    for (int offset = 0; offset < maxExaminedDays; ++offset) {
        // Counting by day number instead of adding 24 hours keeps each entry at local midnight
        // across clock changes. The number can exceed the month's length, for example 28 + 10, and
        // has to roll over.
        const DateTime day = DateTime::local(first.year(), first.month(), first.day() + offset);
        if (day.isAfter(last))
            break;
        if (weekdays.contains(day.weekday()))
            dates.append(day);
    }
    return dates;
}

EducationStudyPlanProgress EducationStudyPlanScheduler::progress(const QList<DateTime> &dates,
                                                                 qsizetype countedSessions)
{
    EducationStudyPlanProgress result;
    result.scheduledCount = int(dates.size());
    result.completedCount = int(std::clamp<qsizetype>(countedSessions, 0, dates.size()));
    // With 3 dates and 1 session the next date is dates[1]; with 5 sessions the count is clamped
    // to 3 and no next date is set.
    if (result.completedCount < result.scheduledCount)
        result.nextDate = dates[result.completedCount];
    return result;
}

} // namespace vevuvi
