// When agenda items happen, the day's education timeline and the setup's queries.
#include "features/education/domain/education_timeline.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// 2024-03-02 is a Saturday.
const DateTime saturday = DateTime::local(2024, 3, 2);

// The title set here resurfaces in entry titles: the review entry in DayEntries is expected to be
// named after it.
EducationCourse course(const QString &id)
{
    return EducationCourse{.id = id, .title = u"ریاضی"_s, .colorValue = 0xFF112233};
}

// Takes a local time and stores it as UTC, so the tests below also cover the way back to local
// time. The title is simply the id, and the duration stays unset, which lets DayEntries check the
// default lengths.
EducationAgendaItem item(const QString &id, EducationAgendaKind kind, const DateTime &at,
                         EducationAgendaRecurrence recurrence = EducationAgendaRecurrence::none,
                         QList<int> weekdays = {})
{
    return EducationAgendaItem{.id = id,
                               .courseId = u"c1"_s,
                               .kind = kind,
                               .title = id,
                               .scheduledAt = at.toUtc(),
                               .recurrence = recurrence,
                               .weekdays = std::move(weekdays)};
}

// One profile and the single course c1, which item() also points at. Sessions, plans and chapters
// start empty and are filled in by the tests that need them.
EducationSetup setupWith(QList<EducationAgendaItem> agenda)
{
    EducationSetup setup;
    setup.profile = EducationProfile{.id = u"p"_s};
    setup.courses = {course(u"c1"_s)};
    setup.agendaItems = std::move(agenda);
    return setup;
}

TEST(EducationTimelineTest, NextOccurrences)
{
    // Weekdays run from 1 for Monday to 6 for Saturday and 7 for Sunday. The list is given out of
    // calendar order, so the nearest day has to be found by date and not by position.
    const EducationAgendaItem weekly =
        item(u"w"_s, EducationAgendaKind::classSession, DateTime::local(2024, 3, 2, 10, 0),
             EducationAgendaRecurrence::weekly, {6, 1});
    const EducationAgendaItem exam = item(u"e"_s, EducationAgendaKind::exam, DateTime::local(2024, 3, 2, 10, 0));
    EducationAgendaItem openAssignment =
        item(u"a"_s, EducationAgendaKind::assignment, DateTime::local(2024, 3, 1, 17, 0));
    // Differs from the open assignment by its completed time alone. Its case asks from 1 February,
    // a month before it is due, so the missing result can come only from the completion and not
    // from the time having passed.
    EducationAgendaItem doneAssignment = openAssignment;
    doneAssignment.completedAt = DateTime::utc(2024, 3, 1);
    // The scheduled date is also the earliest date of the series. Saturday 2 March fits the
    // weekday but lies before it, so it must not be offered.
    const EducationAgendaItem nextWeek =
        item(u"n"_s, EducationAgendaKind::classSession, DateTime::local(2024, 3, 9, 10, 0),
             EducationAgendaRecurrence::weekly, {6});
    // Neither 0 nor 8 is a weekday, so the list holds nothing usable. 5 March 2024 is a Tuesday,
    // and the series falls back to that day: asked on Wednesday the 6th, it answers Tuesday the
    // 12th at 08:00.
    const EducationAgendaItem noValidDay =
        item(u"v"_s, EducationAgendaKind::classSession, DateTime::local(2024, 3, 5, 8, 0),
             EducationAgendaRecurrence::weekly, {0, 8});
    // An empty expected value means that nothing more is to come, as for a one-off exam that has
    // started or an assignment that is done.
    struct Case {
        const char *name;
        EducationAgendaItem item;
        DateTime from;
        std::optional<DateTime> expected;
    };
    // The lower bound is inclusive: asked at 10:00 sharp, the 10:00 class is still the next one,
    // while at 10:01 it moves on by a whole week. An open assignment is the exception to looking
    // ahead, since it keeps its past due time until it is completed.
    const std::vector<Case> cases = {
        {"Saturday 11:00: Monday", weekly, DateTime::local(2024, 3, 2, 11, 0), DateTime::local(2024, 3, 4, 10, 0)},
        {"Saturday 10:00 itself", weekly, DateTime::local(2024, 3, 2, 10, 0), DateTime::local(2024, 3, 2, 10, 0)},
        {"past today, only weekday today: a week on",
         item(u"s"_s, EducationAgendaKind::classSession, DateTime::local(2024, 3, 2, 10, 0),
              EducationAgendaRecurrence::weekly, {6}),
         DateTime::local(2024, 3, 2, 10, 1), DateTime::local(2024, 3, 9, 10, 0)},
        {"first date next week", nextWeek, DateTime::local(2024, 3, 2, 9, 0), DateTime::local(2024, 3, 9, 10, 0)},
        {"no valid weekday: the date's own", noValidDay, DateTime::local(2024, 3, 6, 9, 0),
         DateTime::local(2024, 3, 12, 8, 0)},
        {"exam a minute ago", exam, DateTime::local(2024, 3, 2, 10, 1), std::nullopt},
        {"exam ahead", exam, DateTime::local(2024, 3, 2, 9, 0), DateTime::local(2024, 3, 2, 10, 0)},
        {"open assignment overdue", openAssignment, DateTime::local(2024, 3, 2, 9, 0),
         DateTime::local(2024, 3, 1, 17, 0)},
        {"completed assignment", doneAssignment, DateTime::local(2024, 2, 1), std::nullopt},
    };
    for (const Case &c : cases) {
        const std::optional<DateTime> next = c.item.nextOccurrenceFrom(c.from);
        // Both sides must agree on having a value before either is read. A mismatch ends the test
        // here, so the comparison below never reads an empty expected value.
        ASSERT_EQ(next.has_value(), c.expected.has_value()) << c.name;
        if (next) {
            // Compared as instants, because the items hold UTC while the expected values are
            // written in local time.
            EXPECT_EQ(next->microsecondsSinceEpoch(), c.expected->microsecondsSinceEpoch())
                << c.name << ": " << next->toString().toStdString();
        }
    }
    // Same weekday, but a week before the first date.
    EXPECT_FALSE(nextWeek.occursOn(saturday));
    // Asked with midnight although the class starts at 10:00: the question is about the day, not
    // the hour.
    EXPECT_TRUE(nextWeek.occursOn(DateTime::local(2024, 3, 16)));
    EXPECT_EQ(noValidDay.effectiveWeekdays(), QList<int>{2});
}

TEST(EducationTimelineTest, AWeeklyClassKeepsItsTimeAcrossAClockChange)
{
    // Tehran left summer time on 2021-09-22.
    const EducationAgendaItem weekly =
        item(u"w"_s, EducationAgendaKind::classSession, DateTime::local(2021, 9, 21, 10, 0),
             EducationAgendaRecurrence::weekly, {2});
    // Asked an hour after Tuesday's class, so the answer is the next Tuesday, beyond the clock
    // change. Adding 7 × 24 hours to the instant would give 09:00 there; the step has to be made
    // in calendar days on local time.
    const std::optional<DateTime> next = weekly.nextOccurrenceFrom(DateTime::local(2021, 9, 21, 11, 0));
    ASSERT_TRUE(next.has_value());
    const DateTime local = next->toLocal();
    EXPECT_EQ(local.day(), 28);
    EXPECT_EQ(local.hour(), 10);
    EXPECT_EQ(local.minute(), 0);
}

TEST(EducationTimelineTest, DayEntries)
{
    // The exam at 07:59 is a minute past at this moment and still belongs in the day's list: the
    // timeline shows the whole day, not only what is ahead.
    const DateTime now = DateTime::local(2024, 3, 3, 8, 0);
    const DateTime today = DateTime::local(2024, 3, 3);
    EducationSetup setup = setupWith({
        item(u"class"_s, EducationAgendaKind::classSession, DateTime::local(2024, 3, 3, 14, 0)),
        item(u"exam"_s, EducationAgendaKind::exam, DateTime::local(2024, 3, 3, 7, 59)),
        item(u"orphan"_s, EducationAgendaKind::exam, DateTime::local(2024, 3, 3, 9, 0)),
    });
    // The setup has no course with this id, so the item is left out of the lists expected below,
    // although its time falls within the day.
    setup.agendaItems[2].courseId = u"gone"_s;
    // Three reviews for three outcomes: one due yesterday and still open, one due this evening,
    // and one due today but already completed, which shows up in no list. The spaces around the
    // topic are there to be trimmed.
    setup.studySessions = {
        EducationStudySession{
            .id = u"late"_s, .courseId = u"c1"_s, .reviewDueAt = DateTime::local(2024, 3, 2, 17, 0).toUtc()},
        EducationStudySession{.id = u"soon"_s,
                              .courseId = u"c1"_s,
                              .topic = u" مشتق "_s,
                              .reviewDueAt = DateTime::local(2024, 3, 3, 18, 0).toUtc()},
        EducationStudySession{.id = u"done"_s,
                              .courseId = u"c1"_s,
                              .reviewDueAt = DateTime::local(2024, 3, 3, 10, 0).toUtc(),
                              .reviewCompletedAt = DateTime::utc(2024, 3, 3)},
    };
    struct Row {
        QString id;
        int startHour;
        int startMinute;
        int minutes;
    };
    // Reduces the entries to what the checks compare, with the start in local time so that hours
    // can be written as on a wall clock.
    const auto rows = [](const QList<EducationTimelineEntry> &entries) {
        QList<Row> list;
        // The difference is start minus end and so negative, in microseconds. Dividing by minus 60
        // million turns it into positive minutes: -1,800,000,000 becomes 30.
        for (const EducationTimelineEntry &e : entries)
            list.append({e.sourceId, e.start.toLocal().hour(), e.start.toLocal().minute(),
                         int(e.start.difference(e.end).count() / -60'000'000)});
        return list;
    };
    struct Case {
        const char *name;
        DateTime day;
        bool carryOver;
        QStringList ids;
    };
    // The order is by start time: 07:59, the carried review at 09:00, 14:00, 18:00. Carrying over
    // works for the current day only: tomorrow stays empty with the flag set, and yesterday shows
    // its own review once. Yesterday is asked for at noon, so the time within the given day does
    // not matter.
    const std::vector<Case> cases = {
        {"today with carry-over", today, true, {u"exam"_s, u"late"_s, u"class"_s, u"soon"_s}},
        {"today without", today, false, {u"exam"_s, u"class"_s, u"soon"_s}},
        {"yesterday", DateTime::local(2024, 3, 2, 12, 0), true, {u"late"_s}},
        {"tomorrow", DateTime::local(2024, 3, 4), true, {}},
    };
    for (const Case &c : cases) {
        QStringList ids;
        for (const Row &row : rows(EducationTimelineBuilder::forDay(c.day, setup, c.carryOver, now)))
            ids << row.id;
        EXPECT_EQ(ids, c.ids) << c.name;
    }
    const QList<Row> todays = rows(EducationTimelineBuilder::forDay(today, setup, true, now));
    // The exam has no duration of its own either; an exam then gets 30 minutes where a class gets
    // 60.
    EXPECT_EQ(todays[0].minutes, 30) << "exam";
    // The review was due at 17:00 yesterday. Carried into today it moves to 09:00, while on its
    // own day it keeps its hour, as checked further down.
    EXPECT_EQ(todays[1].startHour, 9) << "carried review";
    EXPECT_EQ(todays[1].minutes, 10);
    EXPECT_EQ(todays[2].minutes, 60) << "class without duration";
    const QList<Row> yesterdays = rows(EducationTimelineBuilder::forDay(DateTime::local(2024, 3, 2), setup, true, now));
    EXPECT_EQ(yesterdays[0].startHour, 17);

    // Without the carried review the indexes shift: 0 is the exam, 1 the class and 2 the evening
    // review.
    const QList<EducationTimelineEntry> entries = EducationTimelineBuilder::forDay(today, setup, false, now);
    // The id ends in midnight of the day asked for, not in the exam's 07:59, so it stays the same
    // when the time within the day changes.
    EXPECT_EQ(entries[0].id, u"education:agenda:exam:2024-03-03T00:00:00.000"_s);
    EXPECT_EQ(entries[2].subtitle, u"مشتق"_s);
    EXPECT_EQ(entries[2].title, u"مرور ریاضی"_s);

    // With no course left, agenda items and reviews alike have nothing to belong to, and the day
    // comes out empty.
    EducationSetup withoutCourses = setup;
    withoutCourses.courses.clear();
    EXPECT_TRUE(EducationTimelineBuilder::forDay(today, withoutCourses, true, now).isEmpty());
}

TEST(EducationTimelineTest, PlanDaysCountTheirSessionsInOrderAndDoneEntriesGoLast)
{
    EducationSetup setup = setupWith({});
    // Saturday to Saturday + 14 on Saturdays and Mondays: 2, 4, 9, 11, 16 March.
    setup.studyPlans = {EducationStudyPlan{.id = u"p1"_s,
                                           .courseId = u"c1"_s,
                                           .title = u"فصل ۱"_s,
                                           .startsOn = saturday.toUtc(),
                                           .targetDate = DateTime::local(2024, 3, 16).toUtc(),
                                           .minutesPerSession = 30,
                                           .weekdays = {6, 1}}};
    // Both ends count: the start on 2 March and the target date on 16 March are study days.
    EXPECT_EQ(educationPlanDates(setup.studyPlans[0]).size(), 5);
    EducationStudyPlan withTarget = setup.studyPlans[0];
    withTarget.targetAgendaItemId = u"exam"_s;
    // A plan that aims at an agenda item stops before the target date, so 16 March drops out. Only
    // the plan is passed in, so the id being set is enough; no such item has to exist.
    EXPECT_EQ(educationPlanDates(withTarget).size(), 4);

    // Progress is a count, not a match by date: one session with time spent completes the first
    // plan day. The session of zero seconds must not count, or the second plan day, 4 March, would
    // be done as well.
    setup.studySessions = {
        EducationStudySession{.id = u"s1"_s, .courseId = u"c1"_s, .actualSeconds = 600, .studyPlanId = u"p1"_s},
        EducationStudySession{.id = u"s0"_s, .courseId = u"c1"_s, .actualSeconds = 0, .studyPlanId = u"p1"_s},
    };
    setup.agendaItems = {item(u"class"_s, EducationAgendaKind::classSession, DateTime::local(2024, 3, 2, 10, 0))};
    const QList<EducationTimelineEntry> first = EducationTimelineBuilder::forDay(saturday, setup, false, saturday);
    ASSERT_EQ(first.size(), 2);
    // Completion outranks the start time in the order: the open 10:00 class comes before the
    // finished all-day entry.
    EXPECT_EQ(first[0].sourceId, u"class"_s) << "the done plan day goes last";
    EXPECT_TRUE(first[1].isCompleted);
    EXPECT_TRUE(first[1].isAllDay);
    EXPECT_EQ(first[1].title, u"مطالعه ریاضی"_s);
    const QList<EducationTimelineEntry> second =
        EducationTimelineBuilder::forDay(DateTime::local(2024, 3, 4), setup, false, saturday);
    ASSERT_EQ(second.size(), 1);
    EXPECT_FALSE(second[0].isCompleted);
    // The day just checked had one open entry, so the empty list that follows is due to the
    // archiving alone.
    setup.studyPlans[0].archivedAt = DateTime::utc(2024, 3, 1);
    EXPECT_TRUE(EducationTimelineBuilder::forDay(DateTime::local(2024, 3, 4), setup, false, saturday).isEmpty());
}

TEST(EducationTimelineTest, SetupQueries)
{
    EducationSetup setup = setupWith({});
    // The two chapters of c1 add up to 105 percent, and 105 / 2 = 52.5. The chapter of c2 must
    // stay out of it, or its 10 percent would pull the mean down to about 38.
    setup.chapters = {
        EducationChapter{.id = u"a"_s, .courseId = u"c1"_s, .order = 1, .stage = EducationChapterStage::reviewing},
        EducationChapter{.id = u"b"_s, .courseId = u"c1"_s, .order = 0, .stage = EducationChapterStage::studying},
        EducationChapter{.id = u"x"_s, .courseId = u"c2"_s, .order = 0, .manualProgressPercent = 10},
    };
    EXPECT_EQ(setup.chapterProgressForCourse(u"c1"_s), 53) << "52.5 rounds away from zero";
    // A course without chapters gives 0 and no division by a count of zero.
    EXPECT_EQ(setup.chapterProgressForCourse(u"none"_s), 0);
    EXPECT_EQ(setup.chaptersForCourse(u"c1"_s).first().id, u"b"_s);

    // The day sets the target date in April, which is what the plans are ranked by. The time is
    // wrapped in an optional because both branches of the condition need a common type.
    const auto plan = [](const QString &id, int day, bool archived) {
        return EducationStudyPlan{.id = id,
                                  .courseId = u"c1"_s,
                                  .targetDate = DateTime::utc(2024, 4, day),
                                  .archivedAt = archived ? std::optional(DateTime::utc(2024, 1, 1)) : std::nullopt};
    };
    setup.studyPlans = {plan(u"old"_s, 1, true)};
    EXPECT_FALSE(setup.activeStudyPlanForCourse(u"c1"_s));
    // The archived plan has the earliest target of the three, so choosing by date alone would pick
    // it. Among the open ones 10 April comes before 20 April, although it is listed later.
    setup.studyPlans = {plan(u"old"_s, 1, true), plan(u"late"_s, 20, false), plan(u"early"_s, 10, false)};
    EXPECT_EQ(setup.activeStudyPlanForCourse(u"c1"_s)->id, u"early"_s);
    // Archived plans go to the end of the course's list, even with the earliest target date.
    EXPECT_EQ(setup.studyPlansForCourse(u"c1"_s).last().id, u"old"_s);

    // Listed out of order, so the result has to be sorted by due time. r2 is due at exactly the
    // moment asked about and counts as due; the one of 9 March does not.
    setup.studySessions = {
        EducationStudySession{.id = u"r2"_s, .courseId = u"c1"_s, .reviewDueAt = DateTime::utc(2024, 3, 2)},
        EducationStudySession{.id = u"r1"_s, .courseId = u"c1"_s, .reviewDueAt = DateTime::utc(2024, 3, 1)},
        EducationStudySession{.id = u"later"_s, .courseId = u"c1"_s, .reviewDueAt = DateTime::utc(2024, 3, 9)},
    };
    QStringList due;
    for (const EducationStudySession &s : setup.dueReviews(DateTime::utc(2024, 3, 2)))
        due << s.id;
    EXPECT_EQ(due, (QStringList{u"r1"_s, u"r2"_s}));
}

} // namespace
} // namespace vevuvi
