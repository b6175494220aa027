#pragma once

#include "core/shared/enum_names.h"
#include "core/theme/app_palette.h"

#include <QString>

#include <optional>

namespace vevuvi {

// Whether the application follows the system's light or dark choice or fixes one.
enum class ThemeMode { system, light, dark };

constexpr auto enumNameTable(ThemeMode)
{
    return enumNames(u"system", u"light", u"dark");
}

enum class ThemeLoadStatus { initial, loading, ready, failure };

constexpr auto enumNameTable(ThemeLoadStatus)
{
    return enumNames(u"initial", u"loading", u"ready", u"failure");
}

struct ThemeState {
    ThemeMode mode = ThemeMode::system;
    AppPalette lightPalette = AppPalette::vevuviTeal;
    AppPalette darkPalette = AppPalette::midnightIndigo;
    ThemeLoadStatus status = ThemeLoadStatus::initial;
    std::optional<QString> errorMessage;

    // The given status; mode and palettes kept unless given; the error message is the given
    // one or none (never carried over), and `clearError` forces none.
    ThemeState copyWith(ThemeLoadStatus newStatus, std::optional<ThemeMode> newMode = std::nullopt,
                        std::optional<AppPalette> newLightPalette = std::nullopt,
                        std::optional<AppPalette> newDarkPalette = std::nullopt,
                        std::optional<QString> newErrorMessage = std::nullopt, bool clearError = false) const;

    // The palette for a brightness.
    AppPalette paletteFor(Brightness brightness) const noexcept
    {
        return brightness == Brightness::dark ? darkPalette : lightPalette;
    }

    friend bool operator==(const ThemeState &, const ThemeState &) = default;
};

// The brightness to show for a mode; `system` follows `systemBrightness`.
Brightness resolveBrightness(ThemeMode mode, Brightness systemBrightness) noexcept;

// The theme field of the settings record; an unknown stored name reads as system.
enum class AppThemePreference { system, light, dark };

constexpr auto enumNameTable(AppThemePreference)
{
    return enumNames(u"system", u"light", u"dark");
}

inline AppThemePreference parseAppThemePreference(QStringView name) noexcept
{
    return enumFromName(name, AppThemePreference::system);
}

} // namespace vevuvi
