#pragma once

#include "core/shared/state_machine.h"
#include "core/theme/theme_state.h"

#include <memory>

namespace vevuvi {

class ThemePreferences;

// The user's theme choice (mode, light palette, dark palette), kept in the preferences of the
// active data scope. One for the process.
class ThemeCubit : public Cubit<ThemeState> {
    Q_OBJECT

public:
    explicit ThemeCubit(std::shared_ptr<ThemePreferences> preferences, QObject *parent = nullptr);
    ~ThemeCubit() override;

    // Reads the stored choice. Does nothing while a load runs. A failing read gives status
    // failure with the error text and keeps the mode and palettes shown; nothing is thrown.
    void load();

    // Shown at once, then stored. A failing write brings back the state from before the call
    // with status failure and the error text, and rethrows.
    void setMode(ThemeMode mode);
    void setLightPalette(AppPalette palette);
    void setDarkPalette(AppPalette palette);
    // The dark palette for dark, the light palette otherwise.
    void setPaletteFor(Brightness brightness, AppPalette palette);

    // Removes the stored choice, then shows the defaults (ready). A failing removal
    // propagates and leaves the state as it was.
    void reset();
    // Shows the defaults (ready) without touching the store, for a store already emptied.
    void showDefaults();

private:
    template <typename Write>
    void change(ThemeState next, Write write);

    std::shared_ptr<ThemePreferences> _preferences;
};

} // namespace vevuvi
