#include "core/theme/theme_state.h"

namespace vevuvi {

ThemeState ThemeState::copyWith(ThemeLoadStatus newStatus, std::optional<ThemeMode> newMode,
                                std::optional<AppPalette> newLightPalette, std::optional<AppPalette> newDarkPalette,
                                std::optional<QString> newErrorMessage, bool clearError) const
{
    ThemeState next;
    next.status = newStatus;
    next.mode = newMode.value_or(mode);
    next.lightPalette = newLightPalette.value_or(lightPalette);
    next.darkPalette = newDarkPalette.value_or(darkPalette);
    next.errorMessage = clearError ? std::nullopt : std::move(newErrorMessage);
    return next;
}

Brightness resolveBrightness(ThemeMode mode, Brightness systemBrightness) noexcept
{
    switch (mode) {
    case ThemeMode::light:
        return Brightness::light;
    case ThemeMode::dark:
        return Brightness::dark;
    case ThemeMode::system:
        break;
    }
    return systemBrightness;
}

} // namespace vevuvi
