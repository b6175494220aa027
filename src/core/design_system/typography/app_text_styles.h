#pragma once

#include "core/design_system/typography/typography_tokens.h"

#include <optional>

class QWidget;

namespace vevuvi {

struct AppThemeData;

// Styles of single widgets, resolved against a theme: the theme's style of the role with the
// family, fallback and variations set, the role's size, weight and line height, and the
// style's own colour or else the theme's on-surface colour.
struct AppTextStyles {
    static AppTextStyle role(const AppThemeData &theme, TypeRole role);
    static AppTextStyle role(const QWidget *context, TypeRole role);

    static AppTextStyle titleLarge(const AppThemeData &theme) { return role(theme, TypeRole::titleLarge); }
    static AppTextStyle titleMedium(const AppThemeData &theme) { return role(theme, TypeRole::titleMedium); }
    static AppTextStyle titleSmall(const AppThemeData &theme) { return role(theme, TypeRole::titleSmall); }
    static AppTextStyle bodyMedium(const AppThemeData &theme) { return role(theme, TypeRole::bodyMedium); }
    static AppTextStyle bodySmall(const AppThemeData &theme) { return role(theme, TypeRole::bodySmall); }
    static AppTextStyle labelLarge(const AppThemeData &theme) { return role(theme, TypeRole::labelLarge); }
    static AppTextStyle titleLarge(const QWidget *context) { return role(context, TypeRole::titleLarge); }
    static AppTextStyle titleMedium(const QWidget *context) { return role(context, TypeRole::titleMedium); }
    static AppTextStyle titleSmall(const QWidget *context) { return role(context, TypeRole::titleSmall); }
    static AppTextStyle bodyMedium(const QWidget *context) { return role(context, TypeRole::bodyMedium); }
    static AppTextStyle bodySmall(const QWidget *context) { return role(context, TypeRole::bodySmall); }
    static AppTextStyle labelLarge(const QWidget *context) { return role(context, TypeRole::labelLarge); }

    // The family, fallback and variations set; the style's colour kept, else on-surface.
    static AppTextStyle resolve(const AppThemeData &theme, AppTextStyle style);

    // `base` (bodyMedium when none) in the on-surface-variant colour (on-surface when the theme
    // has none). For secondary lines, hints and captions.
    static AppTextStyle muted(const AppThemeData &theme, std::optional<AppTextStyle> base = std::nullopt);
    static AppTextStyle muted(const QWidget *context, std::optional<AppTextStyle> base = std::nullopt);
};

} // namespace vevuvi
