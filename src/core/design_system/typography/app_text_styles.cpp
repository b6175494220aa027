/*
 * Builds widget text styles from a theme and the fixed type scale. The widget overloads look up
 * the theme and pass on to the theme overloads.
 */
#include "core/design_system/typography/app_text_styles.h"

#include "core/design_system/theme/app_theme.h"

namespace vevuvi {

AppTextStyle AppTextStyles::resolve(const AppThemeData &theme, AppTextStyle style)
{
    style.family = TypographyTokens::fontFamily();
    style.familyFallback = {TypographyTokens::fontFamily()};
    style.fontVariations = TypographyTokens::fontVariations();
    if (!style.color)
        style.color = theme.colorScheme.onSurface;
    return style;
}

AppTextStyle AppTextStyles::role(const AppThemeData &theme, TypeRole role)
{
    AppTextStyle style = resolve(theme, theme.textTheme.style(role));
    // The scale has the last word on these three: titleMedium ends at 15.5, 600 and 1.5 whatever
    // the theme's style holds.
    const TypeScaleEntry entry = TypographyTokens::scale(role);
    style.size = entry.size;
    style.weight = entry.weight;
    style.height = entry.height;
    return style;
}

AppTextStyle AppTextStyles::role(const QWidget *context, TypeRole role)
{
    return AppTextStyles::role(AppTheme::of(context), role);
}

AppTextStyle AppTextStyles::muted(const AppThemeData &theme, std::optional<AppTextStyle> base)
{
    // A given base is not resolved again, so fields it leaves unset stay unset; its colour is
    // replaced even when set.
    AppTextStyle style = base ? std::move(*base) : bodyMedium(theme);
    style.color = theme.colorScheme.onSurfaceVariant.value_or(theme.colorScheme.onSurface);
    return style;
}

AppTextStyle AppTextStyles::muted(const QWidget *context, std::optional<AppTextStyle> base)
{
    return muted(AppTheme::of(context), std::move(base));
}

} // namespace vevuvi
