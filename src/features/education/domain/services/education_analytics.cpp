/*
 * Turns study sessions and tests into figures: totals, scores, changes against an earlier period,
 * time buckets, a score trend and a breakdown by chapter. EducationAnalytics::course() does the
 * main work in one pass over the sessions and one over the tests, collecting into Figures. The
 * scoring rules sit in EducationTestScores and are summed through EducationActivityStats::add, so
 * single tests and aggregates follow the same rules. The snapshot's own methods then derive
 * changes from the collected current and previous values.
 */
#include "features/education/domain/services/education_analytics.h"

#include "features/education/domain/services/education_calendar_days.h"

#include <QHash>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// Cuts off fractions, so 1.9 seconds count as 1 and anything below a second as 0.
qint64 wholeSeconds(Duration duration)
{
    return std::chrono::duration_cast<std::chrono::seconds>(duration).count();
}

qint64 timedSeconds(const EducationTestSession &test)
{
    return test.durationSeconds ? *test.durationSeconds : 0;
}

// The start belongs to the span and the end does not, so a time on the border of two adjacent
// periods is counted once.
bool within(const DateTime &at, const DateTime &start, const DateTime &end)
{
    return !at.isBefore(start) && at.isBefore(end);
}

// Period and all-time figures of a set of study sessions and tests.
struct Figures {
    qint64 studySeconds = 0;
    qint64 testSeconds = 0;
    EducationTestAggregate tests;

    void addStudy(const EducationStudySession &session) { studySeconds += session.actualSeconds; }
    void addTest(const EducationTestSession &test)
    {
        testSeconds += timedSeconds(test);
        EducationActivityStats::add(tests, test);
    }
};

} // namespace

// The period's length in days, then the days per bucket. A month gives 30 / 3 = 10 buckets; a
// quarter gives 13, the last starting at day offset 84 and covering only 6 days.
EducationAnalyticsRangeSpan educationAnalyticsRangeSpan(EducationAnalyticsRange range)
{
    switch (range) {
    case EducationAnalyticsRange::week:
        return {7, 1};
    case EducationAnalyticsRange::month:
        return {30, 3};
    case EducationAnalyticsRange::quarter:
        return {90, 7};
    }
    return {7, 1};
}

QString educationAnalyticsRangeLabel(EducationAnalyticsRange range)
{
    switch (range) {
    case EducationAnalyticsRange::week:
        return u"۷ روز"_s;
    case EducationAnalyticsRange::month:
        return u"۳۰ روز"_s;
    case EducationAnalyticsRange::quarter:
        return u"۹۰ روز"_s;
    }
    return u"۷ روز"_s;
}

// Has no value without questions, so that "no tests" differs from a score of 0. The result can be
// negative when penalties exceed the correct answers.
std::optional<double> EducationTestAggregate::netScorePercent() const
{
    if (questions <= 0)
        return std::nullopt;
    return netCorrect / double(questions) * 100.0;
}

std::optional<Duration> EducationTestScores::duration(const EducationTestSession &test)
{
    if (!test.durationSeconds)
        return std::nullopt;
    return std::chrono::seconds(*test.durationSeconds);
}

// Counts answered questions only: 12 correct and 4 wrong give 75, however many were left blank.
double EducationTestScores::accuracyPercent(const EducationTestSession &test)
{
    const int answered = test.correct + test.wrong;
    if (answered <= 0)
        return 0.0;
    return double(test.correct) / double(answered) * 100.0;
}

// Every wrongPerCorrectPenalty wrong answers cost one correct one, with fractions kept. With a
// penalty of 3, 12 correct and 6 wrong give 12 - 2 = 10. The test for a positive penalty also
// prevents a division by zero.
double EducationTestScores::netCorrect(const EducationTestSession &test)
{
    if (test.negativeMarkingEnabled && test.wrongPerCorrectPenalty > 0)
        return double(test.correct) - double(test.wrong) / double(test.wrongPerCorrectPenalty);
    return double(test.correct);
}

// Measured against all questions, blank ones included: a net of 10 in 20 questions is 50. Unlike
// the aggregate's netScorePercent, a test without questions gives 0 here.
double EducationTestScores::scorePercent(const EducationTestSession &test)
{
    if (test.totalQuestions <= 0)
        return 0.0;
    return netCorrect(test) / double(test.totalQuestions) * 100.0;
}

Duration EducationActivityStats::studyDuration(const QList<EducationStudySession> &sessions)
{
    qint64 seconds = 0;
    for (const EducationStudySession &session : sessions)
        seconds += session.actualSeconds;
    return std::chrono::seconds(seconds);
}

Duration EducationActivityStats::testDuration(const QList<EducationTestSession> &sessions)
{
    qint64 seconds = 0;
    for (const EducationTestSession &test : sessions)
        seconds += timedSeconds(test);
    return std::chrono::seconds(seconds);
}

void EducationActivityStats::add(EducationTestAggregate &aggregate, const EducationTestSession &test)
{
    aggregate.questions += test.totalQuestions;
    aggregate.correct += test.correct;
    aggregate.wrong += test.wrong;
    // Questions of untimed tests stay out of timedQuestions. With 20 questions in 600 seconds and
    // 10 more untimed, the pace is 600 / 20 = 30 seconds a question and not 600 / 30.
    if (test.durationSeconds && *test.durationSeconds > 0) {
        aggregate.timedSeconds += *test.durationSeconds;
        aggregate.timedQuestions += test.totalQuestions;
    }
    // Summed test by test, because the penalty setting can differ between tests and cannot be
    // applied to the totals.
    aggregate.netCorrect += EducationTestScores::netCorrect(test);
}

EducationTestAggregate EducationActivityStats::tests(const QList<EducationTestSession> &sessions)
{
    EducationTestAggregate aggregate;
    for (const EducationTestSession &test : sessions)
        add(aggregate, test);
    return aggregate;
}

Duration EducationActivityBucket::totalAcademicDuration() const
{
    return std::chrono::seconds(studySeconds + testSeconds);
}

// A rise from 40 to 50 gives 25. From zero there is no percentage: 0 to 0 counts as no change, and
// 0 to anything else has no value.
std::optional<double> educationChangePercent(qint64 current, qint64 previous)
{
    if (previous == 0)
        return current == 0 ? std::optional<double>(0.0) : std::nullopt;
    return double(current - previous) / double(previous) * 100.0;
}

bool EducationCourseAnalyticsSnapshot::hasAnyActivity() const
{
    return wholeSeconds(studyDuration) >= 1 || wholeSeconds(testDuration) >= 1 || tests.questions >= 1;
}

// The difference in percentage points: from 60 to 70 is 10. There is no value if either period has
// no questions.
std::optional<double> EducationCourseAnalyticsSnapshot::scoreChangePoints() const
{
    const std::optional<double> current = tests.netScorePercent();
    const std::optional<double> previous = previousTests.netScorePercent();
    if (!current || !previous)
        return std::nullopt;
    return *current - *previous;
}

std::optional<double> EducationCourseAnalyticsSnapshot::questionCountChangePercent() const
{
    return educationChangePercent(tests.questions, previousTests.questions);
}

std::optional<double> EducationCourseAnalyticsSnapshot::academicDurationChangePercent() const
{
    return educationChangePercent(wholeSeconds(academicDuration()), wholeSeconds(previousAcademicDuration()));
}

// Collects the figures for one course, with an equally long period just before it for comparison.
// A session or test counts for the course through its courseId and for a chapter through its
// chapterId, and the two need not agree.
EducationCourseAnalyticsSnapshot EducationAnalytics::course(const QString &courseId, EducationAnalyticsRange range,
                                                            const EducationSetup &setup, const DateTime &now)
{
    const EducationAnalyticsRangeSpan span = educationAnalyticsRangeSpan(range);
    // The end is exclusive and today is the last day included. For a week the day offsets are -13,
    // -6 and 1, which makes two adjoining periods of 7 days.
    const DateTime end = educationDayAfter(now, 1);
    const DateTime start = educationDayAfter(now, 1 - span.days);
    const DateTime previousStart = educationDayAfter(now, 1 - 2 * span.days);

    EducationCourseAnalyticsSnapshot snapshot;
    QList<DateTime> bucketStarts;
    for (int offset = 0; offset < span.days; offset += span.bucketDays) {
        const DateTime bucketStart = educationDayAfter(start, offset);
        bucketStarts.append(bucketStart);
        snapshot.buckets.append(EducationActivityBucket{.start = bucketStart});
    }
    // Finds the first bucket starting after the time and steps back one. With starts at days 0, 3
    // and 6, a time on day 4 lands in bucket 1. A time before the first start would give -1, so
    // callers check that it lies in the period first.
    const auto bucketOf = [&bucketStarts](const DateTime &at) {
        const auto after = std::upper_bound(bucketStarts.cbegin(), bucketStarts.cend(), at,
                                            [](const DateTime &a, const DateTime &b) { return a.isBefore(b); });
        return qsizetype(after - bucketStarts.cbegin()) - 1;
    };

    const QList<EducationChapter> chapters = setup.chaptersForCourse(courseId);
    QHash<QString, qsizetype> chapterIndex;
    for (qsizetype i = 0; i < chapters.size(); ++i)
        chapterIndex.insert(chapters[i].id, i);
    QList<Figures> chapterPeriod(chapters.size());
    QList<Figures> chapterTotal(chapters.size());
    // Gives -1 both for a missing chapter and for one that is not among this course's chapters.
    const auto chapterOf = [&chapterIndex](const std::optional<QString> &id) -> qsizetype {
        return id ? chapterIndex.value(*id, -1) : -1;
    };

    Figures period;
    Figures previous;
    for (const EducationStudySession &session : setup.studySessions) {
        // The all-time chapter total is taken before any check of the date or course, so it
        // includes sessions of every age.
        const qsizetype chapter = chapterOf(session.chapterId);
        if (chapter >= 0)
            chapterTotal[chapter].addStudy(session);
        if (session.courseId != courseId && chapter < 0)
            continue;
        const DateTime at = session.startedAt.toLocal();
        // The session is filed under another course but names a chapter of this one, so it counts
        // for the chapter only. The check above guarantees that chapter is a valid index here.
        if (session.courseId != courseId) {
            if (within(at, start, end))
                chapterPeriod[chapter].addStudy(session);
            continue;
        }
        if (within(at, start, end)) {
            period.addStudy(session);
            snapshot.buckets[bucketOf(at)].studySeconds += session.actualSeconds;
            if (chapter >= 0)
                chapterPeriod[chapter].addStudy(session);
        } else if (within(at, previousStart, start)) {
            previous.addStudy(session);
        }
    }
    // Points into setup.testSessions, which stays unchanged during the call, so the tests need not
    // be copied for sorting.
    QList<const EducationTestSession *> periodTests;
    for (const EducationTestSession &test : setup.testSessions) {
        const qsizetype chapter = chapterOf(test.chapterId);
        if (chapter >= 0)
            chapterTotal[chapter].addTest(test);
        if (test.courseId != courseId && chapter < 0)
            continue;
        const DateTime at = test.startedAt.toLocal();
        if (test.courseId != courseId) {
            if (within(at, start, end))
                chapterPeriod[chapter].addTest(test);
            continue;
        }
        if (within(at, start, end)) {
            period.addTest(test);
            snapshot.buckets[bucketOf(at)].testSeconds += timedSeconds(test);
            periodTests.append(&test);
            if (chapter >= 0)
                chapterPeriod[chapter].addTest(test);
        } else if (within(at, previousStart, start)) {
            previous.addTest(test);
        }
    }

    snapshot.studyDuration = std::chrono::seconds(period.studySeconds);
    snapshot.testDuration = std::chrono::seconds(period.testSeconds);
    snapshot.tests = period.tests;
    snapshot.previousStudyDuration = std::chrono::seconds(previous.studySeconds);
    snapshot.previousTestDuration = std::chrono::seconds(previous.testSeconds);
    snapshot.previousTests = previous.tests;

    // The trend needs the tests in order of time, which the setup's list does not have to provide.
    // Tests with equal times keep their order from the list.
    std::stable_sort(periodTests.begin(), periodTests.end(),
                     [](const auto *a, const auto *b) { return a->startedAt.isBefore(b->startedAt); });
    constexpr qsizetype trendLength = 12;
    // Takes the latest 12 tests, oldest first: with 15 tests it starts at index 3, with 5 at index
    // 0.
    for (qsizetype i = std::max<qsizetype>(0, periodTests.size() - trendLength); i < periodTests.size(); ++i) {
        const EducationTestSession &test = *periodTests[i];
        EducationTestTrendPoint point{.scorePercent = EducationTestScores::scorePercent(test)};
        // The pace stays unset when the test was not timed or has no questions, which also avoids
        // dividing by zero.
        if (test.durationSeconds && test.totalQuestions > 0)
            point.secondsPerQuestion = double(*test.durationSeconds) / double(test.totalQuestions);
        snapshot.trend.append(point);
    }

    for (qsizetype i = 0; i < chapters.size(); ++i) {
        snapshot.chapters.append(EducationChapterAnalytics{
            .chapter = chapters[i],
            .periodStudyDuration = std::chrono::seconds(chapterPeriod[i].studySeconds),
            .periodTestDuration = std::chrono::seconds(chapterPeriod[i].testSeconds),
            .periodTests = chapterPeriod[i].tests,
            .totalStudyDuration = std::chrono::seconds(chapterTotal[i].studySeconds),
            .totalTestDuration = std::chrono::seconds(chapterTotal[i].testSeconds),
            .totalTests = chapterTotal[i].tests,
        });
    }
    // The chapters with the most time in the period come first. Equal times, such as chapters
    // without activity, fall back to the chapter order, compared in whole seconds.
    std::stable_sort(snapshot.chapters.begin(), snapshot.chapters.end(),
                     [](const EducationChapterAnalytics &a, const EducationChapterAnalytics &b) {
                         const qint64 aSeconds = wholeSeconds(a.periodAcademicDuration());
                         const qint64 bSeconds = wholeSeconds(b.periodAcademicDuration());
                         if (aSeconds != bSeconds)
                             return aSeconds > bSeconds;
                         return a.chapter.order < b.chapter.order;
                     });
    return snapshot;
}

} // namespace vevuvi
