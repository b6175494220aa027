#pragma once

#include "core/shared/enum_names.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

class QFont;

namespace vevuvi {

// The fifteen roles of the type scale.
enum class TypeRole {
    displayLarge,
    displayMedium,
    displaySmall,
    headlineLarge,
    headlineMedium,
    headlineSmall,
    titleLarge,
    titleMedium,
    titleSmall,
    bodyLarge,
    bodyMedium,
    bodySmall,
    labelLarge,
    labelMedium,
    labelSmall,
};

constexpr auto enumNameTable(TypeRole)
{
    return enumNames(u"displayLarge", u"displayMedium", u"displaySmall", u"headlineLarge", u"headlineMedium",
                     u"headlineSmall", u"titleLarge", u"titleMedium", u"titleSmall", u"bodyLarge", u"bodyMedium",
                     u"bodySmall", u"labelLarge", u"labelMedium", u"labelSmall");
}

inline constexpr std::size_t typeRoleCount = 15;

// Size in logical pixels, weight on the 100 to 900 scale, line height as a multiple of the size.
struct TypeScaleEntry {
    double size = 14;
    int weight = 400;
    double height = 1.5;
    friend bool operator==(const TypeScaleEntry &, const TypeScaleEntry &) = default;
};

// One variable-font axis setting; engines and fonts without the axis ignore it.
struct FontVariation {
    QString axis;
    double value = 0;
    friend bool operator==(const FontVariation &, const FontVariation &) = default;
};

// A text style. Unset fields inherit from whatever the style is merged over.
struct AppTextStyle {
    std::optional<QString> family;
    QStringList familyFallback;
    std::optional<double> size;   // logical pixels
    std::optional<int> weight;    // 100 … 900
    std::optional<double> height; // line height, a multiple of the size
    std::optional<QColor> color;
    std::optional<double> letterSpacing; // logical pixels
    bool underline = false;
    bool strikeOut = false;
    QList<FontVariation> fontVariations;

    // The font of the style (sizes at 96 dpi: one logical pixel is 0.75 pt).
    QFont toFont() const;
    // The distance from one baseline to the next, in logical pixels.
    double lineHeightPixels() const;

    AppTextStyle withColor(QColor value) const
    {
        AppTextStyle copy = *this;
        copy.color = value;
        return copy;
    }

    friend bool operator==(const AppTextStyle &, const AppTextStyle &) = default;
};

// A style for every role.
class TextTheme {
public:
    const AppTextStyle &style(TypeRole role) const { return _styles[std::size_t(role)]; }
    AppTextStyle &style(TypeRole role) { return _styles[std::size_t(role)]; }
    TextTheme withStyle(TypeRole role, AppTextStyle value) const
    {
        TextTheme copy = *this;
        copy.style(role) = std::move(value);
        return copy;
    }

    friend bool operator==(const TextTheme &, const TextTheme &) = default;

private:
    std::array<AppTextStyle, typeRoleCount> _styles;
};

struct TypographyTokens {
    // The one family of every text, also its only fallback.
    static QString fontFamily();
    // The colour emoji face, tried after the text faces (installed by the setup: fonts-noto-color-emoji).
    static QString emojiFamily();
    // The axis "dots" at 1.0.
    static QList<FontVariation> fontVariations();
    static TypeScaleEntry scale(TypeRole role);

    // Each role of `theme` with the family, fallback, variations and the scale's size, weight
    // and line height; every other property (colour, spacing, decoration) carries over.
    static TextTheme applyFontVariations(const TextTheme &theme);

    // Registers the bundled font faces with the font database; later calls do nothing.
    // Returns whether the family is available.
    static bool ensureFontsLoaded();
};

} // namespace vevuvi
