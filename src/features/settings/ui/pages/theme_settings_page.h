#pragma once

#include "core/theme/app_palette.h"

#include <QWidget>

#include <functional>
#include <memory>

class QAbstractButton;
class QVBoxLayout;

namespace vevuvi {

class AppIconView;
class AppSegmentedControl;
class AppText;
class ThemeCubit;

// The display mode and, for the brightness shown, the six palettes previewed in their own
// colours; a button restores the defaults. Shows the theme machine and calls it, nothing more.
class ThemeSettingsPage final : public QWidget {
    Q_OBJECT

public:
    using SystemBrightness = std::function<Brightness()>;

    // `systemBrightness`: the platform's brightness, the application theme's when none is given.
    explicit ThemeSettingsPage(std::shared_ptr<ThemeCubit> cubit, SystemBrightness systemBrightness = {},
                               QWidget *parent = nullptr);

    Brightness effectiveBrightness() const;
    AppSegmentedControl *modeControl() const noexcept { return _modes; }
    AppText *paletteHeading() const noexcept { return _heading; }
    // The sun or the moon before the heading.
    AppIconView *paletteHeadingIcon() const noexcept { return _headingIcon; }
    AppText *hint() const noexcept { return _hint; }
    // The row of the palette in the list shown.
    QAbstractButton *paletteRow(AppPalette palette) const;
    QAbstractButton *resetButton() const noexcept { return _reset; }

private:
    void render();

    std::shared_ptr<ThemeCubit> _cubit;
    SystemBrightness _systemBrightness;
    AppSegmentedControl *_modes;
    AppText *_heading;
    AppIconView *_headingIcon;
    AppText *_hint;
    QVBoxLayout *_rows;
    QList<QAbstractButton *> _paletteRows;
    QAbstractButton *_reset;
};

} // namespace vevuvi
