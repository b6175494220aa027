// The next study step the home suggests and the summary of the last seven days.
#include "features/education/domain/services/education_guidance.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

// Noon leaves room on both sides: the offsets of a few hours used below stay on the same calendar
// day.
const DateTime now = DateTime::local(2024, 3, 20, 12, 0);

// All chapters share one creation time, so it cannot be what ranks one above another. Without a
// manual percent a chapter's progress rests on its stage.
EducationChapter chapter(const QString &id, qint64 order, EducationChapterStage stage,
                         std::optional<int> manual = std::nullopt, const QString &courseId = u"c1"_s)
{
    return EducationChapter{.id = id,
                            .courseId = courseId,
                            .title = id,
                            .order = order,
                            .stage = stage,
                            .manualProgressPercent = manual,
                            .createdAt = DateTime::utc(2024, 1, 1)};
}

// The instant and the amount of time are independent, as start and end coincide. The ten-minute
// default suits cases where only the date or the chapter matters.
EducationStudySession study(const QString &id, const DateTime &at, qint64 seconds = 600,
                            const QString &courseId = u"c1"_s, std::optional<QString> chapterId = std::nullopt)
{
    return EducationStudySession{.id = id,
                                 .courseId = courseId,
                                 .chapterId = std::move(chapterId),
                                 .actualSeconds = seconds,
                                 .startedAt = at.toUtc(),
                                 .endedAt = at.toUtc()};
}

// The chapter is optional because a test may cover a whole course. Without seconds the test still
// brings questions and a score, but adds no time.
EducationTestSession test(const QString &id, const DateTime &at, int questions, int correct, int wrong,
                          const QString &courseId = u"c1"_s, std::optional<QString> chapterId = std::nullopt,
                          std::optional<qint64> seconds = std::nullopt)
{
    return EducationTestSession{.id = id,
                                .courseId = courseId,
                                .chapterId = std::move(chapterId),
                                .totalQuestions = questions,
                                .correct = correct,
                                .wrong = wrong,
                                .durationSeconds = seconds,
                                .startedAt = at.toUtc(),
                                .endedAt = at.toUtc()};
}

// Both courses always exist, with c1 listed first. Cases that expect c2 therefore show that list
// position did not decide.
EducationSetup setupWith(QList<EducationChapter> chapters, QList<EducationStudySession> sessions,
                         QList<EducationTestSession> tests)
{
    EducationSetup setup;
    setup.profile = EducationProfile{.id = u"p"_s};
    setup.courses = {EducationCourse{.id = u"c1"_s, .title = u"ریاضی"_s},
                     EducationCourse{.id = u"c2"_s, .title = u"فیزیک"_s}};
    setup.chapters = std::move(chapters);
    setup.studySessions = std::move(sessions);
    setup.testSessions = std::move(tests);
    return setup;
}

// Flattens a suggestion into one line of kind, action, course and chapter, such as "practise test
// c1 k", so a single comparison checks all four. A dash stands for no chapter and "none" for no
// suggestion.
QString describe(const std::optional<EducationGuidanceSuggestion> &suggestion)
{
    if (!suggestion)
        return u"none"_s;
    QString kind;
    // There is no default branch, so compilers that warn about unhandled enumerators will point
    // here when a kind is added.
    switch (suggestion->kind) {
    case EducationGuidanceKind::continueChapter:
        kind = u"continue"_s;
        break;
    case EducationGuidanceKind::practiceChapter:
        kind = u"practise"_s;
        break;
    case EducationGuidanceKind::continueCourse:
        kind = u"course"_s;
        break;
    }
    // Passing all four strings in one arg() call fills the places in a single pass, so a percent
    // sign inside an id would not be taken for another place.
    return u"%1 %2 %3 %4"_s.arg(kind, suggestion->action == EducationGuidanceAction::test ? u"test"_s : u"study"_s,
                                suggestion->courseId, suggestion->chapterId.value_or(u"-"_s));
}

TEST(EducationGuidanceTest, NextSuggestion)
{
    using Stage = EducationChapterStage;
    const DateTime lastMonth = now - std::chrono::days(30);
    const DateTime yesterday = now - 24h;
    // The cases pin an order of choice. A chapter with enough answers and a net score below 60 is
    // practised first, the weakest leading even if its test is older: 4 of 10 last month beats 11
    // of 20 yesterday. Then comes the chapter in progress with the latest activity, with progress
    // breaking ties. A whole course comes last, and only if none of its chapters is in progress.
    struct Case {
        const char *name;
        QList<EducationChapter> chapters;
        QList<EducationStudySession> sessions;
        // The age limit for a course counts calendar days. A test at 23:00 on 28 February is 21
        // days before 20 March and still counts; one at 23:00 on 27 February is 22 days back and
        // does not, although only 21 days and 13 hours have passed.
        QList<EducationTestSession> tests;
        QString expected;
    } cases[] = {
        {"nothing in progress nor recent",
         {chapter(u"k"_s, 0, Stage::notStarted)},
         {study(u"s"_s, now - std::chrono::days(30))},
         {},
         u"none"_s},
        {"eight questions all wrong are too few to judge",
         {chapter(u"k"_s, 0, Stage::studying)},
         {},
         {test(u"t"_s, yesterday, 8, 0, 8, u"c1"_s, u"k"_s)},
         u"continue study c1 k"_s},
        {"ten questions with a net score of 50",
         {chapter(u"k"_s, 0, Stage::studying)},
         {},
         {test(u"t"_s, yesterday, 10, 5, 5, u"c1"_s, u"k"_s)},
         u"practise test c1 k"_s},
        {"a net score of 60 is enough",
         {chapter(u"k"_s, 0, Stage::studying)},
         {},
         {test(u"t"_s, yesterday, 10, 6, 4, u"c1"_s, u"k"_s)},
         u"continue study c1 k"_s},
        {"manual 100, manual 0 and mastered are not in progress",
         {chapter(u"a"_s, 0, Stage::studying, 100), chapter(u"b"_s, 1, Stage::reviewing, 0),
          chapter(u"c"_s, 2, Stage::mastered)},
         {},
         {},
         u"none"_s},
        {"a manual percent puts a chapter not started in progress",
         {chapter(u"a"_s, 0, Stage::notStarted, 10)},
         {},
         {},
         u"continue study c1 a"_s},
        {"the weaker chapter to practise wins however old",
         {chapter(u"a"_s, 0, Stage::studying), chapter(u"b"_s, 1, Stage::studying)},
         {},
         {test(u"t1"_s, lastMonth, 10, 4, 6, u"c1"_s, u"a"_s), test(u"t2"_s, yesterday, 20, 11, 9, u"c1"_s, u"b"_s)},
         u"practise test c1 a"_s},
        {"equal activity: more progress wins",
         {chapter(u"a"_s, 0, Stage::studying), chapter(u"b"_s, 1, Stage::reviewing)},
         {study(u"s1"_s, yesterday, 600, u"c1"_s, u"a"_s), study(u"s2"_s, yesterday, 600, u"c1"_s, u"b"_s)},
         {},
         u"continue study c1 b"_s},
        {"a chapter never studied loses to one studied last month",
         {chapter(u"a"_s, 0, Stage::reviewing), chapter(u"b"_s, 1, Stage::studying)},
         {study(u"s"_s, lastMonth, 600, u"c1"_s, u"b"_s)},
         {},
         u"continue study c1 b"_s},
        {"a chapter beats a course",
         {chapter(u"b"_s, 0, Stage::studying, std::nullopt, u"c2"_s)},
         {study(u"s"_s, yesterday, 600, u"c1"_s)},
         {},
         u"continue study c2 b"_s},
        {"a course with a chapter in progress is never suggested whole",
         {chapter(u"a"_s, 0, Stage::studying)},
         {study(u"s"_s, yesterday)},
         {},
         u"continue study c1 a"_s},
        {"a last test 21 days ago",
         {},
         {},
         {test(u"t"_s, DateTime::local(2024, 2, 28, 23, 0), 5, 5, 0)},
         u"course study c1 -"_s},
        {"a last test 22 days ago", {}, {}, {test(u"t"_s, DateTime::local(2024, 2, 27, 23, 0), 5, 5, 0)}, u"none"_s},
        {"the more recent course",
         {},
         {study(u"s1"_s, lastMonth + std::chrono::days(15)), study(u"s2"_s, yesterday, 60, u"c2"_s)},
         {},
         u"course study c2 -"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case builds its own setup, so nothing carries over from one to the next.
        EXPECT_EQ(describe(EducationGuidance::nextSuggestion(now, setupWith(c.chapters, c.sessions, c.tests))),
                  c.expected);
    }

    // The chapter was studied last month and tested yesterday. The newer of the two must be
    // reported, so tests count as activity just as study does.
    const std::optional<EducationGuidanceSuggestion> practise = EducationGuidance::nextSuggestion(
        now, setupWith({chapter(u"k"_s, 0, Stage::studying)}, {study(u"s"_s, lastMonth, 60, u"c1"_s, u"k"_s)},
                       {test(u"t"_s, yesterday, 10, 5, 5, u"c1"_s, u"k"_s)}));
    // The suggestion has to be checked before its time is read, since both are optional and are
    // dereferenced below.
    ASSERT_TRUE(practise && practise->lastActivityAt);
    EXPECT_TRUE(practise->lastActivityAt->isAtSameMomentAs(yesterday));
}

TEST(EducationGuidanceTest, TheWeekAtSaturdayJustAfterMidnightCoversSixDaysAndFiveMinutes)
{
    // At 00:05 the current day has barely begun, which separates a window of calendar days from
    // one of 7 × 24 hours. The window opens at midnight on 3 March, so the session at 23:59 the
    // evening before is left out.
    const DateTime saturday = DateTime::local(2024, 3, 9, 0, 5);
    const EducationSetup setup =
        setupWith({},
                  {study(u"now"_s, DateTime::local(2024, 3, 9, 0, 1), 240),
                   study(u"later"_s, DateTime::local(2024, 3, 9, 20, 0), 7),
                   study(u"first"_s, DateTime::local(2024, 3, 3, 0, 0), 60),
                   study(u"before"_s, DateTime::local(2024, 3, 2, 23, 59), 1000)},
                  {test(u"t"_s, DateTime::local(2024, 3, 3, 10, 0), 10, 8, 2, u"c2"_s, std::nullopt, 120),
                   test(u"p"_s, DateTime::local(2024, 2, 25, 10, 0), 10, 6, 4),
                   test(u"old"_s, DateTime::local(2024, 2, 24, 23, 0), 10, 0, 10)});
    const EducationWeeklySummary summary = EducationGuidance::weeklySummary(saturday, setup);
    // 240 + 7 + 60 = 307: the session at 20:00 counts although it lies ahead of the current time.
    EXPECT_EQ(summary.studyDuration, 307s);
    EXPECT_EQ(summary.testDuration, 120s);
    EXPECT_EQ(summary.academicDuration(), 427s);
    // Activity falls on 3 and 9 March only. The study session and the test on the 3rd share a day
    // and count once.
    EXPECT_EQ(summary.activeDays, 2);
    EXPECT_EQ(summary.tests.questions, 10);
    // The week before opens on 25 February, so the test late on the 24th is out. If it counted
    // there would be 20 questions here.
    EXPECT_EQ(summary.previousTests.questions, 10);
    // 8 of 10 against 6 of 10 gives 80 - 60 = 20 points.
    EXPECT_EQ(summary.scoreChangePoints(), 20.0);
    EXPECT_EQ(summary.focusCourseId, u"c1"_s);
    // The focus goes to c1 with 307 seconds against 120 for c2, and the duration is that course's
    // own and not the 427 of the whole week.
    EXPECT_EQ(summary.focusCourseDuration, 307s);
    EXPECT_TRUE(summary.hasAnyActivity());
}

TEST(EducationGuidanceTest, FocusCourse)
{
    const DateTime day = now - 2h;
    // The ranking is by study plus test time, then by questions, then by which course was met
    // first, with study sessions walked before tests. In the second case both reach 3600 seconds,
    // c2 as 3000 + 600, and its 8 questions beat 5. In the tied cases c2 comes first in the
    // records though c1 comes first in the course list.
    struct Case {
        const char *name;
        QList<EducationStudySession> sessions;
        QList<EducationTestSession> tests;
        // The focus is empty only when the week holds no records. Untimed tests are enough to
        // choose a course, which then has a duration of zero.
        std::optional<QString> focus;
        Duration duration;
    } cases[] = {
        {"nothing this week", {}, {}, std::nullopt, 0s},
        {"equal time, more questions",
         {study(u"a"_s, day, 3600, u"c1"_s), study(u"b"_s, day, 3000, u"c2"_s)},
         {test(u"t"_s, day, 5, 5, 0, u"c1"_s), test(u"u"_s, day, 8, 5, 0, u"c2"_s, std::nullopt, 600)},
         u"c2"_s,
         3600s},
        {"equal time and questions: the first met",
         {study(u"a"_s, day, 3600, u"c2"_s), study(u"b"_s, day, 3600, u"c1"_s)},
         {},
         u"c2"_s,
         3600s},
        {"studies are met before tests",
         {study(u"a"_s, day, 60, u"c2"_s)},
         {test(u"t"_s, day, 0, 0, 0, u"c1"_s, std::nullopt, 60)},
         u"c2"_s,
         60s},
        {"only tests without duration",
         {},
         {test(u"t"_s, day, 10, 5, 0, u"c2"_s), test(u"u"_s, day, 10, 5, 0, u"c1"_s)},
         u"c2"_s,
         0s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const EducationWeeklySummary summary =
            EducationGuidance::weeklySummary(now, setupWith({}, c.sessions, c.tests));
        EXPECT_EQ(summary.focusCourseId, c.focus);
        EXPECT_EQ(summary.focusCourseDuration, c.duration);
    }
    // With no records at all the summary must report no activity, and the course list alone must
    // not count as any.
    EXPECT_FALSE(EducationGuidance::weeklySummary(now, setupWith({}, {}, {})).hasAnyActivity());
}

} // namespace
} // namespace vevuvi
