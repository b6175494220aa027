#pragma once

#include "core/shared/enum_names.h"

#include <QColor>
#include <QString>
#include <QStringView>

#include <array>

namespace vevuvi {

// The six named colour palettes, stored by name.
enum class AppPalette { vevuviTeal, oceanMist, lavenderCalm, warmSand, midnightIndigo, roseSage };

constexpr auto enumNameTable(AppPalette)
{
    return enumNames(u"vevuviTeal", u"oceanMist", u"lavenderCalm", u"warmSand", u"midnightIndigo", u"roseSage");
}

inline constexpr std::array<AppPalette, 6> allAppPalettes{AppPalette::vevuviTeal,   AppPalette::oceanMist,
                                                          AppPalette::lavenderCalm, AppPalette::warmSand,
                                                          AppPalette::midnightIndigo, AppPalette::roseSage};

enum class Brightness { light, dark };

constexpr auto enumNameTable(Brightness) { return enumNames(u"light", u"dark"); }

struct AppPaletteX {
    // The palette whose name equals `name` exactly (letter case counts), else `fallback`.
    static AppPalette parse(QStringView name, AppPalette fallback) noexcept;
};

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
