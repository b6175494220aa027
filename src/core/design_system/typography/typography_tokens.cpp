#include "core/design_system/typography/typography_tokens.h"

#include <QFont>
#include <QFontDatabase>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vevuvi {

QFont AppTextStyle::toFont() const
{
    TypographyTokens::ensureFontsLoaded();
    QFont font;
    if (family) {
        QStringList families{*family};
        for (const QString &fallback : familyFallback) {
            if (!families.contains(fallback))
                families << fallback;
        }
        // An emoji the text font lacks is drawn in colour, even where a system font has a plain
        // glyph for it ("✈️", "❤️"): the colour face comes before the system's own fallback.
        if (!families.contains(TypographyTokens::emojiFamily()))
            families << TypographyTokens::emojiFamily();
        font.setFamilies(families);
    }
    if (size)
        font.setPointSizeF(*size * 0.75);
    if (weight)
        font.setWeight(QFont::Weight(std::clamp(*weight, 100, 900)));
    if (letterSpacing)
        font.setLetterSpacing(QFont::AbsoluteSpacing, *letterSpacing);
    font.setUnderline(underline);
    font.setStrikeOut(strikeOut);
    // Font variations need Qt 6.7; the bundled static faces have no such axis anyway.
    return font;
}

double AppTextStyle::lineHeightPixels() const
{
    return size.value_or(14) * height.value_or(1.0);
}

QString TypographyTokens::fontFamily()
{
    return u"Vazirmatn"_s;
}

QString TypographyTokens::emojiFamily()
{
    return u"Noto Color Emoji"_s;
}

QList<FontVariation> TypographyTokens::fontVariations()
{
    return {FontVariation{u"dots"_s, 1.0}};
}

TypeScaleEntry TypographyTokens::scale(TypeRole role)
{
    static constexpr TypeScaleEntry table[typeRoleCount] = {
        {44, 700, 1.25},  // displayLarge
        {36, 700, 1.25},  // displayMedium
        {30, 600, 1.25},  // displaySmall
        {28, 700, 1.25},  // headlineLarge
        {24, 600, 1.25},  // headlineMedium
        {19, 600, 1.5},   // headlineSmall
        {18, 600, 1.5},   // titleLarge
        {15.5, 600, 1.5}, // titleMedium
        {14, 500, 1.5},   // titleSmall
        {15, 400, 1.7},   // bodyLarge
        {14, 400, 1.7},   // bodyMedium
        {12, 400, 1.5},   // bodySmall
        {14, 600, 1.5},   // labelLarge
        {12, 500, 1.5},   // labelMedium
        {11, 500, 1.5},   // labelSmall
    };
    return table[std::size_t(role) % typeRoleCount];
}

TextTheme TypographyTokens::applyFontVariations(const TextTheme &theme)
{
    TextTheme result = theme;
    for (std::size_t i = 0; i < typeRoleCount; ++i) {
        const TypeRole role = TypeRole(i);
        AppTextStyle &style = result.style(role);
        const TypeScaleEntry entry = scale(role);
        style.family = fontFamily();
        style.familyFallback = {fontFamily()};
        style.fontVariations = fontVariations();
        style.size = entry.size;
        style.weight = entry.weight;
        style.height = entry.height;
    }
    return result;
}

bool TypographyTokens::ensureFontsLoaded()
{
    static const bool loaded = [] {
        bool any = false;
        for (const char *face : {"Light", "Regular", "Medium", "SemiBold", "Bold", "ExtraBold"}) {
            const QString path = u":/fonts/Vazirmatn-%1.ttf"_s.arg(QLatin1String(face));
            if (QFontDatabase::addApplicationFont(path) >= 0)
                any = true;
        }
        return any;
    }();
    // Asked for every font made; the answer cannot change once the faces are added.
    static const bool available = loaded && QFontDatabase::hasFamily(fontFamily());
    return available;
}

} // namespace vevuvi
