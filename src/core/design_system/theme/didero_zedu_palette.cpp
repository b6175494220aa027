/*
 * Builds the twelve-colour set from palette data, blends two sets into one and finds the set that
 * belongs to a widget's theme. The sets are plain values filled by position, so the order of the
 * struct's fields binds both builders.
 */
#include "core/design_system/theme/didero_zedu_palette.h"

#include "core/design_system/theme/app_palette_data.h"
#include "core/design_system/theme/app_theme.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>

namespace vevuvi {
DideroZeduPalette DideroZeduPalette::fromPalette(const AppPaletteData &data)
{
    // Filled by position: all the fields are QColor, so two swapped entries would compile and only
    // show as wrong colours.
    return {data.primary, data.secondary, data.tertiary,  data.primaryContainer, data.success,       data.warning,
            data.danger,  data.glassFill, data.glassTint, data.shadow,           data.gradientStart, data.gradientEnd};
}

const DideroZeduPalette &DideroZeduPalette::light()
{
    // Made on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const DideroZeduPalette value = fromPalette(AppPaletteData::of(AppPalette::vevuviTeal, Brightness::light));
    return value;
}

const DideroZeduPalette &DideroZeduPalette::dark()
{
    static const DideroZeduPalette value = fromPalette(AppPaletteData::of(AppPalette::vevuviTeal, Brightness::dark));
    return value;
}

DideroZeduPalette DideroZeduPalette::lerp(const DideroZeduPalette &other, double t) const
{
    // Same order as the fields; a field left off the end would become an invalid colour.
    return {lerpColor(primary, other.primary, t),
            lerpColor(secondary, other.secondary, t),
            lerpColor(tertiary, other.tertiary, t),
            lerpColor(primaryContainer, other.primaryContainer, t),
            lerpColor(success, other.success, t),
            lerpColor(warning, other.warning, t),
            lerpColor(danger, other.danger, t),
            lerpColor(glassFill, other.glassFill, t),
            lerpColor(glassTint, other.glassTint, t),
            lerpColor(shadow, other.shadow, t),
            lerpColor(gradientStart, other.gradientStart, t),
            lerpColor(gradientEnd, other.gradientEnd, t)};
}

QLinearGradient DideroZeduPalette::backgroundGradient(const QRectF &area) const
{
    QLinearGradient gradient(area.topLeft(), area.bottomRight());
    gradient.setColorAt(0, gradientStart);
    gradient.setColorAt(1, gradientEnd);
    return gradient;
}

DideroZeduPalette DideroZeduPalette::of(const QWidget *context)
{
    // Returned by value, so a caller's copy does not change with the theme.
    return AppTheme::of(context).dideroZeduPalette();
}

} // namespace vevuvi
