/*
 * Builds the list of education entries for one local day from a setup's agenda items, study plans
 * and study sessions. Three passes append to the same list, each dropping records whose course
 * cannot be found, and a final sort orders the result. Plan dates and progress come from the study
 * plan scheduler, and both are derived from the same date list, so a position in one is valid in
 * the other. The results are computed from the arguments, apart from the clock, which is read when
 * no time is passed.
 */
#include "features/education/domain/education_timeline.h"

#include "features/education/domain/education_study_plan_scheduler.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

DateTime localDay(const DateTime &time)
{
    const DateTime local = time.toLocal();
    return DateTime::local(local.year(), local.month(), local.day());
}

// Expects a local midnight, so every entry built for the same day gets the same suffix. The suffix
// keeps the ids of a recurring item or plan distinct from one day to the next.
QString dayKey(const DateTime &day)
{
    // The local midnight without zone, milliseconds kept.
    QString text = day.toIso8601String();
    if (text.endsWith(u'Z'))
        text.chop(1);
    return text;
}

// Without a default case, compilers can warn when a new agenda kind is not mapped; the return
// after the switch covers values outside the enumeration.
EducationTimelineEntryKind kindOf(EducationAgendaKind kind)
{
    switch (kind) {
    case EducationAgendaKind::assignment:
        return EducationTimelineEntryKind::assignment;
    case EducationAgendaKind::exam:
        return EducationTimelineEntryKind::exam;
    case EducationAgendaKind::classSession:
        return EducationTimelineEntryKind::classSession;
    }
    return EducationTimelineEntryKind::assignment;
}

} // namespace

EducationStudyPlanProgress educationPlanProgress(const EducationStudyPlan &plan,
                                                 const QList<EducationStudySession> &sessions)
{
    qsizetype counted = 0;
    for (const EducationStudySession &session : sessions) {
        // Reviews carry the plan's progress no further, and a session with zero seconds does not
        // count either.
        if (session.studyPlanId == plan.id && !session.reviewOfSessionId && session.actualSeconds > 0)
            ++counted;
    }
    return EducationStudyPlanScheduler::progress(educationPlanDates(plan), counted);
}

QList<DateTime> educationPlanDates(const EducationStudyPlan &plan)
{
    return EducationStudyPlanScheduler::scheduledDates(plan.startsOn, plan.targetDate, plan.weekdays,
                                                       plan.targetAgendaItemId.has_value());
}

QList<EducationTimelineEntry> EducationTimelineBuilder::forDay(const DateTime &day, const EducationSetup &setup,
                                                               bool carryOverDueReviews, std::optional<DateTime> now)
{
    QList<EducationTimelineEntry> entries;
    if (!setup.profile || setup.courses.isEmpty())
        return entries;
    const DateTime d = localDay(day);
    // The day is the half-open range from d to e. The end comes from the calendar, so it is the
    // next local midnight even when a clock change makes the day 23 or 25 hours long.
    const DateTime e = DateTime::local(d.year(), d.month(), d.day() + 1);
    const QString key = dayKey(d);

    for (const EducationAgendaItem &item : setup.agendaItems) {
        if (!item.occursOn(d))
            continue;
        const std::optional<EducationCourse> course = setup.courseById(item.courseId);
        if (!course)
            continue;
        const DateTime start = item.occurrenceOn(d);
        // Only class sessions use their stored duration, with 60 minutes when none is set. Exams
        // and assignments take a 30 minute slot whatever duration they hold.
        const int minutes = item.kind == EducationAgendaKind::classSession ? item.durationMinutes.value_or(60) : 30;
        entries.append(EducationTimelineEntry{
            .id = u"education:agenda:"_s + item.id + u':' + key,
            .kind = kindOf(item.kind),
            .title = item.title,
            .subtitle = course->title,
            .start = start,
            .end = start.add(std::chrono::minutes(minutes)),
            .colorValue = course->colorValue,
            .sourceId = item.id,
            .isAllDay = false,
            .isCompleted = item.completedAt.has_value(),
        });
    }

    for (const EducationStudyPlan &plan : setup.studyPlans) {
        if (plan.archivedAt)
            continue;
        const std::optional<EducationCourse> course = setup.courseById(plan.courseId);
        if (!course)
            continue;
        // A plan whose days cannot reach this one is passed over without listing them.
        if (plan.startsOn.isAfter(e.add(std::chrono::days(1)))
            || plan.targetDate.isBefore(d.subtract(std::chrono::days(1))))
            continue;
        const QList<DateTime> dates = educationPlanDates(plan);
        // Filled only when one of the plan's dates matches this day, so sessions are not counted
        // for plans that have nothing to show.
        std::optional<int> completed;
        for (qsizetype i = 0; i < dates.size(); ++i) {
            // The index has to be the position in the full date list, because completion below is
            // decided by comparing it with the number of completed days. With 3 completed,
            // positions 0 to 2 are done and position 3 is open.
            if (!dates[i].isAtSameMomentAs(d))
                continue;
            if (!completed)
                completed = educationPlanProgress(plan, setup.studySessions).completedCount;
            entries.append(EducationTimelineEntry{
                .id = u"education:plan:"_s + plan.id + u':' + key,
                .kind = EducationTimelineEntryKind::studyPlan,
                .title = u"مطالعه "_s + course->title,
                .subtitle = plan.title,
                .start = d,
                .end = e,
                .colorValue = course->colorValue,
                .sourceId = plan.id,
                .isAllDay = true,
                .isCompleted = i < *completed,
            });
        }
    }

    const DateTime today = localDay(now.value_or(DateTime::now()));
    for (const EducationStudySession &session : setup.studySessions) {
        // A review leaves the timeline once it is completed, which is why the entries built below
        // are always open.
        if (!session.reviewDueAt || session.reviewCompletedAt)
            continue;
        const std::optional<EducationCourse> course = setup.courseById(session.courseId);
        if (!course)
            continue;
        const DateTime due = session.reviewDueAt->toLocal();
        const bool onDay = !due.isBefore(d) && due.isBefore(e);
        // Carrying over applies only when the requested day is today; yesterday's or tomorrow's
        // list holds just the reviews due on that day. There is no lower limit on how old an open
        // review may be.
        const bool carried = carryOverDueReviews && d == today && due.isBefore(e);
        if (!onDay && !carried)
            continue;
        // A review due today keeps its own time even when carrying over is on. One due three days
        // ago at 14:00 is shown today from 09:00 to 09:10.
        const DateTime start = onDay ? due : DateTime::local(d.year(), d.month(), d.day(), 9, 0);
        const QString topic = session.topic.value_or(QString()).trimmed();
        entries.append(EducationTimelineEntry{
            .id = u"education:review:"_s + session.id + u':' + key,
            .kind = EducationTimelineEntryKind::review,
            .title = u"مرور "_s + course->title,
            .subtitle = topic.isEmpty() ? u"مرور کوتاه"_s : topic,
            .start = start,
            .end = start.add(std::chrono::minutes(10)),
            .colorValue = course->colorValue,
            .sourceId = session.id,
            .isAllDay = false,
            .isCompleted = false,
        });
    }

    // The sort is stable, so entries with equal state and start keep the order of the passes:
    // agenda, plans, reviews. An open entry at 14:00 comes before a completed one at 08:00, and
    // open plan days, starting at midnight, precede open entries later in the day.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const EducationTimelineEntry &a, const EducationTimelineEntry &b) {
                         if (a.isCompleted != b.isCompleted)
                             return !a.isCompleted;
                         return a.start.isBefore(b.start);
                     });
    return entries;
}

} // namespace vevuvi
