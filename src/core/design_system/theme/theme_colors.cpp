/*
 * Reads colour roles from the theme that AppTheme::of finds for the widget, and replaces an
 * optional role the theme leaves unset with one derived from a role it has.
 */
#include "core/design_system/theme/theme_colors.h"

#include "core/design_system/theme/app_theme.h"

namespace vevuvi {

const AppColorScheme &schemeOf(const QWidget *context)
{
    return AppTheme::of(context).colorScheme;
}

QColor mutedColor(const QWidget *context)
{
    const AppColorScheme &scheme = schemeOf(context);
    return scheme.onSurfaceVariant.value_or(scheme.onSurface);
}

QColor primaryContainerColor(const QWidget *context)
{
    const AppColorScheme &scheme = schemeOf(context);
    return scheme.primaryContainer.value_or(withOpacity(scheme.primary, 0.18));
}

} // namespace vevuvi
