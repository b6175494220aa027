#pragma once

#include <QColor>

class QPainter;
class QRectF;
class QWidget;

namespace vevuvi {

struct AppThemeData;

// A filled, rounded, bordered box.
struct BoxDecoration {
    QColor fill;
    double radius = 0;
    QColor border; // invalid: no border
    double borderWidth = 0;

    // Paints the box inside `rect` (the border inside the rectangle).
    void paint(QPainter &painter, const QRectF &rect) const;
    friend bool operator==(const BoxDecoration &, const BoxDecoration &) = default;
};

struct DesktopVisualTokens {
    // A desktop panel: low surface container (surface when the theme has none), radius 14,
    // a one-pixel outline-variant border.
    static BoxDecoration glassDecoration(const AppThemeData &theme);
    static BoxDecoration glassDecoration(const QWidget *context);
};

} // namespace vevuvi
