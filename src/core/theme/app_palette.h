#pragma once

#include "core/shared/enum_names.h"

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

inline constexpr std::array<AppPalette, 6> allAppPalettes{AppPalette::vevuviTeal,     AppPalette::oceanMist,
                                                          AppPalette::lavenderCalm,   AppPalette::warmSand,
                                                          AppPalette::midnightIndigo, AppPalette::roseSage};

enum class Brightness { light, dark };

constexpr auto enumNameTable(Brightness)
{
    return enumNames(u"light", u"dark");
}

struct AppPaletteX {
    // The palette whose name equals `name` exactly (letter case counts), else `fallback`.
    static AppPalette parse(QStringView name, AppPalette fallback) noexcept;
};

} // namespace vevuvi
