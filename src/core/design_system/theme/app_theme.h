#pragma once

#include "core/design_system/theme/didero_zedu_palette.h"
#include "core/design_system/typography/typography_tokens.h"
#include "core/theme/app_palette.h"

#include <QColor>
#include <QObject>
#include <QString>

#include <optional>

class QPalette;
class QWidget;

namespace vevuvi {

// The colour roles of a theme. Roles that a theme may leave out are optional; readers fall back
// as their component says (usually to the surface or on-surface colour).
struct AppColorScheme {
    Brightness brightness = Brightness::light;
    QColor primary;
    QColor onPrimary;
    std::optional<QColor> primaryContainer;
    QColor onPrimaryContainer;
    QColor secondary;
    QColor onSecondary;
    QColor secondaryContainer;
    QColor onSecondaryContainer;
    QColor tertiary;
    QColor onTertiary;
    QColor tertiaryContainer;
    QColor onTertiaryContainer;
    QColor surface;
    QColor onSurface;
    std::optional<QColor> onSurfaceVariant;
    std::optional<QColor> surfaceContainerLow;
    std::optional<QColor> surfaceContainerHighest;
    QColor outline;
    QColor outlineVariant;
    QColor error;
    QColor onError;
    QColor errorContainer;
    QColor onErrorContainer;
    QColor shadow;
    QColor scrim;
    QColor inverseSurface;
    QColor onInverseSurface;
    QColor inversePrimary;

    friend bool operator==(const AppColorScheme &, const AppColorScheme &) = default;
};

// Everything a theme gives the widgets: colour roles, the page background, state colours,
// the text styles and the calm palette.
struct AppThemeData {
    AppColorScheme colorScheme;
    QColor background;     // page background
    QColor focusColor;     // primary at 16 %
    QColor hoverColor;     // primary at 7 %
    QColor highlightColor; // primary at 8 %
    QString fontFamily;
    TextTheme textTheme;
    std::optional<DideroZeduPalette> dideroZedu;

    Brightness brightness() const noexcept { return colorScheme.brightness; }
    // The widget palette of the theme (Fusion's roles mapped from the colour roles).
    QPalette toPalette() const;
    // The application style sheet: the component radii, sizes and colours.
    QString styleSheet() const;
    // The calm palette of the theme, or the default one of its brightness.
    DideroZeduPalette dideroZeduPalette() const;
    // The theme between this one (t = 0) and `other` (t = 1): every colour interpolated, alpha
    // included; everything else, and a colour only one side has, from `other`.
    AppThemeData lerp(const AppThemeData &other, double t) const;

    friend bool operator==(const AppThemeData &, const AppThemeData &) = default;
};

struct LightTheme {
    static AppThemeData build(AppPalette palette);
};

struct DarkTheme {
    static AppThemeData build(AppPalette palette);
};

// The theme of a palette in a brightness (LightTheme or DarkTheme).
AppThemeData buildAppTheme(AppPalette palette, Brightness brightness);

// `color` with its alpha multiplied by `opacity`.
QColor withOpacity(QColor color, double opacity);
// `top` at `opacity` painted over the opaque `bottom`.
QColor blendOver(QColor top, double opacity, QColor bottom);
// Each channel, alpha included, from `a` at 0 to `b` at 1 (t is clamped to 0 … 1).
QColor lerpColor(const QColor &a, const QColor &b, double t);

// The theme of the application: one at a time, applied to every widget.
class AppTheme : public QObject {
    Q_OBJECT

public:
    // Applies `theme` to the application: Fusion style, its palette, its style sheet and the
    // default font; every open widget is repolished and repainted. Needs a QApplication.
    static void apply(const AppThemeData &theme);
    // One frame of a change of theme: the kit paints from `shown` and the widgets get its
    // palette, while the toolkit's style sheet is that of `sheetOf` (set again only when it
    // differs from the one in use). Style and font stay as the last apply() left them.
    static void applyFrame(const AppThemeData &shown, const AppThemeData &sheetOf);
    // The applied theme, or none before the first apply().
    static const AppThemeData *current();
    // The theme the widget is shown in: the applied one, else the vevuviTeal theme of the
    // brightness of the widget's palette (the application palette for a null widget).
    static const AppThemeData &of(const QWidget *context);
    // Whether the platform asked for dark colours, judged by the palette the application had
    // before the first apply().
    static Brightness systemBrightness();

    // Emits themeChanged() after every apply() and applyFrame().
    static AppTheme *notifier();

Q_SIGNALS:
    void themeChanged();

private:
    AppTheme() = default;
};

} // namespace vevuvi
