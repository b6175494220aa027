#include "features/education/domain/services/education_progress_calculator.h"

#include "features/education/domain/education_review_policy.h"
#include "features/education/domain/education_timeline.h"
#include "features/education/domain/services/education_calendar_days.h"

#include <QHash>

#include <algorithm>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {

namespace {

bool within(const DateTime &at, const DateTime &start, const DateTime &end)
{
    return !at.isBefore(start) && at.isBefore(end);
}

bool countsForPlan(const EducationStudySession &session)
{
    return session.studyPlanId && !session.reviewOfSessionId && session.actualSeconds > 0;
}

// Running sums of one course while the sessions are read once.
struct CourseSums {
    qint64 weekSeconds = 0;
    qint64 totalSeconds = 0;
    int weekSessions = 0;
    int masterySum = 0;
    int masteryCount = 0;
    std::optional<DateTime> lastStudiedAt;
};

QString dayCount(qint64 days)
{
    return QString::number(days);
}

} // namespace

std::optional<double> EducationCourseProgress::assignmentCompletionRatio() const
{
    if (assignmentCount <= 0)
        return std::nullopt;
    return std::clamp(double(completedAssignments) / double(assignmentCount), 0.0, 1.0);
}

bool EducationProgressSnapshot::hasAnyData() const
{
    return weekMinutes > 0 || totalMinutes > 0 || scheduledPlanSessions > 0
           || std::any_of(courses.cbegin(), courses.cend(), [](const auto &course) { return course.hasAnyData(); });
}

std::optional<double> EducationProgressSnapshot::planAdherence() const
{
    if (scheduledPlanSessions <= 0)
        return std::nullopt;
    return std::clamp(double(completedPlanSessions) / double(scheduledPlanSessions), 0.0, 1.0);
}

int EducationProgressCalculator::roundedMinutes(qint64 seconds)
{
    if (seconds <= 0)
        return 0;
    return int((seconds + 30) / 60);
}

DateTime EducationProgressCalculator::weekStart(const DateTime &at)
{
    const DateTime local = at.toLocal();
    return educationDayAfter(local, -((local.weekday() + 1) % DateTime::daysPerWeek));
}

EducationProgressSnapshot EducationProgressCalculator::calculate(const EducationSetup &setup, const DateTime &at)
{
    const DateTime now = at.toLocal();
    const DateTime today = educationDayStart(now);
    const DateTime week = weekStart(now);
    const DateTime weekEnd = educationDayAfter(week, DateTime::daysPerWeek);
    const DateTime previousWeek = educationDayAfter(week, -DateTime::daysPerWeek);

    QHash<QString, qsizetype> courseIndex;
    courseIndex.reserve(setup.courses.size());
    for (qsizetype i = 0; i < setup.courses.size(); ++i)
        courseIndex.insert(setup.courses[i].id, i);
    QList<CourseSums> sums(setup.courses.size());

    QList<DateTime> dayStarts;
    for (int i = 0; i <= DateTime::daysPerWeek; ++i)
        dayStarts.append(educationDayAfter(week, i));
    QList<qint64> daySeconds(DateTime::daysPerWeek, 0);

    qint64 weekSeconds = 0;
    qint64 previousSeconds = 0;
    qint64 totalSeconds = 0;
    int weekSessions = 0;
    QHash<QString, qsizetype> weekPlanSessions;
    QHash<QString, qsizetype> allPlanSessions;
    for (const EducationStudySession &session : setup.studySessions) {
        const DateTime started = session.startedAt.toLocal();
        totalSeconds += session.actualSeconds;
        const bool inWeek = within(started, week, weekEnd);
        if (inWeek) {
            weekSeconds += session.actualSeconds;
            ++weekSessions;
            for (int i = 0; i < DateTime::daysPerWeek; ++i) {
                if (within(started, dayStarts[i], dayStarts[i + 1])) {
                    daySeconds[i] += session.actualSeconds;
                    break;
                }
            }
        } else if (within(started, previousWeek, week)) {
            previousSeconds += session.actualSeconds;
        }
        if (countsForPlan(session)) {
            ++allPlanSessions[*session.studyPlanId];
            if (inWeek && !started.isAfter(now))
                ++weekPlanSessions[*session.studyPlanId];
        }
        const qsizetype course = courseIndex.value(session.courseId, -1);
        if (course < 0)
            continue;
        CourseSums &sum = sums[course];
        sum.totalSeconds += session.actualSeconds;
        if (inWeek) {
            sum.weekSeconds += session.actualSeconds;
            ++sum.weekSessions;
        }
        if (session.mastery) {
            sum.masterySum += *session.mastery;
            ++sum.masteryCount;
        }
        if (!sum.lastStudiedAt || started.isAfter(*sum.lastStudiedAt))
            sum.lastStudiedAt = started;
    }

    EducationProgressSnapshot snapshot;
    snapshot.weekMinutes = roundedMinutes(weekSeconds);
    snapshot.previousWeekMinutes = roundedMinutes(previousSeconds);
    snapshot.totalMinutes = roundedMinutes(totalSeconds);
    snapshot.weekSessionCount = weekSessions;
    for (int i = 0; i < DateTime::daysPerWeek; ++i)
        snapshot.days.append(EducationDailyStudyMetric{.day = dayStarts[i], .minutes = roundedMinutes(daySeconds[i])});

    // The active plan of a course: the first not archived by target date.
    QList<const EducationStudyPlan *> activePlans(setup.courses.size(), nullptr);
    for (const EducationStudyPlan &plan : setup.studyPlans) {
        if (plan.archivedAt)
            continue;
        const QList<DateTime> dates = educationPlanDates(plan);
        const auto thisWeek = std::count_if(dates.cbegin(), dates.cend(), [&](const DateTime &date) {
            return !date.isBefore(week) && !date.isAfter(today);
        });
        if (thisWeek > 0) {
            snapshot.scheduledPlanSessions += int(thisWeek);
            snapshot.completedPlanSessions += int(std::min<qsizetype>(weekPlanSessions.value(plan.id), thisWeek));
        }
        const qsizetype course = courseIndex.value(plan.courseId, -1);
        if (course >= 0 && (!activePlans[course] || plan.targetDate.isBefore(activePlans[course]->targetDate)))
            activePlans[course] = &plan;
    }

    QList<int> assignments(setup.courses.size(), 0);
    QList<int> completed(setup.courses.size(), 0);
    QList<int> overdue(setup.courses.size(), 0);
    QList<EducationAttentionItem> attention;
    const DateTime examHorizon = DateTime::local(now.year(), now.month(), now.day() + 7, now.hour(), now.minute(),
                                                 now.second(), now.millisecond(), now.microsecond());
    for (const EducationAgendaItem &item : setup.agendaItems) {
        const qsizetype course = courseIndex.value(item.courseId, -1);
        if (course < 0)
            continue;
        const QString &courseTitle = setup.courses[course].title;
        const DateTime scheduled = item.scheduledAt.toLocal();
        if (item.kind == EducationAgendaKind::assignment) {
            ++assignments[course];
            if (item.completedAt) {
                ++completed[course];
                continue;
            }
            if (!scheduled.isBefore(now))
                continue;
            ++overdue[course];
            const qint64 days = std::clamp<qint64>(educationCalendarDaysBetween(scheduled, today), 0, 999);
            attention.append(EducationAttentionItem{
                .kind = EducationAttentionKind::overdueAssignment,
                .courseId = item.courseId,
                .title = item.title,
                .detail = days > 0 ? u"%1 • %2 روز از موعد گذشته"_s.arg(courseTitle, dayCount(days))
                                   : u"%1 • موعد امروز گذشته"_s.arg(courseTitle),
                .priority = 4,
                .at = scheduled});
        } else if (item.kind == EducationAgendaKind::exam) {
            if (scheduled.isBefore(now) || scheduled.isAfter(examHorizon))
                continue;
            const std::optional<DateTime> &studied = sums[course].lastStudiedAt;
            if (studied && now - *studied < 72h)
                continue;
            const qint64 days = std::clamp<qint64>(educationCalendarDaysBetween(now, scheduled), 0, 7);
            attention.append(EducationAttentionItem{
                .kind = EducationAttentionKind::upcomingExam,
                .courseId = item.courseId,
                .title = item.title,
                .detail =
                    days > 0
                        ? u"%1 • %2 روز تا امتحان و چند روز بدون مطالعه"_s.arg(courseTitle, dayCount(days))
                        : u"%1 • امتحان امروز است و مطالعه تازه‌ای ثبت نشده"_s
                              .arg(courseTitle),
                .priority = 3,
                .at = scheduled});
        }
    }

    QList<int> dueReviews(setup.courses.size(), 0);
    for (const EducationStudySession &review : setup.dueReviews(now)) {
        const qsizetype course = courseIndex.value(review.courseId, -1);
        if (course < 0)
            continue;
        ++dueReviews[course];
        const QString &courseTitle = setup.courses[course].title;
        const DateTime due = review.reviewDueAt->toLocal();
        const qint64 days = std::clamp<qint64>(educationCalendarDaysBetween(due, today), 0, 999);
        const bool hasTopic = review.topic && !review.topic->isEmpty();
        attention.append(EducationAttentionItem{
            .kind = EducationAttentionKind::dueReview,
            .courseId = review.courseId,
            .title = hasTopic ? *review.topic : u"مرور "_s + courseTitle,
            .detail = days > 0 ? u"%1 • مرور %2 روز عقب افتاده"_s.arg(courseTitle, dayCount(days))
                               : u"%1 • مرور امروز رسیده"_s.arg(courseTitle),
            .priority = days < 2 ? 3 : 4,
            .at = due});
    }

    for (qsizetype i = 0; i < setup.courses.size(); ++i) {
        const EducationCourse &course = setup.courses[i];
        const CourseSums &sum = sums[i];
        EducationCourseProgress progress{.courseId = course.id,
                                         .weekMinutes = roundedMinutes(sum.weekSeconds),
                                         .totalMinutes = roundedMinutes(sum.totalSeconds),
                                         .weekSessionCount = sum.weekSessions,
                                         .completedAssignments = completed[i],
                                         .assignmentCount = assignments[i],
                                         .overdueAssignments = overdue[i],
                                         .dueReviewCount = dueReviews[i],
                                         .lastStudiedAt = sum.lastStudiedAt};
        if (sum.masteryCount > 0)
            progress.averageMastery = double(sum.masterySum) / double(sum.masteryCount);
        if (const EducationStudyPlan *plan = activePlans[i]) {
            progress.planRatio =
                EducationStudyPlanScheduler::progress(educationPlanDates(*plan), allPlanSessions.value(plan->id))
                    .ratio();
        }
        snapshot.courses.append(progress);

        if (!sum.lastStudiedAt) {
            if (educationCalendarDaysBetween(course.createdAt, today) >= 7) {
                attention.append(EducationAttentionItem{
                    .kind = EducationAttentionKind::inactiveCourse,
                    .courseId = course.id,
                    .title = course.title,
                    .detail = u"هنوز جلسه مطالعه‌ای برای این درس ثبت نشده"_s,
                    .priority = 1,
                    .at = course.createdAt.toLocal()});
            }
            continue;
        }
        const qint64 idle = educationCalendarDaysBetween(*sum.lastStudiedAt, today);
        if (idle >= 7 && overdue[i] == 0 && dueReviews[i] == 0) {
            attention.append(EducationAttentionItem{
                .kind = EducationAttentionKind::inactiveCourse,
                .courseId = course.id,
                .title = course.title,
                .detail = u"%1 روز است مطالعه‌ای برای این درس ثبت نشده"_s.arg(
                    dayCount(idle)),
                .priority = 1,
                .at = *sum.lastStudiedAt});
        }
    }

    std::stable_sort(attention.begin(), attention.end(),
                     [](const EducationAttentionItem &a, const EducationAttentionItem &b) {
                         if (a.priority != b.priority)
                             return a.priority > b.priority;
                         return a.at.isBefore(b.at);
                     });
    if (attention.size() > maxAttentionItems)
        attention.resize(maxAttentionItems);
    snapshot.attention = std::move(attention);
    return snapshot;
}

} // namespace vevuvi
