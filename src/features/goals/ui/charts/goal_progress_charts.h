#pragma once

#include "features/goals/domain/usecases/goal_progress_engine.h"

#include <QColor>
#include <QList>
#include <QPixmap>
#include <QWidget>

#include <functional>

namespace vevuvi {

class AppText;

namespace goal_charts {

// The velocity plot's top: the largest gain (at least 0.01) up to the next multiple of 0.05.
double velocityScale(const QList<GoalVelocityPoint> &points);
// The dashes of one segment of the expected line: 7 long every 12, the last cut at the end.
QList<QLineF> dashesBetween(QPointF from, QPointF to);

} // namespace goal_charts

// A chart's canvas, drawn left to right whatever the reading direction; it paints again only
// when it is given another list or another colour.
class GoalChartCanvas : public QWidget {
    Q_OBJECT

public:
    explicit GoalChartCanvas(int height, QWidget *parent = nullptr);

    // How often the picture was drawn (tests).
    int paintCount() const noexcept { return _paints; }

    // New data: the next paint draws again.
    void invalidate();

protected:
    void paintEvent(QPaintEvent *event) override;
    virtual void draw(QPainter &painter, double width, double height) = 0;
    // The colours the picture is drawn in; another set draws it again.
    virtual QList<QColor> colours() const = 0;

private:
    QList<QColor> _colours;
    QPixmap _picture;
    bool _dirty = true;
    int _paints = 0;
};

// Actual cumulative progress against the planned line, day by day.
class GoalProgressComparisonChart final : public QWidget {
    Q_OBJECT

public:
    explicit GoalProgressComparisonChart(QList<GoalProgressPoint> points, QWidget *parent = nullptr);
    void setPoints(QList<GoalProgressPoint> points);
    GoalChartCanvas *canvas() const noexcept { return _canvas; }
    // The date labels under the plot, left to right.
    QStringList dateLabels() const;
    QWidget *dateRow() const noexcept { return _dates; }

private:
    void render();

    QList<GoalProgressPoint> _points;
    GoalChartCanvas *_canvas;
    QWidget *_empty;
    QWidget *_dates;
};

// Planned against done tasks and habit occurrences per week.
class GoalWeeklyPerformanceChart final : public QWidget {
    Q_OBJECT

public:
    explicit GoalWeeklyPerformanceChart(QList<GoalWeeklyPerformance> weeks, QWidget *parent = nullptr);
    GoalChartCanvas *canvas() const noexcept { return _canvas; }
    QWidget *dateRow() const noexcept { return _dates; }

private:
    GoalChartCanvas *_canvas;
    QWidget *_dates;
};

// The weekly gain of the result progress.
class GoalVelocityChart final : public QWidget {
    Q_OBJECT

public:
    explicit GoalVelocityChart(QList<GoalVelocityPoint> points, QWidget *parent = nullptr);
    GoalChartCanvas *canvas() const noexcept { return _canvas; }
    QWidget *dateRow() const noexcept { return _dates; }

private:
    GoalChartCanvas *_canvas;
    QWidget *_dates;
};

} // namespace vevuvi
