#pragma once

#include "core/datetime/date_time.h"

#include <QColor>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <memory>
#include <optional>

class QFont;
class QPainter;

namespace vevuvi {

// The drawings of the water screens: the trend of daily totals, the tank and one glass. Each
// is one painting routine over a canvas size; the geometry routines beside them are what the
// painting uses, so the places of points, lines and levels can be checked without pixels.

// Daily totals in ml, oldest first, shared so that a repaint can tell a new list by identity.
using HydrationTotals = std::shared_ptr<const QList<double>>;

struct HydrationTrendColors {
    QColor primary;
    QColor secondary;
    QColor outlineVariant;
    QColor muted;
    QColor surface;
    friend bool operator==(const HydrationTrendColors &, const HydrationTrendColors &) = default;
};

struct HydrationTrendInputs {
    HydrationTotals values;
    double goalMl = 0;
    DateTime startDate;
    HydrationTrendColors colors;
};

struct HydrationTrendGeometry {
    // Empty when the canvas leaves no plot: nothing is drawn.
    QRectF plot;
    // What the plot's top stands for, in ml.
    double scaleTopMl = 0;
    QList<QPointF> points;
    // Indices of the points that carry a marker, ascending.
    QList<int> markers;
    // The goal line's y, only with a goal above zero.
    std::optional<double> goalY;
    // Indices of the points with a date label under them, ascending.
    QList<int> dateLabels;
};

// 1 up to 7 points, 3 up to 30, else 7.
int hydrationMarkerStep(int count);
// 0, the middle (rounded down) and the last index, each once.
QList<int> hydrationDateLabelIndices(int count);
// The Jalali "day/month" of `startDate` plus `index` days, in Persian digits.
QString hydrationDateLabel(const DateTime &startDate, int index);
HydrationTrendGeometry hydrationTrendGeometry(const QList<double> &values, double goalMl, QSizeF size);
void paintHydrationTrend(QPainter &painter, QSizeF size, const HydrationTrendInputs &inputs);

struct ReservoirInputs {
    double fill = 0;
    double phase = 0;
    QColor primary;
    QColor secondary;
    QColor surface;
    QColor outlineVariant;
    bool dark = false;
    friend bool operator==(const ReservoirInputs &, const ReservoirInputs &) = default;
};

// The tank's rounded rectangle and its corner radius on a canvas.
QRectF reservoirTank(QSizeF size);
double reservoirCornerRadius(QSizeF size);
// The mean level of a wave (before its sine) in the tank shrunk by 4; none when the fill
// draws no water.
std::optional<double> reservoirWaveLevel(QSizeF size, double fill, double drop);
void paintReservoir(QPainter &painter, QSizeF size, const ReservoirInputs &inputs);

struct MiniGlassInputs {
    double fill = 0;
    QColor primary;
    QColor secondary;
    QColor outline;
    QColor surfaceHighest;
    friend bool operator==(const MiniGlassInputs &, const MiniGlassInputs &) = default;
};

// The top of the water in a glass; none when the fill draws no water.
std::optional<double> miniGlassWaterTop(QSizeF size, double fill);
void paintMiniGlass(QPainter &painter, QSizeF size, const MiniGlassInputs &inputs);

// The canvas font: the app's family at a pixel size given through point sizes (fractions kept).
QFont hydrationCanvasFont(double pixelSize, int weight);

} // namespace vevuvi
