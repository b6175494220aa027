// The home's pure rules: which step is next, the timeline's entries, the week and the texts.
#include "features/education/ui/education_home_logic.h"

#include "features/education/domain/education_task_link.h"
#include "support/persian_text.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

using namespace education_home;

// Calls the education_home functions directly with built data and a fixed now. The builders fill
// in the fields a test does not care about, and at() places times relative to kNow, a Sunday at
// 10:00 local, which the builders store as UTC. Tables then check the bands that rank tasks and
// agenda items, the step resolveNextStep picks among rivals, the timeline's rows, the course lines
// and the Persian sentences. Moving kNow would upset the cases that depend on its hour or weekday.
const DateTime kNow = DateTime::local(2025, 6, 15, 10, 0);

// The day of the month is passed on without a carry, so at(20, 0) asks for June 35 and at(-30, 9)
// for June -15. Callers rely on DateTime::local to roll these over to July 5 and May 16.
DateTime at(int days, int hour, int minute = 0, int second = 0)
{
    return DateTime::local(kNow.year(), kNow.month(), kNow.day() + days, hour, minute, second);
}

// By default a task is planned, of medium priority and tied to course c1 through its tags. Tests
// pass other tags to loosen or break that tie.
Task taskOf(const QString &id, std::optional<DateTime> due, TaskPriority priority = TaskPriority::medium,
            QStringList tags = {u"source:education"_s, u"education:course:c1"_s},
            TaskStatus status = TaskStatus::planned, std::optional<DateTime> scheduled = std::nullopt)
{
    TaskFields f;
    f.id = id;
    f.title = u"کار "_s + id;
    f.priority = priority;
    f.status = status;
    // Converts a due time to UTC when there is one; an undated task stays undated instead of
    // getting a default date.
    f.dueAt = due ? std::optional<DateTime>(due->toUtc()) : std::nullopt;
    f.scheduledAt = scheduled ? std::optional<DateTime>(scheduled->toUtc()) : std::nullopt;
    f.tags = tags;
    f.createdAt = at(-3, 9).toUtc();
    f.updatedAt = f.createdAt;
    return Task(f);
}

EducationCourse course(const QString &id)
{
    return EducationCourse{
        .id = id, .title = u"درس "_s + id, .createdAt = at(-30, 9).toUtc(), .updatedAt = at(-30, 9).toUtc()};
}

// The weekday list decides the recurrence: empty gives a single occurrence at when, anything else
// a weekly item. Weekdays count from 1 for Monday, so {1, 3} means Monday and Wednesday.
EducationAgendaItem item(const QString &id, EducationAgendaKind kind, DateTime when, QList<int> weekdays = {})
{
    return EducationAgendaItem{.id = id,
                               .courseId = u"c1"_s,
                               .kind = kind,
                               .title = u"مورد "_s + id,
                               .scheduledAt = when.toUtc(),
                               .recurrence = weekdays.isEmpty() ? EducationAgendaRecurrence::none
                                                                : EducationAgendaRecurrence::weekly,
                               .weekdays = weekdays,
                               .createdAt = at(-30, 9).toUtc(),
                               .updatedAt = at(-30, 9).toUtc()};
}

// A completed session from five days ago whose reviewDueAt makes it a candidate for a review step.
// Its 1200 actual seconds are 20 minutes, although its start and end lie an hour apart.
EducationStudySession review(const QString &id, DateTime due)
{
    return EducationStudySession{.id = id,
                                 .courseId = u"c1"_s,
                                 .actualSeconds = 1200,
                                 .startedAt = at(-5, 8).toUtc(),
                                 .endedAt = at(-5, 9).toUtc(),
                                 .completed = true,
                                 .reviewDueAt = due.toUtc()};
}

// Comes with a profile and course c1 even when called without arguments, so it differs from a
// default EducationSetup, which stands for a learner with nothing entered.
EducationSetup setupWith(QList<EducationAgendaItem> items = {}, QList<EducationStudySession> sessions = {})
{
    EducationSetup setup;
    setup.profile = EducationProfile{.id = u"p"_s};
    setup.courses = {course(u"c1"_s)};
    setup.agendaItems = std::move(items);
    setup.studySessions = std::move(sessions);
    return setup;
}

// A smaller band is more pressing.
struct BandCase {
    const char *name;
    std::optional<DateTime> due;
    TaskPriority priority;
    int band;
};

// Priority matters more the less the date does. The same moment four days ahead gives band 3 at
// high priority and 5 at medium, and an undated task sits in 7 at low or high but moves up to 5
// when critical.
TEST(EducationTaskBandTest, BandsFollowTheDueTimeAndPriority)
{
    const BandCase cases[] = {
        {"undated low", std::nullopt, TaskPriority::low, 7},
        {"undated high", std::nullopt, TaskPriority::high, 7},
        {"undated critical", std::nullopt, TaskPriority::critical, 5},
        {"due earlier today", at(0, 8), TaskPriority::medium, 0},
        {"due later today", at(0, 18), TaskPriority::medium, 1},
        {"due tomorrow morning", at(1, 9), TaskPriority::low, 2},
        {"high in four days", at(4, 10), TaskPriority::high, 3},
        {"medium in four days", at(4, 10), TaskPriority::medium, 5},
    };
    for (const BandCase &c : cases) {
        const Task task = taskOf(u"t"_s, c.due, c.priority);
        // The task's times are UTC while kNow is local, so case names such as "tomorrow" speak of
        // the local day.
        EXPECT_EQ(taskPriorityBand(task, taskDecisionAt(task), kNow), c.band) << c.name;
    }
}

// For a class the nearer one is not the more pressing: later today gives 3, tomorrow gives 2. The
// ladder test below counts on the same order, so the two must change together.
TEST(EducationAgendaBandTest, BandsFollowTheKindAndOccurrence)
{
    struct Case {
        const char *name;
        EducationAgendaKind kind;
        DateTime occurrence;
        int band;
    };
    const Case cases[] = {
        {"overdue assignment", EducationAgendaKind::assignment, at(-1, 23), 0},
        {"exam later today", EducationAgendaKind::exam, at(0, 16), 1},
        {"class later today", EducationAgendaKind::classSession, at(0, 16), 3},
        {"class tomorrow", EducationAgendaKind::classSession, at(1, 8), 2},
        {"exam in six days", EducationAgendaKind::exam, at(6, 9), 3},
        {"assignment in three days", EducationAgendaKind::assignment, at(3, 12), 4},
        {"exam in ten days", EducationAgendaKind::exam, at(10, 9), 5},
    };
    // The occurrence is passed apart from the item because a weekly item has many. These items
    // happen once, so it equals their scheduled time.
    for (const Case &c : cases)
        EXPECT_EQ(agendaPriorityBand(item(u"a"_s, c.kind, c.occurrence), c.occurrence, kNow), c.band) << c.name;
}

TEST(EducationNextStepTest, TheLadderPicksTheMostPressingStep)
{
    struct Case {
        const char *name;
        EducationSetup setup;
        QString key;
    };
    EducationSetup plan = setupWith({item(u"hw"_s, EducationAgendaKind::assignment, at(3, 12))});
    // With all seven weekdays listed and now between the start and the target date, the plan is
    // due on kNow's day whatever weekday that is.
    plan.studyPlans = {EducationStudyPlan{.id = u"plan"_s,
                                          .courseId = u"c1"_s,
                                          .title = u"برنامه"_s,
                                          .startsOn = at(-7, 0).toUtc(),
                                          .targetDate = at(20, 0).toUtc(),
                                          .minutesPerSession = 30,
                                          .weekdays = {1, 2, 3, 4, 5, 6, 7}}};
    // Each case sets two candidates against each other, and the expected key shows which one wins.
    // In the first, an exam six hours ahead beats a review that is already an hour late.
    const Case cases[] = {
        {"an exam later today over a review due an hour ago",
         setupWith({item(u"exam"_s, EducationAgendaKind::exam, at(0, 16))}, {review(u"r"_s, at(0, 9))}),
         u"agenda:exam"_s},
        {"a review due now over a class later today",
         setupWith({item(u"class"_s, EducationAgendaKind::classSession, at(0, 16))}, {review(u"r"_s, kNow)}),
         u"review:r"_s},
        {"a class tomorrow within 48 hours over one later today",
         setupWith({item(u"today"_s, EducationAgendaKind::classSession, at(0, 16)),
                    item(u"tomorrow"_s, EducationAgendaKind::classSession, at(1, 8))}),
         u"agenda:tomorrow"_s},
        {"a due plan over an assignment three days away", plan, u"plan:plan"_s},
    };
    for (const Case &c : cases) {
        // The empty snapshot keeps tasks out, so only agenda items, reviews and plans compete
        // here.
        const std::optional<EducationNextStep> step = resolveNextStep(c.setup, kNow, {}, std::nullopt);
        ASSERT_TRUE(step.has_value()) << c.name;
        EXPECT_EQ(step->stableKey(), c.key) << c.name;
    }
}

TEST(EducationNextStepTest, NothingLinkedGivesNoStep_AndTasksOfTheSameTimeGoByPriority)
{
    // Without a course, an item or a session there is nothing to suggest, and the result is empty
    // instead of a placeholder step.
    EducationSetup empty;
    EXPECT_FALSE(resolveNextStep(empty, kNow, {}, std::nullopt).has_value());

    const EducationSetup setup = setupWith();
    // The untagged task is critical and due first, at 11:00, so it would be the next step if the
    // snapshot let it in. The source tag alone does not say which course it belongs to.
    const EducationTaskSnapshot snapshot = EducationTaskSnapshot::fromTasks(
        setup,
        {taskOf(u"low"_s, at(0, 18), TaskPriority::low), taskOf(u"critical"_s, at(0, 18), TaskPriority::critical),
         taskOf(u"untagged"_s, at(0, 11), TaskPriority::critical, {u"source:education"_s})});
    EXPECT_EQ(snapshot.tasks.size(), 2) << "a task without a course tag is left out";
    const std::optional<EducationNextStep> step = resolveNextStep(setup, kNow, snapshot, std::nullopt);
    ASSERT_TRUE(step.has_value());
    EXPECT_EQ(step->stableKey(), u"task:critical"_s);
    // The course's own list goes by priority too. The low task was passed in first, so input order
    // would put the wrong one in front.
    EXPECT_EQ(snapshot.openForCourse(u"c1"_s).front().id(), u"critical"_s);
}

TEST(EducationNextStepTest, AGuidanceKeyWithoutAChapterEndsInADash)
{
    EducationNextStep step;
    step.kind = EducationNextStepKind::guidance;
    // The key is made of the step's kind, the guidance kind, the course and the chapter. The dash
    // holds the missing chapter's place, so the key still has four parts.
    step.suggestion = EducationGuidanceSuggestion{.kind = EducationGuidanceKind::continueCourse, .courseId = u"c1"_s};
    EXPECT_EQ(step.stableKey(), u"guidance:continueCourse:c1:-"_s);
}

TEST(EducationTasksTest, ACompletedCopyReplacesTheActiveOneAtItsPlace_AndACourseTagAloneCounts)
{
    const Task a = taskOf(u"a"_s, std::nullopt);
    // Has the course tag but not the source tag, and must still count.
    const Task b = taskOf(u"b"_s, std::nullopt, TaskPriority::low, {u"education:course:c1"_s});
    const Task other = taskOf(u"x"_s, std::nullopt, TaskPriority::low, {u"home"_s});
    const Task doneA = taskOf(u"a"_s, std::nullopt, TaskPriority::medium,
                              {u"source:education"_s, u"education:course:c1"_s}, TaskStatus::completed);
    // The first list holds the active tasks, the second the completed ones. Task a is in both: its
    // completed copy wins but stays at index 0, and x drops out, which leaves two.
    const QList<Task> tasks = educationTasksOf({a, b, other}, {doneA});
    ASSERT_EQ(tasks.size(), 2);
    EXPECT_EQ(tasks[0].id(), u"a"_s);
    EXPECT_EQ(tasks[0].status(), TaskStatus::completed);
    EXPECT_EQ(tasks[1].id(), u"b"_s);
}

TEST(EducationTimelineTest, EntriesStandInTheirScope)
{
    // At 23:30 a task set for 00:10 is only 40 minutes away but already on the next calendar day,
    // so the today scope leaves it out and the week scope takes it.
    const DateTime lateEvening = at(0, 23, 30);
    const EducationSetup setup = setupWith();
    const Task afterMidnight =
        taskOf(u"t"_s, std::nullopt, TaskPriority::medium, {u"source:education"_s, u"education:course:c1"_s},
               TaskStatus::planned, at(1, 0, 10));
    EXPECT_TRUE(timelineEntries(setup, lateEvening, {afterMidnight}, TimelineScope::today).isEmpty());
    EXPECT_EQ(timelineEntries(setup, lateEvening, {afterMidnight}, TimelineScope::week).size(), 1);

    // An agenda item and a task at the same minute: the item first; a class at 08:30:45 stands at 08:30.
    const EducationSetup classes = setupWith({item(u"class"_s, EducationAgendaKind::classSession, at(0, 8, 30, 45))});
    const Task sameMinute =
        taskOf(u"t"_s, std::nullopt, TaskPriority::medium, {u"source:education"_s, u"education:course:c1"_s},
               TaskStatus::planned, at(0, 8, 30));
    const QList<TimelineEntry> entries = timelineEntries(classes, kNow, {sameMinute}, TimelineScope::today);
    ASSERT_EQ(entries.size(), 2);
    // With its 45 seconds kept, the class would sort after the 08:30 task. Cut to the minute the
    // two tie, and the tie goes to the agenda item.
    EXPECT_TRUE(entries[0].item.has_value());
    EXPECT_TRUE(entries[0].time.isAtSameMomentAs(at(0, 8, 30)));
    EXPECT_TRUE(entries[1].task.has_value());

    // Eleven entries give ten rows.
    QList<Task> many;
    for (int i = 0; i < 11; ++i) {
        // The tasks run from 11:00 to 11:10, all later today, so only the row limit can drop one.
        many.append(taskOf(u"m"_s + QString::number(i), std::nullopt, TaskPriority::medium,
                           {u"source:education"_s, u"education:course:c1"_s}, TaskStatus::planned, at(0, 11, i)));
    }
    EXPECT_EQ(timelineEntries(setup, kNow, many, TimelineScope::today).size(), 10);
    // Exactly ten entries must all stay, which shows that the limit first cuts at the eleventh.
    many.removeLast();
    EXPECT_EQ(timelineEntries(setup, kNow, many, TimelineScope::today).size(), 10);
}

TEST(EducationTimelineTest, AWeeklyClassIsListedOnEachOfItsDays)
{
    // 2025-06-15 is a Sunday: Monday and Wednesday fall within the week.
    const EducationSetup setup = setupWith({item(u"class"_s, EducationAgendaKind::classSession, at(-14, 9), {1, 3})});
    // The series began two weeks ago, outside the week shown, so both rows must come from its
    // weekdays: 1 gives June 16 and 3 gives June 18.
    const QList<TimelineEntry> entries = timelineEntries(setup, kNow, {}, TimelineScope::week);
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0].time.weekday(), 1);
    EXPECT_EQ(entries[1].time.weekday(), 3);
}

TEST(EducationHomeTextsTest, DurationsRead)
{
    // Seconds are cut, not rounded, so 59 s reads as zero minutes. Full hours drop the minutes
    // part, so 60 minutes reads as one hour and nothing more.
    const std::pair<Duration, QString> cases[] = {
        {59s, u"۰ دقیقه"_s},
        {0s, u"۰ دقیقه"_s},
        {59min, u"۵۹ دقیقه"_s},
        {60min, u"۱ ساعت"_s},
        {125min, u"۲ ساعت و ۵ دقیقه"_s},
        {135min, u"۲ ساعت و ۱۵ دقیقه"_s},
    };
    for (const auto &[duration, text] : cases)
        EXPECT_EQ(formatDuration(duration), text) << text.toStdString();
}

TEST(EducationCourseRailTest, TheNextActivityAndTheWeeksMinutes)
{
    EducationSetup setup = setupWith({item(u"class"_s, EducationAgendaKind::classSession, at(2, 9))});
    const Task tomorrow = taskOf(u"t"_s, at(1, 9));
    const EducationTaskSnapshot snapshot = EducationTaskSnapshot::fromTasks(setup, {tomorrow});
    // The word before the bullet names the kind of the nearest activity. The task is due tomorrow
    // and the class is a day later, so the line starts with the task.
    EXPECT_TRUE(courseActivityLine(setup, snapshot, u"c1"_s, kNow).startsWith(u"کار • "_s));
    // At 20:00 today the class now comes before tomorrow's 09:00 task and takes over the line.
    setup.agendaItems = {item(u"class"_s, EducationAgendaKind::classSession, at(0, 20))};
    EXPECT_TRUE(courseActivityLine(setup, snapshot, u"c1"_s, kNow).startsWith(u"کلاس • "_s));
    setup.agendaItems = {item(u"class"_s, EducationAgendaKind::classSession, at(1, 9))};
    EXPECT_TRUE(courseActivityLine(setup, snapshot, u"c1"_s, kNow).startsWith(u"کار • "_s))
        << "a task and a class at the same minute show the task";

    // 59 seconds are no whole minute; two sessions of 90 seconds are two, not three.
    const auto study = [](const QString &id, qint64 seconds, DateTime started) {
        // Start and end are the same moment, so the minutes counted below can only come from
        // actualSeconds.
        return EducationStudySession{.id = id,
                                     .courseId = u"c1"_s,
                                     .actualSeconds = seconds,
                                     .startedAt = started.toUtc(),
                                     .endedAt = started.toUtc()};
    };
    EducationSetup quiet = setupWith({}, {study(u"s"_s, 59, at(-1, 9))});
    EXPECT_PERSIAN_EQ(courseActivityLine(quiet, {}, u"c1"_s, kNow), u"فعلاً برنامه نزدیکی نداری"_s);
    // Each session is cut to whole minutes before the sum: 90 s gives 1, and 1 + 1 = 2, where the
    // 180 s taken together would give 3.
    quiet.studySessions = {study(u"a"_s, 90, at(-1, 9)), study(u"b"_s, 90, at(0, 8)),
                           study(u"old"_s, 6000, at(-6, 0).subtract(1min))};
    // The week is the seven local days that end today, so it opens at June 9, 00:00. The old
    // session starts one minute earlier, and its 100 minutes would be plain to see in the total.
    EXPECT_EQ(courseWeekMinutes(quiet, u"c1"_s, kNow), 2);
    const StudyWeekSnapshot week = StudyWeekSnapshot::fromSetup(quiet, kNow);
    EXPECT_EQ(week.sessionCount, 2) << "a session before the week's first midnight is not counted";
    ASSERT_EQ(week.days.size(), 7);
    // Days run from oldest to newest, so the last entry is today at midnight.
    EXPECT_TRUE(week.days.back().date.isAtSameMomentAs(at(0, 0)));
}

TEST(EducationWeeklyCardTest, TheSummarySentenceNamesTheScoreChangeOrTheQuestions)
{
    EducationSetup setup = setupWith();
    const auto summaryWith = [](double current, double previous) {
        EducationWeeklySummary summary;
        summary.testDuration = 20min;
        summary.activeDays = 1;
        // With 100 questions in both weeks the net correct count equals the percentage, so 51
        // against 50 is a rise of exactly one point.
        summary.tests.questions = 100;
        summary.tests.netCorrect = current;
        summary.previousTests.questions = 100;
        summary.previousTests.netCorrect = previous;
        return summary;
    };
    EXPECT_PERSIAN_EQ(weeklySummarySentence(summaryWith(51, 50), setup),
                      u"درصد آزمونی نسبت به هفته قبل ۱٫۰ واحد بیشتر بوده."_s);
    EXPECT_PERSIAN_EQ(weeklySummarySentence(summaryWith(49, 50), setup),
                      u"درصد آزمونی نسبت به هفته قبل ۱٫۰ واحد کمتر بوده."_s);
    // A change of exactly 1 point is named, up or down. 0.95 falls short of that, so the sentence
    // gives the number of questions instead.
    EXPECT_PERSIAN_EQ(weeklySummarySentence(summaryWith(50.95, 50), setup), u"۱۰۰ تست در این هفته ثبت شده."_s);
    EXPECT_PERSIAN_EQ(weeklySummarySentence(EducationWeeklySummary{}, setup),
                      u"این هفته هنوز سبک بوده؛ هر وقت آماده بودی یک ثبت کوتاه هم برای ساختن تصویر روندت کافیه."_s);
}

TEST(EducationHeroTest, TheProfileLineLeavesOutBlankParts)
{
    EducationProfile profile{.id = u"p"_s, .track = EducationTrack::entranceExam};
    EXPECT_EQ(profileLine(profile), u"آزمون / کنکور"_s);
    // A field of spaces counts as blank, so it must not leave a bullet with nothing after it.
    profile.studyField = u"   "_s;
    EXPECT_EQ(profileLine(profile), u"آزمون / کنکور"_s);
    // The study field is still blank here, so the stage follows the track directly, with a single
    // bullet between them.
    profile.stage = u"پایه دوازدهم"_s;
    EXPECT_EQ(profileLine(profile), u"آزمون / کنکور • پایه دوازدهم"_s);
}

} // namespace
} // namespace vevuvi
