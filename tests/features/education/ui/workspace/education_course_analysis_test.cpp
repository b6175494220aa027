// The course analysis: its sentences and figures from a snapshot, the chart's scale and
// positions, the bar labels, and the tab built from a setup.
#include "features/education/ui/workspace/education_course_analysis.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using namespace std::chrono_literals;
namespace ea = education_analysis;

// Checks the Persian sentences, figures and chart geometry of a course analysis by calling the
// text functions with hand-built snapshots, aggregates and trend points, and by building the bars
// and the tab directly. Most cases sit in tables that pair an input with the full expected text,
// so a change in wording, rounding or digit form fails here. trendPoint supplies the points for
// the speed, semantics and chart cases; leaving out its second argument gives a session without
// timing. The last test takes the longer path, from a setup holding one test session to the texts
// the tab shows.
EducationTestTrendPoint trendPoint(double score, std::optional<double> perQuestion = std::nullopt)
{
    return EducationTestTrendPoint{score, perQuestion};
}

TEST(EducationAnalysisTexts, ChangePhraseRoundsAndCutsAtFiveHundredths)
{
    // The cut for "almost unchanged" comes before the rounding: 0.049 falls under it, while 0.3
    // passes it and then rounds to 0% more. 12.5 becomes 13, and -100 loses its sign because the
    // closing words carry the direction.
    const struct {
        double change;
        QString text;
    } cases[] = {
        {0.0, u"زمان تحصیلی تقریباً بدون تغییر بوده"_s}, {0.049, u"زمان تحصیلی تقریباً بدون تغییر بوده"_s},
        {0.3, u"زمان تحصیلی ۰٪ بیشتر شده"_s},           {25.0, u"زمان تحصیلی ۲۵٪ بیشتر شده"_s},
        {-100.0, u"زمان تحصیلی ۱۰۰٪ کمتر شده"_s},       {12.5, u"زمان تحصیلی ۱۳٪ بیشتر شده"_s},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ea::changePhrase(u"زمان تحصیلی"_s, c.change), c.text) << c.change;
}

TEST(EducationAnalysisTexts, PeriodSentenceByWhatEachWindowHolds)
{
    EducationCourseAnalyticsSnapshot none;

    // Study time with nothing before it has no base for a percentage, so it gets a phrase of its
    // own. The test counts, equal in both windows, still read as almost unchanged.
    EducationCourseAnalyticsSnapshot onlyNow;
    onlyNow.studyDuration = 30min;

    // Growth is measured against the previous window: (100 - 80) / 80 is 25%.
    EducationCourseAnalyticsSnapshot grew;
    grew.studyDuration = 100min;
    grew.previousStudyDuration = 80min;

    // Falling from 40 minutes to nothing is an ordinary change of -100%, because here the base is
    // not zero.
    EducationCourseAnalyticsSnapshot onlyBefore;
    onlyBefore.previousStudyDuration = 40min;

    // +0.5 score points: in this sentence, not in the insight.
    EducationCourseAnalyticsSnapshot score;
    // The score is netCorrect over questions, 50.5% now against 50.0% before. The question counts
    // are equal, so the test count reads as unchanged.
    score.tests = {.questions = 100, .correct = 50, .netCorrect = 50.5};
    score.previousTests = {.questions = 100, .correct = 50, .netCorrect = 50.0};

    const struct {
        const char *name;
        EducationCourseAnalyticsSnapshot snapshot;
        QString text;
    } cases[] = {
        {"nothing", none,
         u"برای این بازه هنوز داده‌ای ثبت نشده؛ هر ثبت کوچک هم به مرور تصویر دقیق‌تری می‌سازد."_s},
        {"only now", onlyNow,
         u"این بازه زمان تحصیلی ثبت شده، اما بازه قبل داده‌ای نداشت؛ تعداد تست تقریباً بدون تغییر بوده."_s},
        {"grew", grew, u"زمان تحصیلی ۲۵٪ بیشتر شده؛ تعداد تست تقریباً بدون تغییر بوده."_s},
        {"only before", onlyBefore, u"زمان تحصیلی ۱۰۰٪ کمتر شده؛ تعداد تست تقریباً بدون تغییر بوده."_s},
        {"half a point", score,
         u"زمان تحصیلی تقریباً بدون تغییر بوده؛ تعداد تست تقریباً بدون تغییر بوده؛ درصد آزمونی ۰٫۵ واحد بیشتر شده."_s},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ea::periodComparisonSentence(c.snapshot), c.text) << c.name;

    // Half a point is too small for the insight, which falls back to the number of questions.
    EXPECT_EQ(ea::courseInsightSentence(score), u"۱۰۰ تست در این بازه ثبت شده."_s);
}

TEST(EducationAnalysisTexts, InsightNamesTheLeadingChapter)
{
    auto chapterRow = [](const QString &title, Duration study, qint64 questions) {
        EducationChapterAnalytics row;
        row.chapter.title = title;
        row.periodStudyDuration = study;
        row.periodTests.questions = questions;
        return row;
    };
    // Both chapters have 20 minutes, so the question count decides, 10 against 0. The winner is
    // listed second, so it cannot win by position.
    EducationCourseAnalyticsSnapshot tie;
    tie.studyDuration = 40min;
    tie.tests.questions = 10;
    tie.chapters = {chapterRow(u"فصل ۱"_s, 20min, 0), chapterRow(u"فصل ۲"_s, 20min, 10)};

    // Without study time the leading chapter is picked by questions. The empty chapter stands
    // first, so simply taking the first row would name the wrong one.
    EducationCourseAnalyticsSnapshot testsOnly;
    testsOnly.tests.questions = 5;
    testsOnly.chapters = {chapterRow(u"خالی"_s, 0s, 0), chapterRow(u"فصل ۳"_s, 0s, 5)};

    // With no chapter rows the sentence falls back to the total, 61 minutes written as 1 hour and
    // 1 minute.
    EducationCourseAnalyticsSnapshot timeOnly;
    timeOnly.studyDuration = 61min;

    // 5 / 10 against 7 / 10 is 50% against 70%, a drop of 20.0 points, which takes the place of
    // the sentence about the 10 questions.
    EducationCourseAnalyticsSnapshot scoreDrop;
    scoreDrop.tests = {.questions = 10, .netCorrect = 5};
    scoreDrop.previousTests = {.questions = 10, .netCorrect = 7};

    const struct {
        const char *name;
        EducationCourseAnalyticsSnapshot snapshot;
        QString text;
    } cases[] = {
        {"nothing", EducationCourseAnalyticsSnapshot{},
         u"در این بازه هنوز داده کافی برای یک برداشت معنادار ثبت نشده."_s},
        {"tie on time, more questions", tie,
         u"بیشترین زمان این بازه برای فصل ۲ ثبت شده؛ ۱۰ تست در این بازه ثبت شده."_s},
        {"tests only", testsOnly, u"بیشترین تست این بازه برای فصل ۳ ثبت شده؛ ۵ تست در این بازه ثبت شده."_s},
        {"time only", timeOnly, u"۱ س ۱ د زمان تحصیلی در این بازه ثبت شده."_s},
        {"score drop", scoreDrop, u"درصد آزمونی نسبت به بازه قبل ۲۰٫۰ واحد کمتر بوده."_s},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ea::courseInsightSentence(c.snapshot), c.text) << c.name;
}

TEST(EducationAnalysisTexts, SecondsPerQuestionAndSpeedTrend)
{
    // Rounding to whole seconds comes before the split into minutes: 59.5 becomes 60 and so one
    // minute. Zero seconds are left out, as 120 shows, and a missing value is a dash.
    const struct {
        std::optional<double> value;
        QString text;
    } perQuestion[] = {
        {std::nullopt, u"—"_s}, {59.4, u"۵۹ ث"_s}, {59.5, u"۱ د"_s}, {90, u"۱ د ۳۰ ث"_s}, {120, u"۲ د"_s},
    };
    for (const auto &c : perQuestion)
        EXPECT_EQ(ea::secondsPerQuestion(c.value), c.text) << c.value.value_or(-1);

    // The timed sessions are split into an earlier and a later half whose averages are compared;
    // three are too few. In "four timed" the untimed point is dropped first, leaving (30 + 30) / 2
    // = 30 against (40 + 42) / 2 = 41, so 11 seconds more. The half second in "steady" counts as
    // no change.
    const struct {
        const char *name;
        QList<EducationTestTrendPoint> points;
        std::optional<QString> text;
    } speed[] = {
        {"three timed", {trendPoint(50, 30), trendPoint(50, 30), trendPoint(50, 40)}, std::nullopt},
        {"four timed",
         {trendPoint(50, 30), trendPoint(50, 30), trendPoint(50), trendPoint(50, 40), trendPoint(50, 42)},
         u"در جلسه‌های اخیر، میانگین زمان هر سؤال حدود ۱۱ ثانیه بیشتر شده."_s},
        {"six timed, three each",
         {trendPoint(0, 50), trendPoint(0, 50), trendPoint(0, 50), trendPoint(0, 40), trendPoint(0, 40),
          trendPoint(0, 40)},
         u"در جلسه‌های اخیر، میانگین زمان هر سؤال حدود ۱۰ ثانیه کمتر شده."_s},
        {"steady",
         {trendPoint(0, 30), trendPoint(0, 30), trendPoint(0, 30.5), trendPoint(0, 30.5)},
         u"سرعت تست‌زنی در جلسه‌های اخیر تقریباً ثابت بوده."_s},
    };
    for (const auto &c : speed)
        EXPECT_EQ(ea::speedTrendSentence(c.points), c.text) << c.name;
}

TEST(EducationAnalysisTexts, TestFiguresAndTheChartLabel)
{
    // Accuracy divides by the answered questions, 15 / (15 + 4) = 78.9%, so the unanswered one and
    // netCorrect play no part.
    const EducationTestAggregate untimed{.questions = 20, .correct = 15, .wrong = 4, .netCorrect = 14};
    EXPECT_EQ(ea::accuracyText(untimed), u"۷۸٫۹٪"_s);
    EXPECT_EQ(ea::averagePerQuestionText(untimed), u"—"_s);
    EXPECT_EQ(ea::questionsPerHourText(untimed), u"—"_s);
    // With nothing answered the result is 0.0%, not a division by zero.
    EXPECT_EQ(ea::accuracyText(EducationTestAggregate{.questions = 5}), u"۰٫۰٪"_s);
    // 3600 / 40 is 90 seconds a question, and 40 questions in 3600 seconds make 40.0 an hour.
    const EducationTestAggregate timed{.questions = 40, .timedSeconds = 3600, .timedQuestions = 40};
    EXPECT_EQ(ea::averagePerQuestionText(timed), u"۱ د ۳۰ ث"_s);
    EXPECT_EQ(ea::questionsPerHourText(timed), u"۴۰٫۰"_s);

    EXPECT_EQ(ea::testTrendSemantics({}), u"نمودار روند تست بدون داده"_s);
    EXPECT_EQ(ea::testTrendSemantics({trendPoint(55), trendPoint(70)}),
              u"نمودار روند ۲ جلسه تست؛ درصد جلسه اول ۵۵٫۰ و جلسه آخر ۷۰٫۰."_s);
}

TEST(EducationAnalysisChart, FloorAndPositionsRunLeftToRight)
{
    // Negative scores lower the floor to the next multiple of ten strictly below the lowest one.
    // So -25 gives -30, but -30 itself gives -40, which keeps the lowest point off the floor.
    const struct {
        QList<double> scores;
        double floor;
    } floors[] = {{{10, 90}, 0}, {{-5, 10}, -10}, {{-12, 50}, -20}, {{-25}, -30}, {{-30}, -40}};
    for (const auto &c : floors) {
        QList<EducationTestTrendPoint> points;
        for (double s : c.scores)
            points.append(trendPoint(s));
        EXPECT_EQ(ea::trendFloor(points), c.floor) << c.scores.front();
    }
    // W 200, H 132: the band runs 8 to 120; the oldest at x 0, the newest at the right edge.
    const QList<QPointF> at =
        EducationTestTrendChart::pointPositions({trendPoint(-12), trendPoint(40), trendPoint(100)}, QSizeF(200, 132));
    ASSERT_EQ(at.size(), 3);
    EXPECT_DOUBLE_EQ(at[0].x(), 0);
    EXPECT_DOUBLE_EQ(at[1].x(), 100);
    EXPECT_DOUBLE_EQ(at[2].x(), 200);
    // The lowest score, -12, puts the floor at -20, so 120 points share 112 pixels. It lies 8
    // points above the floor, at y of about 112.53.
    EXPECT_NEAR(at[0].y(), 120 - (8.0 / 120.0) * 112, 1e-9);
    EXPECT_NEAR(at[2].y(), 8, 1e-9);
    // One point makes no line, and a size without width leaves no room to spread points; both give
    // an empty list.
    EXPECT_TRUE(EducationTestTrendChart::pointPositions({trendPoint(50)}, QSizeF(200, 132)).isEmpty());
    EXPECT_TRUE(EducationTestTrendChart::pointPositions({trendPoint(1), trendPoint(2)}, QSizeF(0, 132)).isEmpty());
}

TEST(EducationAnalysisChart, BucketLabelsByRange)
{
    auto buckets = [](int count, int stepDays) {
        QList<EducationActivityBucket> out;
        for (int i = 0; i < count; ++i)
            out.append(EducationActivityBucket{DateTime::local(2025, 6, 1).add(std::chrono::days(i * stepDays)), 0, 0});
        return out;
    };
    EXPECT_EQ(EducationActivityBars(buckets(7, 1)).labels(),
              (QStringList{u"۱"_s, u"۲"_s, u"۳"_s, u"۴"_s, u"۵"_s, u"۶"_s, u"۷"_s}));
    const QStringList quarter = EducationActivityBars(buckets(13, 7)).labels();
    ASSERT_EQ(quarter.size(), 13);
    // Of 13 weekly buckets the two ends and the middle one, 13 / 2 = 6, carry a date; the others
    // are reduced to a bullet.
    for (int i = 0; i < 13; ++i) {
        if (i == 0 || i == 6 || i == 12)
            EXPECT_NE(quarter[i], u"•"_s) << i;
        else
            EXPECT_EQ(quarter[i], u"•"_s) << i;
    }
    // The day comes before the month. Bucket 5 of the three-day steps starts 15 days after 1 June,
    // hence 16/6.
    EXPECT_EQ(quarter[0], u"۱/۶"_s);
    EXPECT_EQ(EducationActivityBars(buckets(10, 3)).labels()[5], u"۱۶/۶"_s);

    // Heights are shares of the largest bucket, and test time counts as well as study time: 900 /
    // 3600 = 0.25. The empty bucket keeps a height of 0.04.
    QList<EducationActivityBucket> heights = buckets(3, 1);
    heights[0].studySeconds = 3600;
    heights[1].testSeconds = 900;
    EXPECT_EQ(EducationActivityBars(heights).heights(), (QList<double>{1.0, 0.25, 0.04}));
}

TEST(EducationAnalysisTab, BuildsTheFiguresFromTheSetup)
{
    const DateTime now = DateTime::local(2025, 6, 10, 12, 0);
    EducationSetup setup;
    setup.courses = {EducationCourse{u"c1"_s, u"ریاضی"_s, {}, 0xFF7A8FC4, now, now}};
    EducationTestSession t;
    t.id = u"t1"_s;
    t.courseId = u"c1"_s;
    t.totalQuestions = 20;
    t.correct = 15;
    t.wrong = 4;
    t.unanswered = 1;
    // One correct answer is taken off for four wrong ones: 15 - 4 / 4 = 14, and 14 / 20 is the
    // 70.0% in the metrics. Accuracy ignores the penalty and stays at 78.9%.
    t.negativeMarkingEnabled = true;
    t.wrongPerCorrectPenalty = 4;
    // Two hours before the fixed now, so the session falls inside the week whatever day the test
    // runs.
    t.startedAt = now.add(-2h).toUtc();
    t.endedAt = t.startedAt;
    setup.testSessions = {t};
    EducationAnalyticsRange chosen = EducationAnalyticsRange::week;
    EducationCourseAnalysis tab(
        setup.courses.front(), setup, EducationAnalyticsRange::week, [&](EducationAnalyticsRange r) { chosen = r; },
        now);
    EXPECT_EQ(tab.metrics(), (QStringList{u"۰ د"_s, u"۰ د"_s, u"۲۰"_s, u"۷۰٫۰٪"_s}));
    // One untimed test: the hint for a chart, no bars, the note on timed tests.
    EXPECT_EQ(tab.trendChart(), nullptr);
    EXPECT_EQ(
        tab.testMessage(),
        u"با ثبت حداقل دو جلسه تست، نمودار روند نمایش داده می‌شود."_s);
    EXPECT_FALSE(tab.showsTimeChart());
    EXPECT_EQ(tab.speedMetrics(), (QStringList{u"۷۸٫۹٪"_s, u"۰ د"_s, u"—"_s, u"—"_s}));
    EXPECT_EQ(tab.timedNote(), u"تحلیل سرعت فقط بر اساس ۰ تستی است که زمان برایشان ثبت شده."_s);
    EXPECT_TRUE(tab.chapterLines().isEmpty());
    (void)chosen;
}

} // namespace
} // namespace vevuvi
