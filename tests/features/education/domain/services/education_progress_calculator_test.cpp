// The week's study, plan adherence, course figures and the attention list of the progress view.
#include "features/education/domain/services/education_progress_calculator.h"

#include "features/education/domain/education_study_plan_scheduler.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// 2024-03-02 is a Saturday; 2024-03-05 a Tuesday.
const DateTime tuesday = DateTime::local(2024, 3, 5, 8, 0);

// The creation date is a required argument because a course that was never studied is judged
// inactive by its age.
EducationCourse course(const QString &id, const DateTime &createdAt, const QString &title = u"ریاضی"_s)
{
    return EducationCourse{.id = id, .title = title, .createdAt = createdAt.toUtc()};
}

// The end equals the start, so the length comes from the seconds alone and a session belongs
// wholly to the day of its start.
EducationStudySession study(const QString &id, const DateTime &at, qint64 seconds, const QString &courseId = u"c1"_s)
{
    return EducationStudySession{
        .id = id, .courseId = courseId, .actualSeconds = seconds, .startedAt = at.toUtc(), .endedAt = at.toUtc()};
}

// The id doubles as the title, and so appears as the second part of the rows that attentionOf()
// builds.
EducationAgendaItem agenda(const QString &id, EducationAgendaKind kind, const DateTime &at,
                           const QString &courseId = u"c1"_s)
{
    return EducationAgendaItem{.id = id, .courseId = courseId, .kind = kind, .title = id, .scheduledAt = at.toUtc()};
}

EducationSetup setupWith(QList<EducationCourse> courses)
{
    EducationSetup setup;
    setup.profile = EducationProfile{.id = u"p"_s};
    setup.courses = std::move(courses);
    return setup;
}

// The last kind leaves the switch and takes the final return, so there is a return on every path
// and no default branch that would silence a warning about a new kind.
QString kindName(EducationAttentionKind kind)
{
    switch (kind) {
    case EducationAttentionKind::overdueAssignment:
        return u"overdue"_s;
    case EducationAttentionKind::dueReview:
        return u"review"_s;
    case EducationAttentionKind::upcomingExam:
        return u"exam"_s;
    case EducationAttentionKind::inactiveCourse:
        break;
    }
    return u"inactive"_s;
}

// Writes each item as kind|title|detail|priority and keeps the order of the list, so comparing two
// string lists checks wording, ranking and length together.
QStringList attentionOf(const EducationProgressSnapshot &snapshot)
{
    QStringList lines;
    for (const EducationAttentionItem &item : snapshot.attention)
        lines.append(u"%1|%2|%3|%4"_s.arg(kindName(item.kind), item.title, item.detail).arg(item.priority));
    return lines;
}

TEST(EducationProgressCalculatorTest, WeekBeginsOnSaturdaysMidnightAndStepsByCalendarDays)
{
    // The first two cases meet at the boundary: Friday 23:59 still belongs to the week of 2 March,
    // and Saturday 00:00 is already its own week's first moment.
    struct Case {
        const char *name;
        DateTime now;
        DateTime weekStart;
    } cases[] = {
        {"friday", DateTime::local(2024, 3, 8, 23, 59), DateTime::local(2024, 3, 2)},
        {"saturday midnight", DateTime::local(2024, 3, 2), DateTime::local(2024, 3, 2)},
        {"saturday evening", DateTime::local(2024, 3, 2, 21, 0), DateTime::local(2024, 3, 2)},
        {"sunday", DateTime::local(2024, 3, 3, 9, 0), DateTime::local(2024, 3, 2)},
        // The clocks go forward in Berlin on Sunday 2024-03-31 and back on 2024-10-27.
        {"spring change", DateTime::local(2024, 4, 2, 12, 0), DateTime::local(2024, 3, 30)},
        {"autumn change", DateTime::local(2024, 11, 1, 12, 0), DateTime::local(2024, 10, 26)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The seven days are made from the current time alone, so an empty setup is enough here.
        const EducationProgressSnapshot snapshot = EducationProgressCalculator::calculate(EducationSetup{}, c.now);
        ASSERT_EQ(snapshot.days.size(), 7);
        for (int i = 0; i < 7; ++i) {
            // The day number may run past the end of the month and is expected to roll over: 30
            // March plus 6 is day 36, which is 5 April.
            const DateTime expected = DateTime::local(c.weekStart.year(), c.weekStart.month(), c.weekStart.day() + i);
            EXPECT_TRUE(snapshot.days[i].day.isAtSameMomentAs(expected))
                << i << " " << qPrintable(snapshot.days[i].day.toString());
            // Adding 24 hours at a time would break this in both change weeks. From midnight on 31
            // March it gives 01:00 on 1 April, and from midnight on 27 October it gives 23:00 on
            // the same day.
            EXPECT_EQ(snapshot.days[i].day.hour(), 0);
        }
        EXPECT_EQ(snapshot.days[0].day.weekday(), DateTime::saturday);
    }
}

TEST(EducationProgressCalculatorTest, MinutesRoundHalvesUpOverTheSumOfARange)
{
    // Thirty seconds are enough for the next minute: 89 gives 1 and 90 gives 2. A negative amount
    // gives 0.
    struct Case {
        qint64 seconds;
        int minutes;
    } cases[] = {{-5, 0}, {0, 0}, {29, 0}, {30, 1}, {89, 1}, {90, 2}, {3600, 60}};
    for (const Case &c : cases)
        EXPECT_EQ(EducationProgressCalculator::roundedMinutes(c.seconds), c.minutes) << c.seconds;

    EducationSetup setup = setupWith({course(u"c1"_s, DateTime::local(2024, 3, 1))});
    // The amounts are chosen so that rounding too early shows. The week's 30 + 30 + 90 = 150
    // seconds make 3 minutes, whereas rounding each session first would give 1 + 1 + 2 = 4.
    setup.studySessions = {
        study(u"a"_s, DateTime::local(2024, 3, 4, 9, 0), 30),
        study(u"b"_s, DateTime::local(2024, 3, 4, 18, 0), 30),
        study(u"c"_s, DateTime::local(2024, 3, 2, 0, 0), 90),
        // The week before, from Saturday 2024-02-24.
        study(u"d"_s, DateTime::local(2024, 3, 1, 23, 59), 89),
        study(u"e"_s, DateTime::local(2024, 2, 24, 0, 0), 60),
        study(u"f"_s, DateTime::local(2024, 2, 23, 23, 0), 600),
    };
    const EducationProgressSnapshot snapshot = EducationProgressCalculator::calculate(setup, tuesday);
    EXPECT_EQ(snapshot.weekMinutes, 3); // 150 s
    EXPECT_EQ(snapshot.weekSessionCount, 3);
    // 89 + 60 = 149 seconds, one short of the half minute that would make it 3. The session on 23
    // February belongs to neither week and appears only in the total.
    EXPECT_EQ(snapshot.previousWeekMinutes, 2); // 149 s
    EXPECT_EQ(snapshot.totalMinutes, 15);       // 899 s
    EXPECT_EQ(snapshot.days[0].minutes, 2);
    // Index 2 is Monday, where two sessions of 30 seconds are added before rounding and so make 1
    // minute, not 2.
    EXPECT_EQ(snapshot.days[2].minutes, 1);
    EXPECT_EQ(snapshot.days[3].minutes, 0);
    ASSERT_EQ(snapshot.courses.size(), 1);
    EXPECT_EQ(snapshot.courses[0].weekMinutes, 3);
    EXPECT_EQ(snapshot.courses[0].totalMinutes, 15);
    // The latest session is neither first nor last in the list, so the time must come from
    // comparing and not from position.
    EXPECT_TRUE(snapshot.courses[0].lastStudiedAt->isAtSameMomentAs(DateTime::local(2024, 3, 4, 18, 0)));
    EXPECT_TRUE(snapshot.hasAnyData());
}

TEST(EducationProgressCalculatorTest, PlanAdherenceCountsThisWeeksDaysUpToToday)
{
    // Monday and Wednesday from the week's Saturday for three weeks; seen Tuesday 08:00.
    const EducationStudyPlan plan{.id = u"p1"_s,
                                  .courseId = u"c1"_s,
                                  .startsOn = DateTime::local(2024, 3, 2).toUtc(),
                                  .targetDate = DateTime::local(2024, 3, 23).toUtc(),
                                  .minutesPerSession = 30,
                                  .weekdays = {1, 3}};
    // Thursday and Friday are still ahead on Tuesday, so this plan has nothing scheduled so far
    // this week.
    EducationStudyPlan laterDays = plan;
    laterDays.weekdays = {4, 5};
    // The plan was archived on 3 March, before the current time but after the week began. It drops
    // out altogether, including the Monday that a live plan would count.
    EducationStudyPlan archived = plan;
    archived.archivedAt = DateTime::utc(2024, 3, 3);
    // Ties a session to the plan, since without the plan id it would not count as planned work.
    // The time serves as the id, which keeps sessions at different times distinct.
    const auto planned = [](const DateTime &at, qint64 seconds = 600) {
        EducationStudySession session = study(at.toString(), at, seconds);
        session.studyPlanId = u"p1"_s;
        return session;
    };
    // This has the plan id, a scheduled day and real time, so the link to an earlier session is
    // the only thing that keeps it from counting.
    EducationStudySession review = planned(DateTime::local(2024, 3, 4, 9, 0));
    review.reviewOfSessionId = u"x"_s;
    // Seen on Tuesday, only Monday is due, so at most one session is scheduled. Two sessions on
    // Monday still complete just one, and a session on Tuesday makes up for a missed Monday
    // although Tuesday is not a day of the plan. One at 09:00 is still ahead at 08:00 and does not
    // count.
    struct Case {
        const char *name;
        EducationStudyPlan plan;
        QList<EducationStudySession> sessions;
        int scheduled;
        int completed;
        std::optional<double> adherence;
    } cases[] = {
        {"two on monday",
         plan,
         {planned(DateTime::local(2024, 3, 4, 9, 0)), planned(DateTime::local(2024, 3, 4, 19, 0))},
         1,
         1,
         1.0},
        {"one on tuesday, none on monday", plan, {planned(DateTime::local(2024, 3, 5, 7, 0))}, 1, 1, 1.0},
        {"none", plan, {}, 1, 0, 0.0},
        {"later today is not yet", plan, {planned(DateTime::local(2024, 3, 5, 9, 0))}, 1, 0, 0.0},
        {"last week does not count", plan, {planned(DateTime::local(2024, 3, 1, 9, 0))}, 1, 0, 0.0},
        {"reviews and empty sessions do not count",
         plan,
         {review, planned(DateTime::local(2024, 3, 4, 9, 0), 0)},
         1,
         0,
         0.0},
        {"days all after today", laterDays, {planned(DateTime::local(2024, 3, 4, 9, 0))}, 0, 0, std::nullopt},
        {"archived", archived, {planned(DateTime::local(2024, 3, 4, 9, 0))}, 0, 0, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EducationSetup setup = setupWith({course(u"c1"_s, DateTime::local(2024, 3, 1))});
        setup.studyPlans = {c.plan};
        setup.studySessions = c.sessions;
        const EducationProgressSnapshot snapshot = EducationProgressCalculator::calculate(setup, tuesday);
        EXPECT_EQ(snapshot.scheduledPlanSessions, c.scheduled);
        EXPECT_EQ(snapshot.completedPlanSessions, c.completed);
        // Nothing scheduled gives an empty value, while nothing done out of one scheduled gives
        // 0.0. Callers must keep the two apart.
        EXPECT_EQ(snapshot.planAdherence(), c.adherence);
    }
}

TEST(EducationProgressCalculatorTest, CourseFiguresComeFromItsOwnRecords)
{
    EducationSetup setup =
        setupWith({course(u"c1"_s, DateTime::local(2024, 3, 1)), course(u"c2"_s, DateTime::local(2024, 3, 1))});
    // This session is rated but has no plan id, so it adds to time and mastery and not to the
    // plan's progress.
    EducationStudySession rated = study(u"s1"_s, DateTime::local(2024, 3, 4, 9, 0), 1200);
    rated.mastery = 4;
    EducationStudySession ratedLow = study(u"s2"_s, DateTime::local(2024, 2, 20, 9, 0), 600);
    ratedLow.mastery = 1;
    // This one lies before the current week but counts for the plan, because the course's plan
    // ratio covers the whole plan and not just the week.
    ratedLow.studyPlanId = u"p1"_s;
    setup.studySessions = {rated, ratedLow, study(u"s3"_s, DateTime::local(2024, 3, 4, 10, 0), 60, u"c2"_s)};
    EducationAgendaItem done = agenda(u"done"_s, EducationAgendaKind::assignment, DateTime::local(2024, 3, 1, 9, 0));
    done.completedAt = DateTime::utc(2024, 3, 1);
    // Three assignments and one exam: the exam must stay out of the assignment count. Only "late"
    // is overdue, since "done" is also past its time but completed, and "open" is due later.
    setup.agendaItems = {done, agenda(u"late"_s, EducationAgendaKind::assignment, DateTime::local(2024, 3, 4, 9, 0)),
                         agenda(u"open"_s, EducationAgendaKind::assignment, DateTime::local(2024, 3, 9, 9, 0)),
                         agenda(u"exam"_s, EducationAgendaKind::exam, DateTime::local(2024, 3, 20, 9, 0))};
    // Four Tuesdays from 2024-02-20: one of four done.
    setup.studyPlans = {EducationStudyPlan{.id = u"p1"_s,
                                           .courseId = u"c1"_s,
                                           .startsOn = DateTime::local(2024, 2, 20).toUtc(),
                                           .targetDate = DateTime::local(2024, 3, 12).toUtc(),
                                           .weekdays = {2}}};
    const EducationProgressSnapshot snapshot = EducationProgressCalculator::calculate(setup, tuesday);
    ASSERT_EQ(snapshot.courses.size(), 2);
    const EducationCourseProgress &first = snapshot.courses[0];
    EXPECT_EQ(first.courseId, u"c1"_s);
    EXPECT_EQ(first.weekMinutes, 20);
    // 1200 + 600 = 1800 seconds over all time, of which only the 1200 of 4 March fall in this
    // week.
    EXPECT_EQ(first.totalMinutes, 30);
    EXPECT_EQ(first.weekSessionCount, 1);
    EXPECT_EQ(first.assignmentCount, 3);
    EXPECT_EQ(first.completedAssignments, 1);
    EXPECT_EQ(first.overdueAssignments, 1);
    // The mean of 4 and 1 takes in both sessions, so ratings from before this week count as well.
    EXPECT_EQ(first.averageMastery, 2.5);
    EXPECT_EQ(first.planRatio, 0.25);
    EXPECT_DOUBLE_EQ(*first.assignmentCompletionRatio(), 1.0 / 3.0);
    const EducationCourseProgress &second = snapshot.courses[1];
    EXPECT_EQ(second.totalMinutes, 1);
    EXPECT_EQ(second.assignmentCount, 0);
    // Without assignments, ratings or a plan these are empty and not zero, so a course with
    // nothing to measure does not look like one with no progress.
    EXPECT_FALSE(second.assignmentCompletionRatio());
    EXPECT_FALSE(second.averageMastery);
    EXPECT_FALSE(second.planRatio);
    // One minute of study is enough to count as data, even with every ratio empty.
    EXPECT_TRUE(second.hasAnyData());
}

// The calculator's count of study days is held against the scheduler's own list. If one of them
// changes how it treats boundaries, weekdays or the target day, the ratios stop matching.
TEST(EducationProgressCalculatorTest, PlanRatioCountsTheSchedulersDays)
{
    // The cases vary what could make two counts differ: times of day at both ends, weekdays that
    // repeat or lie outside 1 to 7, long plans, clock changes and an empty week. No case states a
    // number of days; the two sides only have to agree.
    struct Case {
        const char *name;
        DateTime startsOn;
        DateTime targetDate;
        QList<int> weekdays;
        bool hasTargetItem;
    } cases[] = {
        {"three weeks", DateTime::local(2024, 2, 20), DateTime::local(2024, 3, 12), {2}, false},
        {"the target item's day is not a study day",
         DateTime::local(2024, 2, 20),
         DateTime::local(2024, 3, 12),
         {2},
         true},
        {"repeated and invalid weekdays",
         DateTime::local(2024, 2, 1, 23, 30),
         DateTime::local(2024, 4, 30, 1, 0),
         {0, 3, 3, 8, 6, 7},
         false},
        {"longer than the days examined", DateTime::local(2023, 1, 1), DateTime::local(2024, 12, 31), {1, 5}, false},
        {"across the clock changes", DateTime::local(2024, 3, 1), DateTime::local(2024, 11, 1), {7}, false},
        {"no weekdays", DateTime::local(2024, 2, 1), DateTime::local(2024, 4, 1), {}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The expected count comes from the scheduler with the same UTC dates and weekdays the
        // plan below receives.
        const qsizetype scheduled = EducationStudyPlanScheduler::scheduledDates(
                                        c.startsOn.toUtc(), c.targetDate.toUtc(), c.weekdays, c.hasTargetItem)
                                        .size();
        EducationSetup setup = setupWith({course(u"c1"_s, DateTime::local(2023, 1, 1))});
        EducationStudyPlan plan{.id = u"p1"_s,
                                .courseId = u"c1"_s,
                                .startsOn = c.startsOn.toUtc(),
                                .targetDate = c.targetDate.toUtc(),
                                .weekdays = c.weekdays};
        // The link to an agenda item has to match the flag passed to the scheduler above,
        // otherwise the two sides would treat the target day differently.
        if (c.hasTargetItem)
            plan.targetAgendaItemId = u"exam"_s;
        setup.studyPlans = {plan};
        // Exactly one session is done in each case, which makes the expected ratio 1 over the
        // number of scheduled days. It counts even where 20 February, a Tuesday, is not among the
        // plan's weekdays.
        EducationStudySession done = study(u"s"_s, DateTime::local(2024, 2, 20, 9, 0), 600);
        done.studyPlanId = u"p1"_s;
        setup.studySessions = {done};
        const EducationProgressSnapshot snapshot = EducationProgressCalculator::calculate(setup, tuesday);
        // A plan with no study days still has a ratio, and it is 0.0. Only a course without a plan
        // leaves it empty, so this holds for every case and guards the dereference below.
        ASSERT_TRUE(snapshot.courses[0].planRatio);
        EXPECT_DOUBLE_EQ(*snapshot.courses[0].planRatio, scheduled > 0 ? 1.0 / double(scheduled) : 0.0) << scheduled;
    }
}

TEST(EducationProgressCalculatorTest, AttentionListsWhatNeedsDoingByPriorityThenTime)
{
    // Two days before the usual current time, which is too recent for the course to be listed as
    // inactive. Cases about other kinds use it to keep that row out.
    const DateTime created = DateTime::local(2024, 3, 3);
    // The study time and the due time are separate because both matter: one feeds the time since
    // the last study, the other how late the review is. The topic becomes the title of the row.
    const auto reviewDue = [](const DateTime &studied, const DateTime &due, const QString &topic) {
        EducationStudySession session = study(topic, studied, 600);
        session.topic = topic;
        session.reviewDueAt = due.toUtc();
        return session;
    };
    // Overdue assignments rank 4, reviews 4 when two or more days late in these cases and 3 when
    // one day late, exams 3 and inactive courses 1. The earlier time goes first within a rank, so
    // the review due on 4 March precedes the exam on the 7th.
    struct Case {
        const char *name;
        // Days are counted by the calendar, not in blocks of 24 hours. An assignment due at 23:00
        // is a day late by 08:00, and an exam three hours ahead but past midnight is one day away,
        // while one twenty hours ahead on the same date is today.
        DateTime now;
        // An item whose course is not in this list yields no row. Inactivity needs more than a few
        // days: a course created five days ago is passed over, one created eight days ago is
        // listed.
        QList<EducationCourse> courses;
        QList<EducationAgendaItem> agenda;
        // Recent study keeps an exam off the list: 70 hours ago is recent enough, 80 is not. A
        // course that already has a due review gets no inactive row on top, even after ten days
        // without study.
        QList<EducationStudySession> sessions;
        // The list holds three rows at most. Of the five candidates in the last case, the three
        // assignments fill it from the oldest due date on, 28 February, 1 March and 2 March, and
        // both exams fall off.
        QStringList expected;
    } cases[] = {
        {"assignment due yesterday 23:00",
         tuesday,
         {course(u"c1"_s, created)},
         {agenda(u"تمرین"_s, EducationAgendaKind::assignment, DateTime::local(2024, 3, 4, 23, 0))},
         {},
         {u"overdue|تمرین|ریاضی • ۱ روز از موعد گذشته|4"_s}},
        {"assignment due today 07:00",
         tuesday,
         {course(u"c1"_s, created)},
         {agenda(u"تمرین"_s, EducationAgendaKind::assignment, DateTime::local(2024, 3, 5, 7, 0))},
         {},
         {u"overdue|تمرین|ریاضی • موعد امروز گذشته|4"_s}},
        {"done or not yet due",
         tuesday,
         {course(u"c1"_s, created)},
         {agenda(u"later"_s, EducationAgendaKind::assignment, DateTime::local(2024, 3, 5, 9, 0))},
         {},
         {}},
        {"exam in six days, studied 80 hours ago",
         tuesday,
         {course(u"c1"_s, created)},
         {agenda(u"میان‌ترم"_s, EducationAgendaKind::exam, DateTime::local(2024, 3, 11, 10, 0))},
         {study(u"s"_s, tuesday - std::chrono::hours(80), 600)},
         {u"exam|میان‌ترم|ریاضی • ۶ روز تا امتحان و چند روز بدون مطالعه|3"_s}},
        {"exam in six days, studied 70 hours ago",
         tuesday,
         {course(u"c1"_s, created)},
         {agenda(u"میان‌ترم"_s, EducationAgendaKind::exam, DateTime::local(2024, 3, 11, 10, 0))},
         {study(u"s"_s, tuesday - std::chrono::hours(70), 600)},
         {}},
        {"exam eight days ahead",
         tuesday,
         {course(u"c1"_s, created)},
         {agenda(u"پایان‌ترم"_s, EducationAgendaKind::exam, DateTime::local(2024, 3, 13, 8, 0))},
         {},
         {}},
        {"exam in twenty hours, later today",
         DateTime::local(2024, 3, 5, 2, 0),
         {course(u"c1"_s, created)},
         {agenda(u"میان‌ترم"_s, EducationAgendaKind::exam, DateTime::local(2024, 3, 5, 22, 0))},
         {},
         {u"exam|میان‌ترم|ریاضی • امتحان امروز است و مطالعه تازه‌ای ثبت نشده|3"_s}},
        {"exam tomorrow early is a calendar day away",
         DateTime::local(2024, 3, 5, 22, 0),
         {course(u"c1"_s, created)},
         {agenda(u"میان‌ترم"_s, EducationAgendaKind::exam, DateTime::local(2024, 3, 6, 1, 0))},
         {},
         {u"exam|میان‌ترم|ریاضی • ۱ روز تا امتحان و چند روز بدون مطالعه|3"_s}},
        {"review due two days ago before an exam, one due yesterday by time",
         tuesday,
         {course(u"c1"_s, created)},
         {agenda(u"میان‌ترم"_s, EducationAgendaKind::exam, DateTime::local(2024, 3, 7, 10, 0))},
         {reviewDue(DateTime::local(2024, 3, 1, 9, 0), DateTime::local(2024, 3, 4, 9, 0), u"مشتق"_s),
          reviewDue(DateTime::local(2024, 3, 1, 8, 0), DateTime::local(2024, 3, 3, 9, 0), u"حد"_s)},
         {u"review|حد|ریاضی • مرور ۲ روز عقب افتاده|4"_s, u"review|مشتق|ریاضی • مرور ۱ روز عقب افتاده|3"_s,
          u"exam|میان‌ترم|ریاضی • ۲ روز تا امتحان و چند روز بدون مطالعه|3"_s}},
        {"course created five days ago without study",
         tuesday,
         {course(u"c1"_s, DateTime::local(2024, 2, 29, 9, 0))},
         {},
         {},
         {}},
        {"course created eight days ago without study, after the rest",
         tuesday,
         {course(u"c1"_s, DateTime::local(2024, 2, 26, 9, 0), u"فیزیک"_s), course(u"c2"_s, created)},
         {agenda(u"تمرین"_s, EducationAgendaKind::assignment, DateTime::local(2024, 3, 5, 7, 0), u"c2"_s)},
         {},
         {u"overdue|تمرین|ریاضی • موعد امروز گذشته|4"_s,
          u"inactive|فیزیک|هنوز جلسه مطالعه‌ای برای این درس ثبت نشده|1"_s}},
        {"course last studied ten days ago",
         tuesday,
         {course(u"c1"_s, DateTime::local(2024, 1, 1))},
         {},
         {study(u"s"_s, DateTime::local(2024, 2, 24, 23, 0), 600)},
         {u"inactive|ریاضی|۱۰ روز است مطالعه‌ای برای این درس ثبت نشده|1"_s}},
        {"course last studied ten days ago with a due review",
         tuesday,
         {course(u"c1"_s, DateTime::local(2024, 1, 1))},
         {},
         {reviewDue(DateTime::local(2024, 2, 24, 23, 0), DateTime::local(2024, 2, 25, 9, 0), u"انتگرال"_s)},
         {u"review|انتگرال|ریاضی • مرور ۹ روز عقب افتاده|4"_s}},
        {"items of unknown courses",
         tuesday,
         {},
         {agenda(u"تمرین"_s, EducationAgendaKind::assignment, DateTime::local(2024, 3, 4, 9, 0))},
         {reviewDue(DateTime::local(2024, 3, 1, 9, 0), DateTime::local(2024, 3, 4, 9, 0), u"مشتق"_s)},
         {}},
        {"five candidates keep the first three",
         tuesday,
         {course(u"c1"_s, created)},
         {agenda(u"a1"_s, EducationAgendaKind::assignment, DateTime::local(2024, 3, 1, 9, 0)),
          agenda(u"a2"_s, EducationAgendaKind::assignment, DateTime::local(2024, 3, 2, 9, 0)),
          agenda(u"a3"_s, EducationAgendaKind::assignment, DateTime::local(2024, 2, 28, 9, 0)),
          agenda(u"e1"_s, EducationAgendaKind::exam, DateTime::local(2024, 3, 6, 9, 0)),
          agenda(u"e2"_s, EducationAgendaKind::exam, DateTime::local(2024, 3, 7, 9, 0))},
         {},
         {u"overdue|a3|ریاضی • ۶ روز از موعد گذشته|4"_s, u"overdue|a1|ریاضی • ۴ روز از موعد گذشته|4"_s,
          u"overdue|a2|ریاضی • ۳ روز از موعد گذشته|4"_s}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EducationSetup setup = setupWith(c.courses);
        setup.agendaItems = c.agenda;
        setup.studySessions = c.sessions;
        // The whole list is compared, so an extra row or a changed order fails just as a missing
        // row does.
        EXPECT_EQ(attentionOf(EducationProgressCalculator::calculate(setup, c.now)), c.expected);
    }
}

// With no courses, sessions or plans the counts are zero and the lists empty, but the seven days
// are still there because they depend only on the date. A view can therefore draw the week without
// checking for data first.
TEST(EducationProgressCalculatorTest, AnEmptySetupHasNoData)
{
    const EducationProgressSnapshot snapshot = EducationProgressCalculator::calculate(EducationSetup{}, tuesday);
    EXPECT_EQ(snapshot.weekMinutes, 0);
    EXPECT_EQ(snapshot.previousWeekMinutes, 0);
    EXPECT_EQ(snapshot.totalMinutes, 0);
    EXPECT_EQ(snapshot.weekSessionCount, 0);
    ASSERT_EQ(snapshot.days.size(), 7);
    for (const EducationDailyStudyMetric &day : snapshot.days)
        EXPECT_EQ(day.minutes, 0);
    EXPECT_TRUE(snapshot.courses.isEmpty());
    EXPECT_TRUE(snapshot.attention.isEmpty());
    // Nothing was scheduled, so adherence is empty and not 0.0.
    EXPECT_FALSE(snapshot.planAdherence());
    EXPECT_FALSE(snapshot.hasAnyData());
}

} // namespace
} // namespace vevuvi
