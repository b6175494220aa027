#include "core/theme/theme_cubit.h"

#include "core/errors/exception_info.h"
#include "core/theme/theme_preferences.h"

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

QString errorText(const std::exception_ptr &error)
{
    return exceptionText(error).value_or(u"Error"_s);
}

} // namespace

ThemeCubit::ThemeCubit(std::shared_ptr<ThemePreferences> preferences, QObject *parent)
    : Cubit(ThemeState{}, parent), _preferences(std::move(preferences))
{
}

ThemeCubit::~ThemeCubit() = default;

void ThemeCubit::load()
{
    if (state().status == ThemeLoadStatus::loading)
        return;
    emitState(state().copyWith(ThemeLoadStatus::loading));
    try {
        const ThemePreferencesData data = _preferences->read();
        emitState(state().copyWith(ThemeLoadStatus::ready, data.mode, data.lightPalette, data.darkPalette));
    } catch (...) {
        emitState(state().copyWith(ThemeLoadStatus::failure, std::nullopt, std::nullopt, std::nullopt,
                                   errorText(std::current_exception())));
    }
}

template <typename Write>
void ThemeCubit::change(ThemeState next, Write write)
{
    const ThemeState before = state();
    emitState(std::move(next));
    try {
        write();
    } catch (...) {
        emitState(before.copyWith(ThemeLoadStatus::failure, std::nullopt, std::nullopt, std::nullopt,
                                  errorText(std::current_exception())));
        throw;
    }
}

void ThemeCubit::setMode(ThemeMode mode)
{
    change(state().copyWith(ThemeLoadStatus::ready, mode), [&] { _preferences->writeThemeMode(mode); });
}

void ThemeCubit::setLightPalette(AppPalette palette)
{
    change(state().copyWith(ThemeLoadStatus::ready, std::nullopt, palette),
           [&] { _preferences->writeLightPalette(palette); });
}

void ThemeCubit::setDarkPalette(AppPalette palette)
{
    change(state().copyWith(ThemeLoadStatus::ready, std::nullopt, std::nullopt, palette),
           [&] { _preferences->writeDarkPalette(palette); });
}

void ThemeCubit::setPaletteFor(Brightness brightness, AppPalette palette)
{
    if (brightness == Brightness::dark)
        setDarkPalette(palette);
    else
        setLightPalette(palette);
}

void ThemeCubit::reset()
{
    _preferences->clear();
    emitState(ThemeState{}.copyWith(ThemeLoadStatus::ready));
}

void ThemeCubit::showDefaults()
{
    emitState(ThemeState{}.copyWith(ThemeLoadStatus::ready));
}

} // namespace vevuvi
