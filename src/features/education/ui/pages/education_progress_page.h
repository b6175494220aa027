#pragma once

#include "features/education/domain/services/education_progress_calculator.h"
#include "features/education/ui/education_look.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace vevuvi {

namespace education_progress {

// The week change of the metric card, and of the chart, for current and previous minutes.
QString weekDeltaLabel(int current, int previous);
QString chartDeltaLabel(int current, int previous);
// "آخرین مطالعه: امروز", "… دیروز", "… <n> روز پیش", or that nothing was studied.
QString lastStudyLabel(const std::optional<DateTime> &lastStudiedAt, const DateTime &now);
// More open items, then more minutes this week, then the more recent study first.
QList<EducationCourseProgress> sortedCourses(QList<EducationCourseProgress> courses);
// Cards per row for a content width.
int metricColumns(double contentWidth);
int courseColumns(double contentWidth);
// The scale of the week's bars (its busiest day, at least 30) and a day's bar height.
int chartScale(const QList<EducationDailyStudyMetric> &days);
double barHeight(int minutes, int scale);

} // namespace education_progress

// What animated values show now, by key, kept by a page across its rebuilds.
using EducationShownValues = QHash<QString, double>;

// The week's study per day, Saturday first, against the week before.
class EducationWeeklyStudyChart : public EducationGlassCard {
    Q_OBJECT

public:
    EducationWeeklyStudyChart(QList<EducationDailyStudyMetric> days, int weekMinutes, int previousWeekMinutes,
                              DateTime now, EducationShownValues *shown = nullptr, QWidget *parent = nullptr);
    QString deltaLabel() const { return _delta; }
    QString totalLabel() const { return _total; }

private:
    QString _delta;
    QString _total;
};

// One thing that needs attention.
class EducationAttentionCard : public EducationGlassCard {
    Q_OBJECT

public:
    explicit EducationAttentionCard(const EducationAttentionItem &item, std::function<void()> onTap = {},
                                    QWidget *parent = nullptr);
};

// The progress destination: the week's figures, the daily chart, what needs attention and the
// state of each course; or an empty state while nothing has been measured.
class EducationProgressPage : public QWidget {
    Q_OBJECT

public:
    EducationProgressPage(EducationDestinationAction onSelected, std::function<DateTime()> now,
                          QWidget *parent = nullptr);

    // Builds the page again from the setup, at one reading of the clock.
    void setUp(const EducationSetup &setup);
    void setShowsCompactNavigation(bool on);
    void setWindowWidth(double width);
    // What a tap on an attention item or a course card opens: that course's page.
    void setOnOpenCourse(std::function<void(const QString &courseId)> open);

    EducationContentFrame *frame() const noexcept { return _frame; }
    bool showsEmptyState() const noexcept { return _empty; }
    // The metric cards' values and details, in order.
    QStringList metricValues() const { return _metricValues; }
    QStringList metricDetails() const { return _metricDetails; }
    // The course ids of the cards, in order; the attention titles, in order.
    QStringList courseOrder() const { return _courseOrder; }
    QStringList attentionTitles() const { return _attentionTitles; }
    // The animated values as they are on screen, by key (the weekly bars, each course's bars).
    const EducationShownValues &shownValues() const noexcept { return _shown; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void rebuild();

    std::function<DateTime()> _now;
    std::function<void(const QString &courseId)> _openCourse;
    EducationContentFrame *_frame;
    EducationSetup _setup;
    double _windowWidth = 0;
    int _metricColumns = -1;
    int _courseColumns = -1;
    bool _empty = false;
    QStringList _metricValues;
    QStringList _metricDetails;
    QStringList _courseOrder;
    QStringList _attentionTitles;
    // Once the page has been seen its sections are built at rest: only the first view enters.
    bool _entered = false;
    EducationShownValues _shown;
};

} // namespace vevuvi
