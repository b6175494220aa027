#pragma once

#include "core/theme/app_palette.h"

#include <QColor>

#include <array>

namespace vevuvi {

// The colours of one palette in one brightness.
struct AppPaletteData {
    AppPalette palette = AppPalette::vevuviTeal;
    Brightness brightness = Brightness::light;
    QColor primary;
    QColor onPrimary;
    QColor primaryContainer;
    QColor onPrimaryContainer;
    QColor secondary;
    QColor onSecondary;
    QColor secondaryContainer;
    QColor onSecondaryContainer;
    QColor tertiary;
    QColor onTertiary;
    QColor tertiaryContainer;
    QColor onTertiaryContainer;
    QColor background;
    QColor surface;
    QColor surfaceHighest;
    QColor onSurface;
    QColor onSurfaceVariant;
    QColor outline;
    QColor outlineVariant;
    QColor success;
    QColor warning;
    QColor danger;
    QColor glassFill;
    QColor glassTint;
    QColor shadow;
    QColor gradientStart;
    QColor gradientEnd;

    // The swatch of the palette: primary, secondary, tertiary, surfaceHighest.
    std::array<QColor, 4> previewColors() const { return {primary, secondary, tertiary, surfaceHighest}; }

    // The fixed data of a palette in a brightness (one of twelve).
    static const AppPaletteData &of(AppPalette palette, Brightness brightness);

    friend bool operator==(const AppPaletteData &, const AppPaletteData &) = default;
};

} // namespace vevuvi
