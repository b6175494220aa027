#pragma once

#include <QColor>

#include <optional>

class QPainter;
class QWidget;

namespace vevuvi {

// Paints the body of an accented card over all of `widget`: clipped to its rectangle rounded by
// `radius`, filled with `tint` when given, and a bar of `barWidth` in `accent` along the start
// edge (the right one in right-to-left). The clip stays set on `painter`.
void paintAccentedCardBody(QPainter &painter, const QWidget &widget, qreal radius, int barWidth, const QColor &accent,
                           const std::optional<QColor> &tint = std::nullopt);

} // namespace vevuvi
