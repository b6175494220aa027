#pragma once

#include "core/design_system/theme/app_theme.h"
#include "features/analytics/domain/correlation_result.h"
#include "features/analytics/domain/daily_metric.h"
#include "features/analytics/domain/life_pattern_insight.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QWidget>

#include <optional>

class QPainter;

namespace vevuvi {

// An open path through the points in order: each step a cubic whose two controls sit at the
// pair's middle x, at the height of the step's start and of its end, so every point has a
// horizontal tangent and the curve never overshoots a point vertically.
QPainterPath buildSmoothPath(const QList<QPointF> &points);

// The value axis of the line and spark charts: `fraction` maps a value into 0..1.
struct LifeValueScale {
    double lower = 0;
    double upper = 1;
    double fraction(double value) const;
};

// From the present values (and the present comparison values when both lists are given):
// none gives 0..1; `startAtZero` gives 0..max(M, 1); else m − pad .. M + pad with
// pad = max(M − m, 0.5) × `padFactor`.
LifeValueScale lifeValueScale(const QList<double> &values, const QList<bool> &present,
                              const std::optional<QList<double>> &comparisonValues,
                              const std::optional<QList<bool>> &comparisonPresent, bool startAtZero, double padFactor);

// Blurs a premultiplied ARGB image in place with three box passes each way, which come close to
// a Gaussian of `sigma` device pixels.
void boxBlurImage(QImage &image, double sigma);

// Each painter is a leaf widget with its own paintEvent; its inputs change through one setter
// that repaints only when they differ. `paintTo` draws the same picture into any painter, at the
// painter's device pixel ratio.

// One or two smoothed series per bucket with area fill, glow, dots and a hover guide.
class LifeLinePainter : public QWidget {
    Q_OBJECT
public:
    struct Input {
        QList<double> values;
        QList<bool> present;
        QColor color;
        std::optional<QList<double>> comparisonValues;
        std::optional<QList<bool>> comparisonPresent;
        QColor comparisonColor;
        std::optional<int> selectedIndex;
        double progress = 1;
        bool reversed = false;
        bool startAtZero = false;
        friend bool operator==(const Input &, const Input &) = default;
    };

    explicit LifeLinePainter(QWidget *parent = nullptr);

    void setInput(Input input);
    const Input &input() const noexcept { return _input; }
    // Only the hovered bucket; keeps the cached layer.
    void setSelectedIndex(std::optional<int> index);
    void setProgress(double progress);
    void setReversed(bool reversed);

    void paintTo(QPainter &painter, const QSizeF &size) const;
    // How often the series layer (fill, glow, lines, dots) was drawn anew.
    int layerRenders() const noexcept { return _layerRenders; }

    // Where bucket i and value v are drawn in a box of `size` for `count` buckets.
    static double xFor(int index, int count, double width, bool reversed);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void paintLayer(QPainter &painter, const QSizeF &size, double dpr) const;
    void paintHover(QPainter &painter, const QSizeF &size) const;

    Input _input;
    mutable QImage _layer;
    mutable QSizeF _layerSize;
    mutable bool _layerValid = false;
    mutable int _layerRenders = 0;
};

// One or two bars per bucket with a hover band; bars start at 0.
class LifeBarPainter : public QWidget {
    Q_OBJECT
public:
    struct Input {
        QList<double> values;
        QList<bool> present;
        QColor color;
        std::optional<QList<double>> comparisonValues;
        std::optional<QList<bool>> comparisonPresent;
        QColor comparisonColor;
        bool reversed = false;
        double progress = 1;
        std::optional<int> selectedIndex;
        friend bool operator==(const Input &, const Input &) = default;
    };

    explicit LifeBarPainter(QWidget *parent = nullptr);

    void setInput(Input input);
    const Input &input() const noexcept { return _input; }
    void setSelectedIndex(std::optional<int> index);
    void setProgress(double progress);
    void setReversed(bool reversed);
    void paintTo(QPainter &painter, const QSizeF &size) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Input _input;
};

// A small smoothed line over a baseline.
class LifeSparkPainter : public QWidget {
    Q_OBJECT
public:
    struct Input {
        QList<double> values;
        QList<bool> present;
        QColor color;
        bool reversed = false;
        bool startAtZero = false;
        friend bool operator==(const Input &, const Input &) = default;
    };

    explicit LifeSparkPainter(QWidget *parent = nullptr);

    void setInput(Input input);
    const Input &input() const noexcept { return _input; }
    void paintTo(QPainter &painter, const QSizeF &size) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Input _input;
    mutable QImage _layer;
    mutable QSizeF _layerSize;
    mutable bool _layerValid = false;
};

// Grid, axes and one dot per day of a correlation, or one ring at the origin.
class LifeScatterPainter : public QWidget {
    Q_OBJECT
public:
    struct Input {
        QList<CorrelationPoint> points;
        AppColorScheme colorScheme;
        bool showPoints = false;
        friend bool operator==(const Input &, const Input &) = default;
    };

    explicit LifeScatterPainter(QWidget *parent = nullptr);

    void setInput(Input input);
    const Input &input() const noexcept { return _input; }
    void paintTo(QPainter &painter, const QSizeF &size) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Input _input;
};

// Two axes and one dot per day of a pattern.
class LifeMiniScatterPainter : public QWidget {
    Q_OBJECT
public:
    struct Input {
        QList<LifePatternPoint> points;
        QColor pointColor;
        QColor axisColor;
        friend bool operator==(const Input &, const Input &) = default;
    };

    explicit LifeMiniScatterPainter(QWidget *parent = nullptr);

    void setInput(Input input);
    const Input &input() const noexcept { return _input; }
    void paintTo(QPainter &painter, const QSizeF &size) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Input _input;
};

// Grid, baseline and the daily productivity score as a straight line, or placeholder rings.
class LifeProductivityPainter : public QWidget {
    Q_OBJECT
public:
    struct Input {
        QList<DailyMetric> metrics;
        AppColorScheme colorScheme;
        bool hasRecordedActivity = false;
        friend bool operator==(const Input &, const Input &) = default;
    };

    explicit LifeProductivityPainter(QWidget *parent = nullptr);

    void setInput(Input input);
    const Input &input() const noexcept { return _input; }
    void paintTo(QPainter &painter, const QSizeF &size) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Input _input;
};

} // namespace vevuvi
