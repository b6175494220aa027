#pragma once

#include <QColor>
#include <QLinearGradient>

class QWidget;

namespace vevuvi {

struct AppPaletteData;

// The calm colour set that many screens paint with; every theme carries one.
struct DideroZeduPalette {
    QColor primary;
    QColor secondary;
    QColor tertiary;
    QColor primaryContainer;
    QColor success;
    QColor warning;
    QColor danger;
    QColor glassFill;
    QColor glassTint;
    QColor shadow;
    QColor gradientStart;
    QColor gradientEnd;

    static DideroZeduPalette fromPalette(const AppPaletteData &data);
    // From the vevuviTeal light and dark data.
    static const DideroZeduPalette &light();
    static const DideroZeduPalette &dark();

    // Every colour interpolated linearly (alpha included) from this one at 0 to `other` at 1.
    DideroZeduPalette lerp(const DideroZeduPalette &other, double t) const;

    // From the top-left to the bottom-right corner of `area`, gradientStart to gradientEnd.
    QLinearGradient backgroundGradient(const QRectF &area) const;

    // The palette of the theme the widget is shown in: the applied theme's, or the default
    // for the brightness of the widget's palette when no theme has been applied.
    static DideroZeduPalette of(const QWidget *context);

    friend bool operator==(const DideroZeduPalette &, const DideroZeduPalette &) = default;
};

} // namespace vevuvi
