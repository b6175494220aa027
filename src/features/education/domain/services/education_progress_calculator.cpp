/*
 * Condenses courses, study sessions, plans and agenda items into one progress snapshot for a given
 * instant. calculate() creates a ProgressPass and runs its steps in a fixed order. Sessions come
 * first, because the plan, exam and course figures read their sums; agenda and reviews must
 * precede the course summary, which reads their counters. These steps also collect attention
 * candidates, which the last step sorts, cuts to the limit and puts into words. The per-course
 * lists share one index, the position of the course in the setup.
 */
#include "features/education/domain/services/education_progress_calculator.h"

#include "core/datetime/civil_calendar.h"
#include "core/extensions/string_x.h"
#include "features/education/domain/education_review_policy.h"
#include "features/education/domain/education_study_plan_scheduler.h"
#include "features/education/domain/services/education_calendar_days.h"

#include <QHash>

#include <algorithm>
#include <bit>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {

namespace {

// Half-open, so a session exactly at midnight belongs to the day or week that begins there and to
// no other.
bool within(const DateTime &at, const DateTime &start, const DateTime &end)
{
    return !at.isBefore(start) && at.isBefore(end);
}

// A review of an earlier session or a session without recorded time does not fulfil a planned day.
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
    return StringX::toPersianDigits(QString::number(days));
}

// An attention item before its texts: `title` is the record's own (none for a review without a
// topic); `idleDays` is set for a course studied before.
struct Candidate {
    EducationAttentionKind kind;
    qsizetype course;
    // Points into the setup, so a candidate must not outlive it.
    const QString *title;
    std::optional<qint64> idleDays;
    qint64 days;
    // Higher comes first: 4 for overdue assignments and for reviews at least two days late, 3 for
    // exams and fresher reviews, 1 for inactive courses.
    int priority;
    DateTime at;
};

EducationAttentionItem attentionItem(const Candidate &c, const EducationSetup &setup)
{
    const EducationCourse &course = setup.courses[c.course];
    EducationAttentionItem item{.kind = c.kind,
                                .courseId = course.id,
                                .title = c.title ? *c.title : QString(),
                                .priority = c.priority,
                                .at = c.at};
    switch (c.kind) {
    case EducationAttentionKind::overdueAssignment:
        // Zero days means the deadline passed earlier today, which needs a wording without a
        // number.
        item.detail = c.days > 0 ? u"%1 • %2 روز از موعد گذشته"_s.arg(course.title, dayCount(c.days))
                                 : u"%1 • موعد امروز گذشته"_s.arg(course.title);
        break;
    case EducationAttentionKind::upcomingExam:
        item.detail =
            c.days > 0 ? u"%1 • %2 روز تا امتحان و چند روز بدون مطالعه"_s.arg(course.title, dayCount(c.days))
                       : u"%1 • امتحان امروز است و مطالعه تازه‌ای ثبت نشده"_s.arg(
                           course.title);
        break;
    case EducationAttentionKind::dueReview:
        // Without a topic the title is still empty here, so it is made from the course title.
        if (!c.title)
            item.title = u"مرور "_s + course.title;
        item.detail = c.days > 0 ? u"%1 • مرور %2 روز عقب افتاده"_s.arg(course.title, dayCount(c.days))
                                 : u"%1 • مرور امروز رسیده"_s.arg(course.title);
        break;
    case EducationAttentionKind::inactiveCourse:
        item.detail = c.idleDays ? u"%1 روز است مطالعه‌ای برای این درس ثبت نشده"_s.arg(
                          dayCount(*c.idleDays))
                                 : u"هنوز جلسه مطالعه‌ای برای این درس ثبت نشده"_s;
        break;
    }
    return item;
}

// A plan's study days as local day numbers: from the day of its start to its last day, at most
// as many days as the scheduler examines, on the days of `weekdayMask` (bit 1 Monday … bit 7 Sunday).
struct PlanDays {
    // Must stay declared before `last`, whose initialiser reads it.
    qint64 first = 0;
    qint64 last = -1;
    unsigned weekdayMask = 0;

    // A plan tied to an agenda item stops the day before its target date: starting on day 100 with
    // target 110 it ends on 109, without the item on 110. If the target lies before the start,
    // `last` is below `first` and every count is 0.
    explicit PlanDays(const EducationStudyPlan &plan)
        : first(educationLocalDayNumber(plan.startsOn)),
          last(std::min(educationLocalDayNumber(plan.targetDate) - (plan.targetAgendaItemId ? 1 : 0),
                        first + EducationStudyPlanScheduler::maxExaminedDays - 1))
    {
        for (int day : plan.weekdays) {
            // Numbers outside 1 to 7 are ignored, and a repeated weekday sets the same bit again,
            // so it is counted once.
            if (day >= 1 && day <= 7)
                weekdayMask |= 1u << day;
        }
    }

    // Study days from `from` to `to`, both included.
    qint64 countBetween(qint64 from, qint64 to) const
    {
        // Clamping to the plan's own days lets callers pass any range, such as a week that began
        // before the plan did.
        from = std::max(from, first);
        to = std::min(to, last);
        if (to < from)
            return 0;
        // Any seven days in a row contain each weekday once, so full weeks need no loop. For
        // Monday and Wednesday over ten days from a Monday, one week gives 2 and the remaining
        // Monday to Wednesday gives 2 more, 4 in all.
        const qint64 weeks = (to - from + 1) / 7;
        qint64 count = weeks * std::popcount(weekdayMask);
        // At most six days are left. Day 0 maps to 3 + 1, bit 4 for Thursday; day 4 maps to 0 + 1,
        // bit 1 for Monday.
        for (qint64 day = from + weeks * 7; day <= to; ++day) {
            // Day 0 was a Thursday.
            if (weekdayMask & (1u << (civil::floorMod(day + 3, 7) + 1)))
                ++count;
        }
        return count;
    }
    qint64 count() const { return countBetween(first, last); }
};

// One run of calculate(): the week's bounds, the course index and what the sessions, plans and
// agenda add up to, filled step by step into the snapshot.
struct ProgressPass {
    ProgressPass(const EducationSetup &setup, const DateTime &at);

    // Gives -1 for a course that is not in the setup; callers must check before using it as an
    // index.
    qsizetype courseOf(const QString &courseId) const { return courseIndex.value(courseId, -1); }
    void readSessions();
    // The active plan of a course: the first not archived by target date.
    void readPlans();
    void readAgenda();
    void readReviews();
    void summariseCourses();
    void pickAttention();

    const EducationSetup &setup;
    // Members are initialised in the order declared: `today` and `week` are made from `now`, and
    // `todayNumber` from `today`, so these lines must keep their order.
    const DateTime now;
    const DateTime today;
    const DateTime week;
    const qint64 todayNumber;
    QHash<QString, qsizetype> courseIndex;
    QList<CourseSums> sums;
    // Sessions per plan id, here for this week up to now and below for all time; the first serves
    // plan adherence, the second the ratio of a whole plan.
    QHash<QString, qsizetype> weekPlanSessions;
    QHash<QString, qsizetype> allPlanSessions;
    // One entry per course, pointing into the setup's plans, or null for a course without an
    // unarchived plan.
    QList<const EducationStudyPlan *> activePlans;
    QList<int> assignments;
    QList<int> completed;
    QList<int> overdue;
    QList<int> dueReviews;
    // The texts are written only for the items kept.
    QList<Candidate> candidates;
    EducationProgressSnapshot snapshot;
};

ProgressPass::ProgressPass(const EducationSetup &setup, const DateTime &at)
    : setup(setup),
      now(at.toLocal()),
      today(educationDayStart(now)),
      week(EducationProgressCalculator::weekStart(now)),
      todayNumber(educationLocalDayNumber(today)),
      sums(setup.courses.size()),
      activePlans(setup.courses.size(), nullptr),
      assignments(setup.courses.size(), 0),
      completed(setup.courses.size(), 0),
      overdue(setup.courses.size(), 0),
      dueReviews(setup.courses.size(), 0)
{
    courseIndex.reserve(setup.courses.size());
    // insert() replaces an existing key, so if an id occurs twice the later position receives the
    // records.
    for (qsizetype i = 0; i < setup.courses.size(); ++i)
        courseIndex.insert(setup.courses[i].id, i);
}

// Has to run before the other steps: readPlans() needs the plan counts, and readAgenda() and
// summariseCourses() need the course sums.
void ProgressPass::readSessions()
{
    const DateTime weekEnd = educationDayAfter(week, DateTime::daysPerWeek);
    const DateTime previousWeek = educationDayAfter(week, -DateTime::daysPerWeek);
    // Eight bounds enclose seven days. They are calendar steps rather than multiples of 24 hours,
    // so a clock change does not shift a session to a neighbouring day.
    QList<DateTime> dayStarts;
    for (int i = 0; i <= DateTime::daysPerWeek; ++i)
        dayStarts.append(educationDayAfter(week, i));
    QList<qint64> daySeconds(DateTime::daysPerWeek, 0);

    qint64 weekSeconds = 0;
    qint64 previousSeconds = 0;
    qint64 totalSeconds = 0;
    int weekSessions = 0;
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
            // Sessions dated later than now are left out, because readPlans() counts the planned
            // days only up to today.
            if (inWeek && !started.isAfter(now))
                ++weekPlanSessions[*session.studyPlanId];
        }
        const qsizetype course = courseOf(session.courseId);
        // The overall sums and plan counts above already include this session; only the per-course
        // part is skipped for an unknown course.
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

    // Rounding happens once, on the sums: three sessions of 20 seconds make 1 minute, while
    // rounded singly they would make 0. The minutes of the days may therefore differ slightly from
    // those of the week.
    snapshot.weekMinutes = EducationProgressCalculator::roundedMinutes(weekSeconds);
    snapshot.previousWeekMinutes = EducationProgressCalculator::roundedMinutes(previousSeconds);
    snapshot.totalMinutes = EducationProgressCalculator::roundedMinutes(totalSeconds);
    snapshot.weekSessionCount = weekSessions;
    for (int i = 0; i < DateTime::daysPerWeek; ++i) {
        snapshot.days.append(EducationDailyStudyMetric{
            .day = dayStarts[i], .minutes = EducationProgressCalculator::roundedMinutes(daySeconds[i])});
    }
}

void ProgressPass::readPlans()
{
    const qint64 weekDay = educationLocalDayNumber(week);
    for (const EducationStudyPlan &plan : setup.studyPlans) {
        if (plan.archivedAt)
            continue;
        // Only planned days up to and including today count, so the rest of the week does not
        // lower adherence in advance.
        const qint64 thisWeek = PlanDays(plan).countBetween(weekDay, todayNumber);
        if (thisWeek > 0) {
            snapshot.scheduledPlanSessions += int(thisWeek);
            // Capped per plan, so extra sessions in one plan cannot hide missed days in another: 5
            // done against 2 planned count as 2.
            snapshot.completedPlanSessions += int(std::min<qsizetype>(weekPlanSessions.value(plan.id), thisWeek));
        }
        const qsizetype course = courseOf(plan.courseId);
        // The earliest target date wins; with equal dates the plan listed first stays.
        if (course >= 0 && (!activePlans[course] || plan.targetDate.isBefore(activePlans[course]->targetDate)))
            activePlans[course] = &plan;
    }
}

void ProgressPass::readAgenda()
{
    // The same clock time seven calendar days on. The day may run past the end of the month, so
    // this depends on DateTime::local carrying it over.
    const DateTime examHorizon = DateTime::local(now.year(), now.month(), now.day() + 7, now.hour(), now.minute(),
                                                 now.second(), now.millisecond(), now.microsecond());
    for (const EducationAgendaItem &item : setup.agendaItems) {
        const qsizetype course = courseOf(item.courseId);
        if (course < 0)
            continue;
        const DateTime scheduled = item.scheduledAt.toLocal();
        if (item.kind == EducationAgendaKind::assignment) {
            ++assignments[course];
            // A completed assignment leaves here, so it is never reported as overdue, however late
            // it was.
            if (item.completedAt) {
                ++completed[course];
                continue;
            }
            if (!scheduled.isBefore(now))
                continue;
            ++overdue[course];
            // Counts calendar days, not hours: a deadline at 23:00 yesterday is one day past at
            // 01:00 today.
            const qint64 days = std::clamp<qint64>(todayNumber - educationLocalDayNumber(scheduled), 0, 999);
            candidates.append(
                {EducationAttentionKind::overdueAssignment, course, &item.title, std::nullopt, days, 4, scheduled});
        } else if (item.kind == EducationAgendaKind::exam) {
            if (scheduled.isBefore(now) || scheduled.isAfter(examHorizon))
                continue;
            const std::optional<DateTime> &studied = sums[course].lastStudiedAt;
            // Measured in elapsed hours, not calendar days. A course never studied has no time to
            // compare, so its exam is always raised.
            if (studied && now - *studied < 72h)
                continue;
            const qint64 days = std::clamp<qint64>(educationLocalDayNumber(scheduled) - todayNumber, 0, 7);
            candidates.append(
                {EducationAttentionKind::upcomingExam, course, &item.title, std::nullopt, days, 3, scheduled});
        }
    }
}

void ProgressPass::readReviews()
{
    for (const EducationStudySession &review : setup.studySessions) {
        if (!EducationReviewPolicy::isDue(review.reviewDueAt, review.reviewCompletedAt, now))
            continue;
        const qsizetype course = courseOf(review.courseId);
        if (course < 0)
            continue;
        ++dueReviews[course];
        // Relies on isDue() having accepted only a review with a due date.
        const DateTime due = review.reviewDueAt->toLocal();
        const qint64 days = std::clamp<qint64>(todayNumber - educationLocalDayNumber(due), 0, 999);
        const bool hasTopic = review.topic && !review.topic->isEmpty();
        // A review due today or yesterday ranks with upcoming exams at 3; from two days late it
        // ranks with overdue assignments at 4.
        candidates.append({EducationAttentionKind::dueReview, course, hasTopic ? &*review.topic : nullptr, std::nullopt,
                           days, days < 2 ? 3 : 4, due});
    }
}

// Runs after the agenda and the reviews, because the inactivity check at the end reads their
// counters.
void ProgressPass::summariseCourses()
{
    for (qsizetype i = 0; i < setup.courses.size(); ++i) {
        const EducationCourse &course = setup.courses[i];
        const CourseSums &sum = sums[i];
        EducationCourseProgress progress{.courseId = course.id,
                                         .weekMinutes = EducationProgressCalculator::roundedMinutes(sum.weekSeconds),
                                         .totalMinutes = EducationProgressCalculator::roundedMinutes(sum.totalSeconds),
                                         .weekSessionCount = sum.weekSessions,
                                         .completedAssignments = completed[i],
                                         .assignmentCount = assignments[i],
                                         .overdueAssignments = overdue[i],
                                         .dueReviewCount = dueReviews[i],
                                         .lastStudiedAt = sum.lastStudiedAt};
        // Without any rating the average is left untouched, which also avoids dividing by zero.
        if (sum.masteryCount > 0)
            progress.averageMastery = double(sum.masterySum) / double(sum.masteryCount);
        if (const EducationStudyPlan *plan = activePlans[i]) {
            // Measures the whole plan, including days still to come. With 12 planned days, 3
            // sessions give 0.25 and 15 are capped to 1.0; a plan without study days gives 0.
            const qint64 scheduled = PlanDays(*plan).count();
            const qint64 done = std::min<qint64>(allPlanSessions.value(plan->id), scheduled);
            progress.planRatio = scheduled > 0 ? double(done) / double(scheduled) : 0.0;
        }
        snapshot.courses.append(progress);

        if (!sum.lastStudiedAt) {
            // A course never studied is mentioned only once it is seven calendar days old.
            if (todayNumber - educationLocalDayNumber(course.createdAt) >= 7) {
                candidates.append({EducationAttentionKind::inactiveCourse, i, &course.title, std::nullopt, 0, 1,
                                   course.createdAt.toLocal()});
            }
            // Must leave here, since the lines below dereference the missing time.
            continue;
        }
        const qint64 idle = todayNumber - educationLocalDayNumber(*sum.lastStudiedAt);
        // A course with an overdue assignment or a due review already has a candidate of its own,
        // so inactivity would only repeat the reminder.
        if (idle >= 7 && overdue[i] == 0 && dueReviews[i] == 0)
            candidates.append(
                {EducationAttentionKind::inactiveCourse, i, &course.title, idle, idle, 1, *sum.lastStudiedAt});
    }
}

void ProgressPass::pickAttention()
{
    // Within one priority the earliest time comes first: the longest overdue item or the nearest
    // exam. Full ties keep the order of collection, agenda before reviews before courses. Sorting
    // has to precede the cut below, or urgent items collected late could be lost.
    std::stable_sort(candidates.begin(), candidates.end(), [](const Candidate &a, const Candidate &b) {
        if (a.priority != b.priority)
            return a.priority > b.priority;
        return a.at.isBefore(b.at);
    });
    for (qsizetype i = 0; i < std::min(candidates.size(), EducationProgressCalculator::maxAttentionItems); ++i)
        snapshot.attention.append(attentionItem(candidates[i], setup));
}

} // namespace

std::optional<double> EducationCourseProgress::assignmentCompletionRatio() const
{
    // No assignments means no ratio, which differs from 0, where some exist and none is done.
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
    // None while no planned day has come up this week; otherwise 3 of 4 gives 0.75.
    if (scheduledPlanSessions <= 0)
        return std::nullopt;
    return std::clamp(double(completedPlanSessions) / double(scheduledPlanSessions), 0.0, 1.0);
}

int EducationProgressCalculator::roundedMinutes(qint64 seconds)
{
    if (seconds <= 0)
        return 0;
    // Rounds half up: 29 seconds give 0, 30 give 1, 89 give 1 and 90 give 2.
    return int((seconds + 30) / 60);
}

DateTime EducationProgressCalculator::weekStart(const DateTime &at)
{
    const DateTime local = at.toLocal();
    // With Monday as 1 and Sunday as 7, the week begins on Saturday: Saturday goes back (6 + 1) %
    // 7 = 0 days, Wednesday 4 and Friday 6.
    return educationDayAfter(local, -((local.weekday() + 1) % DateTime::daysPerWeek));
}

EducationProgressSnapshot EducationProgressCalculator::calculate(const EducationSetup &setup, const DateTime &at)
{
    ProgressPass pass(setup, at);
    pass.readSessions();
    pass.readPlans();
    pass.readAgenda();
    pass.readReviews();
    pass.summariseCourses();
    pass.pickAttention();
    // A member of a local object is not moved implicitly on return, so without std::move the
    // snapshot would be copied.
    return std::move(pass.snapshot);
}

} // namespace vevuvi
