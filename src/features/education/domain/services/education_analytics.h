#pragma once

#include "core/datetime/date_time.h"
#include "features/education/domain/education_setup.h"

#include <QList>
#include <QString>

#include <optional>

namespace vevuvi {

// The period an analysis looks back over, and the width of its bars, in calendar days.
enum class EducationAnalyticsRange { week, month, quarter };

struct EducationAnalyticsRangeSpan {
    int days = 7;
    int bucketDays = 1;
};
EducationAnalyticsRangeSpan educationAnalyticsRangeSpan(EducationAnalyticsRange range);
// "۷ روز", "۳۰ روز", "۹۰ روز".
QString educationAnalyticsRangeLabel(EducationAnalyticsRange range);

// Summed results of a number of tests; all zero for none.
struct EducationTestAggregate {
    qint64 questions = 0;
    qint64 correct = 0;
    qint64 wrong = 0;
    // Over the tests whose duration is set and above 0.
    qint64 timedSeconds = 0;
    qint64 timedQuestions = 0;
    // Correct answers less the wrong ones each penalty cancels, under negative marking.
    double netCorrect = 0.0;

    // netCorrect / questions × 100; none without questions.
    std::optional<double> netScorePercent() const;

    friend bool operator==(const EducationTestAggregate &, const EducationTestAggregate &) = default;
};

// The figures of one test.
class EducationTestScores {
public:
    EducationTestScores() = delete;

    static std::optional<Duration> duration(const EducationTestSession &test);
    // Correct over answered × 100; 0 with nothing answered.
    static double accuracyPercent(const EducationTestSession &test);
    // Net correct over all questions × 100 (negative marking may take it below 0); 0 without questions.
    static double scorePercent(const EducationTestSession &test);
    static double netCorrect(const EducationTestSession &test);
};

// The sums shared by the analyses of study and test time.
class EducationActivityStats {
public:
    EducationActivityStats() = delete;

    static Duration studyDuration(const QList<EducationStudySession> &sessions);
    // A test without duration counts 0.
    static Duration testDuration(const QList<EducationTestSession> &sessions);
    static EducationTestAggregate tests(const QList<EducationTestSession> &sessions);
    static void add(EducationTestAggregate &aggregate, const EducationTestSession &test);
};

struct EducationActivityBucket {
    DateTime start;
    qint64 studySeconds = 0;
    qint64 testSeconds = 0;

    Duration totalAcademicDuration() const;
};

struct EducationTestTrendPoint {
    double scorePercent = 0.0;
    // None when the duration is not set or the test has no questions.
    std::optional<double> secondsPerQuestion;
};

struct EducationChapterAnalytics {
    EducationChapter chapter;
    Duration periodStudyDuration{0};
    Duration periodTestDuration{0};
    EducationTestAggregate periodTests;
    Duration totalStudyDuration{0};
    Duration totalTestDuration{0};
    EducationTestAggregate totalTests;

    Duration periodAcademicDuration() const { return periodStudyDuration + periodTestDuration; }
};

// One course over a period against the period of equal length before it.
struct EducationCourseAnalyticsSnapshot {
    Duration studyDuration{0};
    Duration testDuration{0};
    EducationTestAggregate tests;
    Duration previousStudyDuration{0};
    Duration previousTestDuration{0};
    EducationTestAggregate previousTests;
    // Oldest first.
    QList<EducationActivityBucket> buckets;
    // At most 12 tests, oldest first.
    QList<EducationTestTrendPoint> trend;
    // Most time in the period first, then by chapter order.
    QList<EducationChapterAnalytics> chapters;

    Duration academicDuration() const { return studyDuration + testDuration; }
    Duration previousAcademicDuration() const { return previousStudyDuration + previousTestDuration; }
    // A whole second of study or test time, or a question, in the period.
    bool hasAnyActivity() const;
    // Net score points of the period less those of the one before; none when either has no questions.
    std::optional<double> scoreChangePoints() const;
    // None when only the previous count is 0; 0 when both are.
    std::optional<double> questionCountChangePercent() const;
    // Over whole seconds, by the same rule.
    std::optional<double> academicDurationChangePercent() const;
};

// Percent change of `current` over `previous`: none when only `previous` is 0, 0 when both are.
std::optional<double> educationChangePercent(qint64 current, qint64 previous);

class EducationAnalytics {
public:
    EducationAnalytics() = delete;

    // The period ends at the start of the calendar day after `now`'s local day and reaches back
    // the range's days; bars are the range's calendar days wide, the last one cut at the end.
    static EducationCourseAnalyticsSnapshot course(const QString &courseId, EducationAnalyticsRange range,
                                                   const EducationSetup &setup, const DateTime &now);
};

} // namespace vevuvi
