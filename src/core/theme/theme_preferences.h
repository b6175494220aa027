#pragma once

#include "core/theme/theme_state.h"

#include <QString>

#include <memory>

namespace vevuvi {

class PreferencesPort;

struct ThemePreferencesData {
    ThemeMode mode = ThemeMode::system;
    AppPalette lightPalette = AppPalette::vevuviTeal;
    AppPalette darkPalette = AppPalette::midnightIndigo;
    friend bool operator==(const ThemePreferencesData &, const ThemePreferencesData &) = default;
};

// The theme choice in the preferences box of the active data scope.
class ThemePreferences {
public:
    static inline const QString useSystemThemeKey = QStringLiteral("use_system_theme");
    static inline const QString selectedThemeModeKey = QStringLiteral("selected_theme_mode");
    static inline const QString selectedLightPaletteKey = QStringLiteral("selected_light_palette");
    static inline const QString selectedDarkPaletteKey = QStringLiteral("selected_dark_palette");

    explicit ThemePreferences(std::shared_ptr<PreferencesPort> preferences);

    // The stored choice. Unknown names fall back (system, vevuviTeal, midnightIndigo); a stored
    // mode or palette that is not text throws TypeError; a failing read propagates.
    ThemePreferencesData read() const;
    // "use_system_theme" and "selected_theme_mode" in one batch.
    void writeThemeMode(ThemeMode mode);
    void writeLightPalette(AppPalette palette);
    void writeDarkPalette(AppPalette palette);
    // Removes the four keys. Every removal is tried; the first failure is rethrown after all ran.
    void clear();

private:
    std::shared_ptr<PreferencesPort> _preferences;
};

} // namespace vevuvi
