#pragma once

#include "core/theme/app_palette.h"
#include "core/theme/theme_state.h"

#include <QObject>

#include <functional>
#include <memory>
#include <optional>

namespace vevuvi {

class AppThemeTransition;
class ThemeCubit;

// Keeps the application's theme in step with a ThemeCubit: builds the light and the dark theme
// of the chosen palettes and applies the one the mode asks for: the first at once, every later
// change as a 200 ms crossfade (AppThemeTransition).
class AppThemeHost : public QObject {
    Q_OBJECT

public:
    using BrightnessSource = std::function<Brightness()>;

    // `systemBrightness` answers what the platform asks for (AppTheme::systemBrightness by default).
    explicit AppThemeHost(std::shared_ptr<ThemeCubit> cubit, BrightnessSource systemBrightness = {},
                          QObject *parent = nullptr);
    ~AppThemeHost() override;

    // The brightness now shown.
    Brightness brightness() const noexcept { return _applied ? _applied->second : Brightness::light; }
    // Rebuilds and applies from the cubit's state (also when the system's choice changed).
    void refresh();
    AppThemeTransition *transition() const noexcept { return _transition; }

private:
    std::shared_ptr<ThemeCubit> _cubit;
    BrightnessSource _systemBrightness;
    AppThemeTransition *_transition;
    std::optional<std::pair<AppPalette, Brightness>> _applied;
};

} // namespace vevuvi
