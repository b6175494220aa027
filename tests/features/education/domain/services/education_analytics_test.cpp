// A course's study and test time over a period against the one before, its bars, trend and
// chapter rows, and the figures of a single test.
#include "features/education/domain/services/education_analytics.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

// Start and end are the same instant, so the timestamp alone decides which day a session falls on
// and actualSeconds alone decides how much time it adds. A test can put 100000 seconds at one
// midnight without spilling into the next day.
EducationStudySession study(const QString &id, const DateTime &at, qint64 seconds, const QString &courseId = u"c1"_s,
                            std::optional<QString> chapterId = std::nullopt)
{
    return EducationStudySession{.id = id,
                                 .courseId = courseId,
                                 .chapterId = std::move(chapterId),
                                 .actualSeconds = seconds,
                                 .startedAt = at.toUtc(),
                                 .endedAt = at.toUtc()};
}

// Blank answers are worked out from the rest so that the three counts add up to the total: 10
// questions with 6 right and 2 wrong leave 2 unanswered. Leaving out seconds means no time was
// recorded, which is not the same as a recorded zero.
EducationTestSession test(const QString &id, const DateTime &at, int questions, int correct, int wrong,
                          std::optional<qint64> seconds = std::nullopt, std::optional<QString> chapterId = std::nullopt)
{
    return EducationTestSession{.id = id,
                                .courseId = u"c1"_s,
                                .chapterId = std::move(chapterId),
                                .totalQuestions = questions,
                                .correct = correct,
                                .wrong = wrong,
                                .unanswered = questions - correct - wrong,
                                .durationSeconds = seconds,
                                .startedAt = at.toUtc(),
                                .endedAt = at.toUtc()};
}

// Both courses are present in the setup, so sessions of c2 belong to a known course and are left
// out of c1's figures by their course id. Chapters stay empty unless a test fills them in
// afterwards.
EducationSetup setupWith(QList<EducationStudySession> sessions, QList<EducationTestSession> tests = {})
{
    EducationSetup setup;
    setup.profile = EducationProfile{.id = u"p"_s};
    setup.courses = {EducationCourse{.id = u"c1"_s, .title = u"ریاضی"_s},
                     EducationCourse{.id = u"c2"_s, .title = u"فیزیک"_s}};
    setup.studySessions = std::move(sessions);
    setup.testSessions = std::move(tests);
    return setup;
}

// Turns a duration into a plain count so it can be compared with the integer amounts given to
// study(). The cast drops any fraction of a second.
qint64 seconds(Duration duration)
{
    return std::chrono::duration_cast<std::chrono::seconds>(duration).count();
}

TEST(EducationAnalyticsTest, TheWeekRunsFromSixDaysAgoToTheStartOfTomorrow)
{
    const DateTime now = DateTime::local(2024, 3, 10, 23, 50);
    // Apart from the other course's 7, each amount is a different power of ten, so a sum shows
    // exactly which sessions were counted. The week holds 1 + 10 = 11 and the week before 100 +
    // 1000 = 1100; a stray 7, 10000 or 100000 would show up in the digits.
    const EducationSetup setup = setupWith({
        study(u"today late"_s, DateTime::local(2024, 3, 10, 23, 59), 1),
        study(u"first day"_s, DateTime::local(2024, 3, 4, 0, 0), 10),
        study(u"before it"_s, DateTime::local(2024, 3, 3, 23, 59), 100),
        study(u"previous first"_s, DateTime::local(2024, 2, 26, 0, 0), 1000),
        study(u"too old"_s, DateTime::local(2024, 2, 25, 23, 59), 10000),
        study(u"tomorrow"_s, DateTime::local(2024, 3, 11, 0, 0), 100000),
        study(u"other course"_s, DateTime::local(2024, 3, 9, 9, 0), 7, u"c2"_s),
    });
    const EducationCourseAnalyticsSnapshot snapshot =
        EducationAnalytics::course(u"c1"_s, EducationAnalyticsRange::week, setup, now);
    EXPECT_EQ(seconds(snapshot.studyDuration), 11);
    EXPECT_EQ(seconds(snapshot.previousStudyDuration), 1100);
    // This has to stop the test on failure, because first() and last() below need a list that is
    // not empty.
    ASSERT_EQ(snapshot.buckets.size(), 7);
    EXPECT_EQ(snapshot.buckets.first().studySeconds, 10);
    // The 23:59 session is later than now (23:50) and still lands in today's bar, because the
    // window closes at the next midnight and not at the current time.
    EXPECT_EQ(snapshot.buckets.last().studySeconds, 1);
    EXPECT_TRUE(snapshot.hasAnyActivity());
}

TEST(EducationAnalyticsTest, BarsAreCalendarDaysWideAndTheLastIsCut)
{
    // Bars times width must cover the range: 7 × 1 = 7 and 10 × 3 = 30. Ninety days do not divide
    // by seven, so the quarter has 12 bars of 7 days and a last one of 6.
    struct Case {
        EducationAnalyticsRange range;
        QString label;
        qsizetype bars;
        int width;
        int lastWidth;
    } cases[] = {
        {EducationAnalyticsRange::week, u"۷ روز"_s, 7, 1, 1},
        {EducationAnalyticsRange::month, u"۳۰ روز"_s, 10, 3, 3},
        {EducationAnalyticsRange::quarter, u"۹۰ روز"_s, 13, 7, 6},
    };
    // The windows cross Berlin's clock changes of 2024-03-31 and 2024-10-27.
    for (const DateTime &now : {DateTime::local(2024, 4, 10, 12, 0), DateTime::local(2024, 11, 20, 12, 0)}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(c.label.toStdString());
            const EducationCourseAnalyticsSnapshot snapshot =
                EducationAnalytics::course(u"c1"_s, c.range, setupWith({}), now);
            EXPECT_EQ(educationAnalyticsRangeLabel(c.range), c.label);
            ASSERT_EQ(snapshot.buckets.size(), c.bars);
            // The span comes from the same range description the production code offers, so the
            // expected first day follows from it and is not a second hard-coded number.
            const int days = educationAnalyticsRangeSpan(c.range).days;
            // Today counts as one of the days, hence the + 1. The day number may drop below 1 and
            // is expected to roll back into earlier months: for 10 April and 30 days it is 10 + 1
            // - 30 = -19, which is 12 March.
            EXPECT_TRUE(snapshot.buckets.first().start.isAtSameMomentAs(
                DateTime::local(now.year(), now.month(), now.day() + 1 - days)));
            for (qsizetype i = 0; i < c.bars; ++i) {
                const DateTime &start = snapshot.buckets[i].start;
                // A bar ends where the next begins, and the last ends at tomorrow's midnight.
                // Checking each width against that end also proves that the bars leave no gap and
                // do not overlap.
                const DateTime end = i + 1 < c.bars ? snapshot.buckets[i + 1].start
                                                    : DateTime::local(now.year(), now.month(), now.day() + 1);
                // Stepping by fixed blocks of 24 hours would fail here after a clock change, since
                // the start would drift to 23:00 or 01:00.
                EXPECT_EQ(start.hour(), 0);
                EXPECT_TRUE(
                    DateTime::local(start.year(), start.month(), start.day() + (i + 1 < c.bars ? c.width : c.lastWidth))
                        .isAtSameMomentAs(end))
                    << i;
                EXPECT_EQ(snapshot.buckets[i].totalAcademicDuration(), 0s);
            }
            // An empty setup still gives the full row of bars, all at zero, so activity cannot be
            // judged from the number of buckets.
            EXPECT_FALSE(snapshot.hasAnyActivity());
        }
    }
}

TEST(EducationAnalyticsTest, TestFigures)
{
    // Accuracy looks only at answered questions, 6 / 8 = 75, while the score is over all ten. With
    // negative marking three wrong answers cancel one right one, so the score is (6 - 2/3) / 10,
    // about 53.33.
    EducationTestSession penalised = test(u"t"_s, DateTime::local(2024, 3, 1), 10, 6, 2);
    penalised.negativeMarkingEnabled = true;
    // One right less nine wrong over three is -2 of 10, so the score is -20. It is not held at
    // zero, while accuracy ignores the penalty and stays at 1 / 10.
    EducationTestSession belowZero = test(u"t"_s, DateTime::local(2024, 3, 1), 10, 1, 9);
    belowZero.negativeMarkingEnabled = true;
    struct Case {
        const char *name;
        EducationTestSession test;
        double accuracy;
        double score;
    } cases[] = {
        {"six right, two wrong, two blank", test(u"t"_s, DateTime::local(2024, 3, 1), 10, 6, 2), 75.0, 60.0},
        {"with a penalty of three", penalised, 75.0, (6.0 - 2.0 / 3.0) * 10.0},
        {"the penalty takes it below zero", belowZero, 10.0, -20.0},
        {"nothing answered", test(u"t"_s, DateTime::local(2024, 3, 1), 10, 0, 0), 0.0, 0.0},
        {"no questions", test(u"t"_s, DateTime::local(2024, 3, 1), 0, 0, 0), 0.0, 0.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The last two cases have a zero divisor, no answers or no questions, and must give 0 and
        // not NaN.
        EXPECT_DOUBLE_EQ(EducationTestScores::accuracyPercent(c.test), c.accuracy);
        EXPECT_DOUBLE_EQ(EducationTestScores::scorePercent(c.test), c.score);
    }
    // The table computes its expected value with the same kind of formula; this checks the result
    // against a written-out number.
    EXPECT_NEAR(EducationTestScores::scorePercent(penalised), 53.33, 0.01);
}

TEST(EducationAnalyticsTest, OnlyTestsWithATimeAreTimed)
{
    const DateTime now = DateTime::local(2024, 3, 10, 12, 0);
    // The three tests cover no time, a time of zero and a real time. They are passed oldest first
    // and the trend is expected in that order too, although the next test passes its list newest
    // first.
    const EducationCourseAnalyticsSnapshot snapshot = EducationAnalytics::course(
        u"c1"_s, EducationAnalyticsRange::week,
        setupWith({}, {test(u"none"_s, now - 3h, 10, 5, 5), test(u"zero"_s, now - 2h, 4, 4, 0, 0),
                       test(u"timed"_s, now - 1h, 20, 10, 0, 600)}),
        now);
    EXPECT_EQ(seconds(snapshot.testDuration), 600);
    // Question and answer totals take in all three tests, 10 + 4 + 20 = 34, whether or not they
    // were timed.
    EXPECT_EQ(snapshot.tests.questions, 34);
    EXPECT_EQ(snapshot.tests.correct, 19);
    EXPECT_EQ(snapshot.tests.wrong, 5);
    EXPECT_EQ(snapshot.tests.timedSeconds, 600);
    // Only the 20 questions of the 600-second test count here. The 4 questions of the zero-second
    // test are left out, as they would pull the average time per question down.
    EXPECT_EQ(snapshot.tests.timedQuestions, 20);
    ASSERT_EQ(snapshot.trend.size(), 3);
    EXPECT_FALSE(snapshot.trend[0].secondsPerQuestion);
    // A recorded zero gives a present value of 0.0, whereas the missing time above gives an empty
    // optional. The timed test gives 600 / 20 = 30.
    EXPECT_EQ(snapshot.trend[1].secondsPerQuestion, 0.0);
    EXPECT_EQ(snapshot.trend[2].secondsPerQuestion, 30.0);
    EXPECT_DOUBLE_EQ(snapshot.trend[2].scorePercent, 50.0);
}

TEST(EducationAnalyticsTest, TheTrendKeepsTheTwelveNewestOldestFirst)
{
    const DateTime now = DateTime::local(2024, 3, 10, 20, 0);
    QList<EducationTestSession> tests;
    // Newest first as loaded; test i has i of 100 right.
    for (int i = 14; i >= 0; --i)
        tests.append(test(QString::number(i), now - std::chrono::hours(15 - i), 100, i, 0));
    // Test i lies 15 - i hours back, so all fifteen fall on today between 05:00 and 19:00 and the
    // period cannot be what drops any. The score equals i, which makes each point identify its
    // test: 0, 1 and 2 are cut and the trend runs from 3 to 14.
    const EducationCourseAnalyticsSnapshot snapshot =
        EducationAnalytics::course(u"c1"_s, EducationAnalyticsRange::week, setupWith({}, tests), now);
    ASSERT_EQ(snapshot.trend.size(), 12);
    for (int i = 0; i < 12; ++i)
        EXPECT_DOUBLE_EQ(snapshot.trend[i].scorePercent, double(i + 3));
}

TEST(EducationAnalyticsTest, ChangesAgainstThePreviousPeriod)
{
    // Growth from zero has no percentage and gives an empty result, but zero against zero counts
    // as no change. Otherwise it is the difference over the previous value: (20 - 16) / 16 = 25
    // percent.
    struct Case {
        qint64 current;
        qint64 previous;
        std::optional<double> change;
    } cases[] = {{20, 16, 25.0}, {12, 16, -25.0}, {5, 0, std::nullopt}, {0, 0, 0.0}, {0, 4, -100.0}};
    for (const Case &c : cases)
        EXPECT_EQ(educationChangePercent(c.current, c.previous), c.change) << c.current << " " << c.previous;

    const DateTime now = DateTime::local(2024, 3, 10, 12, 0);
    // Ten days back is 29 February, inside the previous week of 26 February to 3 March.
    const DateTime before = now - std::chrono::days(10);
    const EducationCourseAnalyticsSnapshot snapshot =
        EducationAnalytics::course(u"c1"_s, EducationAnalyticsRange::week,
                                   setupWith({study(u"s"_s, now, 1500), study(u"p"_s, before, 1200)},
                                             {test(u"a"_s, now, 20, 15, 0, 300), test(u"b"_s, before, 16, 8, 0, 400)}),
                                   now);
    EXPECT_EQ(snapshot.questionCountChangePercent(), 25.0);
    // This is a difference in points, not a percentage of the old score: 15 of 20 is 75, 8 of 16
    // is 50, so 25.
    EXPECT_EQ(snapshot.scoreChangePoints(), 25.0);
    // Study and test time are added before comparing: 1500 + 300 = 1800 against 1200 + 400 = 1600.
    EXPECT_EQ(snapshot.academicDurationChangePercent(), 12.5);

    const EducationCourseAnalyticsSnapshot firstWeek = EducationAnalytics::course(
        u"c1"_s, EducationAnalyticsRange::week, setupWith({}, {test(u"a"_s, now, 20, 15, 0)}), now);
    // With no tests in the week before there is nothing to compare with, so both changes are empty
    // and not a rise from zero.
    EXPECT_FALSE(firstWeek.scoreChangePoints());
    EXPECT_FALSE(firstWeek.questionCountChangePercent());
}

TEST(EducationAnalyticsTest, ChapterRowsByTimeInThePeriodThenOrder)
{
    const DateTime now = DateTime::local(2024, 3, 10, 12, 0);
    const auto chapter = [](const QString &id, qint64 order, const QString &courseId = u"c1"_s) {
        return EducationChapter{.id = id, .courseId = courseId, .title = id, .order = order};
    };
    // The first two chapters tie at 600 seconds, one with 300 of study plus 300 of testing, the
    // other with 600 of study, so their order field decides. The quiet chapter's 5000 seconds lie
    // outside the week, which puts it last.
    EducationSetup setup =
        setupWith({study(u"1"_s, now, 600, u"c1"_s, u"second"_s), study(u"2"_s, now, 300, u"c1"_s, u"first"_s),
                   study(u"3"_s, now - std::chrono::days(30), 5000, u"c1"_s, u"quiet"_s),
                   study(u"4"_s, now, 9000, u"c2"_s, u"elsewhere"_s)},
                  {test(u"t"_s, now, 10, 5, 0, 300, u"first"_s)});
    setup.chapters = {chapter(u"first"_s, 0), chapter(u"second"_s, 1), chapter(u"quiet"_s, 2),
                      chapter(u"elsewhere"_s, 0, u"c2"_s)};
    const EducationCourseAnalyticsSnapshot snapshot =
        EducationAnalytics::course(u"c1"_s, EducationAnalyticsRange::week, setup, now);
    ASSERT_EQ(snapshot.chapters.size(), 3);
    EXPECT_EQ(snapshot.chapters[0].chapter.id, u"first"_s);
    EXPECT_EQ(snapshot.chapters[0].periodAcademicDuration(), 600s);
    EXPECT_EQ(snapshot.chapters[0].periodTests.questions, 10);
    EXPECT_EQ(snapshot.chapters[1].chapter.id, u"second"_s);
    EXPECT_EQ(snapshot.chapters[2].chapter.id, u"quiet"_s);
    EXPECT_EQ(snapshot.chapters[2].periodAcademicDuration(), 0s);
    // The total reaches beyond the period, so the old session counts here while the period figure
    // above is zero.
    EXPECT_EQ(snapshot.chapters[2].totalStudyDuration, 5000s);
    // Test time stays out of the study duration: 600 + 300, without the 300 seconds spent on the
    // test.
    EXPECT_EQ(seconds(snapshot.studyDuration), 900);

    const EducationCourseAnalyticsSnapshot none =
        EducationAnalytics::course(u"c2"_s, EducationAnalyticsRange::week, setupWith({}), now);
    EXPECT_TRUE(none.chapters.isEmpty());
    EXPECT_TRUE(none.trend.isEmpty());
    EXPECT_EQ(none.tests, EducationTestAggregate{});
    EXPECT_EQ(none.academicDuration(), 0s);
    EXPECT_FALSE(none.hasAnyActivity());
}

} // namespace
} // namespace vevuvi
