/*
 * Resolves the cubit's mode and the system's brightness to one palette and brightness, and hands
 * the theme built from them to a transition. Construction and each change the cubit signals go
 * through the same refresh, which does nothing when that pair is already applied.
 */
#include "core/design_system/theme/app_theme_host.h"

#include "core/design_system/motion/app_theme_transition.h"
#include "core/design_system/theme/app_theme.h"
#include "core/theme/theme_cubit.h"

namespace vevuvi {

AppThemeHost::AppThemeHost(std::shared_ptr<ThemeCubit> cubit, BrightnessSource systemBrightness, QObject *parent)
    : QObject(parent),
      _cubit(std::move(cubit)),
      _systemBrightness(systemBrightness ? std::move(systemBrightness) : BrightnessSource(&AppTheme::systemBrightness)),
      _transition(new AppThemeTransition(this))
{
    connect(_cubit.get(), &StateMachineBase::changed, this, &AppThemeHost::refresh);
    refresh();
}

AppThemeHost::~AppThemeHost() = default;

void AppThemeHost::refresh()
{
    const ThemeState &state = _cubit->state();
    const Brightness brightness = resolveBrightness(state.mode, _systemBrightness());
    const AppPalette palette = state.paletteFor(brightness);
    const std::pair<AppPalette, Brightness> next{palette, brightness};
    // An equal pair is still built and applied while AppTheme has no current theme.
    if (_applied == next && AppTheme::current())
        return;
    _applied = next;
    _transition->transitionTo(buildAppTheme(palette, brightness));
}

} // namespace vevuvi
