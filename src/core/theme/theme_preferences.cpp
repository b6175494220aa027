#include "core/theme/theme_preferences.h"

#include "core/errors/core_error.h"
#include "core/shared/preferences_port.h"

#include <exception>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// The stored text under a key, none when nothing is stored; anything else is a TypeError.
std::optional<QString> storedText(PreferencesPort &preferences, const QString &key)
{
    const Value value = preferences.read(key);
    if (value.isNull())
        return std::nullopt;
    if (!value.isString())
        throw TypeError(u"Stored theme value \"%1\" is a %2, not a text"_s.arg(key, value.kindName()));
    return value.toString();
}

} // namespace

ThemePreferences::ThemePreferences(std::shared_ptr<PreferencesPort> preferences) : _preferences(std::move(preferences))
{
}

ThemePreferencesData ThemePreferences::read() const
{
    ThemePreferencesData data;
    const Value useSystem = _preferences->read(useSystemThemeKey);
    const std::optional<QString> modeName = storedText(*_preferences, selectedThemeModeKey);
    if (useSystem.isBool() && useSystem.toBool())
        data.mode = ThemeMode::system;
    else if (modeName == u"light"_s)
        data.mode = ThemeMode::light;
    else if (modeName == u"dark"_s)
        data.mode = ThemeMode::dark;
    else
        data.mode = ThemeMode::system;
    data.lightPalette = AppPaletteX::parse(storedText(*_preferences, selectedLightPaletteKey).value_or(QString()),
                                           AppPalette::vevuviTeal);
    data.darkPalette = AppPaletteX::parse(storedText(*_preferences, selectedDarkPaletteKey).value_or(QString()),
                                          AppPalette::midnightIndigo);
    return data;
}

void ThemePreferences::writeThemeMode(ThemeMode mode)
{
    ValueMap entries;
    entries.insert(useSystemThemeKey, mode == ThemeMode::system);
    entries.insert(selectedThemeModeKey, enumName(mode));
    _preferences->writeAll(entries);
}

void ThemePreferences::writeLightPalette(AppPalette palette)
{
    _preferences->write(selectedLightPaletteKey, enumName(palette));
}

void ThemePreferences::writeDarkPalette(AppPalette palette)
{
    _preferences->write(selectedDarkPaletteKey, enumName(palette));
}

void ThemePreferences::clear()
{
    std::exception_ptr firstFailure;
    for (const QString &key :
         {useSystemThemeKey, selectedThemeModeKey, selectedLightPaletteKey, selectedDarkPaletteKey}) {
        try {
            _preferences->remove(key);
        } catch (...) {
            if (!firstFailure)
                firstFailure = std::current_exception();
        }
    }
    if (firstFailure)
        std::rethrow_exception(firstFailure);
}

} // namespace vevuvi
