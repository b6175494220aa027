#pragma once

#include "features/education/domain/education_setup.h"
#include "features/education/domain/entities/education_entities.h"
#include "features/education/domain/services/education_analytics.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

namespace vevuvi {

// The sentences and figures of a course's analysis, from one snapshot.
namespace education_analysis {

// "<label> تقریباً بدون تغییر بوده" under 0.05, else "<label> <n>٪ بیشتر|کمتر شده".
QString changePhrase(const QString &label, double change);
// The period card's line: this range against the one before.
QString periodComparisonSentence(const EducationCourseAnalyticsSnapshot &snapshot);
// The short insight: the leading chapter, the score change or the test count.
QString courseInsightSentence(const EducationCourseAnalyticsSnapshot &snapshot);
// The day of the month up to 7 bars; else day/month under the first, middle and last, "•" elsewhere.
QString bucketLabel(const EducationActivityBucket &bucket, int index, int count);
// "<s> ث", "<m> د", "<m> د <r> ث" of whole seconds; "—" for none.
QString secondsPerQuestion(std::optional<double> value);
// The recent tests' seconds per question against the ones before; none under four timed tests.
std::optional<QString> speedTrendSentence(const QList<EducationTestTrendPoint> &points);
// The trend chart's spoken label.
QString testTrendSemantics(const QList<EducationTestTrendPoint> &points);
// The chart's lowest score: 0, or below the lowest negative score by the tens.
double trendFloor(const QList<EducationTestTrendPoint> &points);
// Correct over answered with one decimal and "٪"; "0.0٪" with nothing answered.
QString accuracyText(const EducationTestAggregate &tests);
QString questionsPerHourText(const EducationTestAggregate &tests);
QString averagePerQuestionText(const EducationTestAggregate &tests);

} // namespace education_analysis

// The scores of the last tests as a line over three grid lines, oldest at the left edge in
// every direction.
class EducationTestTrendChart final : public QWidget {
    Q_OBJECT

public:
    explicit EducationTestTrendChart(QList<EducationTestTrendPoint> points, QWidget *parent = nullptr);
    void setPoints(QList<EducationTestTrendPoint> points);
    // The points' centres on a canvas of `size`, in drawing order.
    static QList<QPointF> pointPositions(const QList<EducationTestTrendPoint> &points, QSizeF size);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<EducationTestTrendPoint> _points;
};

// A column of study over test time per bucket, in reading order.
class EducationActivityBars final : public QWidget {
    Q_OBJECT

public:
    explicit EducationActivityBars(QList<EducationActivityBucket> buckets, QWidget *parent = nullptr);
    QStringList labels() const;
    // Each bar's height as a share of its area, 0.04 to 1.
    QList<double> heights() const;
    QSize sizeHint() const override { return QSize(280, 150); }

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;

private:
    QRectF barRect(int index) const;
    QList<EducationActivityBucket> _buckets;
};

// The workspace's analysis tab: the range, the period's figures, the insight, the time chart,
// the tests and the chapters, rebuilt from the setup on every build.
class EducationCourseAnalysis final : public QWidget {
    Q_OBJECT

public:
    EducationCourseAnalysis(const EducationCourse &course, const EducationSetup &setup, EducationAnalyticsRange range,
                            std::function<void(EducationAnalyticsRange)> onRange, const DateTime &now,
                            QWidget *parent = nullptr);

    const EducationCourseAnalyticsSnapshot &snapshot() const noexcept { return _snapshot; }
    QString periodSentence() const { return _period; }
    QString insight() const { return _insight; }
    QStringList metrics() const { return _metrics; }
    QStringList speedMetrics() const { return _speed; }
    QString speedSentence() const { return _speedSentence; }
    QString timedNote() const { return _timedNote; }
    QString testMessage() const { return _testMessage; }
    bool showsTimeChart() const noexcept { return _bars != nullptr; }
    EducationActivityBars *bars() const noexcept { return _bars; }
    EducationTestTrendChart *trendChart() const noexcept { return _trend; }
    QStringList chapterLines() const { return _chapterLines; }

private:
    QWidget *periodCard();
    QWidget *insightCard();
    QWidget *timeCard();
    QWidget *testCard();
    QWidget *chapterCard();

    EducationCourseAnalyticsSnapshot _snapshot;
    QString _period;
    QString _insight;
    QStringList _metrics;
    QStringList _speed;
    QString _speedSentence;
    QString _timedNote;
    QString _testMessage;
    QStringList _chapterLines;
    EducationActivityBars *_bars = nullptr;
    EducationTestTrendChart *_trend = nullptr;
};

} // namespace vevuvi
