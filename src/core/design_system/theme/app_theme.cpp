/*
 * Builds themes from palette data, turns them into a Qt palette and style sheet, and puts them on
 * the running application. apply() sets style and font once per call and then goes through
 * applyFrame(), which replaces the current theme, recolours widgets and announces the change.
 * ThemeColorMap pairs the role colours of the old and new theme, so that colours a widget was
 * given earlier can be translated. The current theme, the theme of the style sheet and the change
 * being announced are process-wide state kept in function-local statics.
 */
#include "core/design_system/theme/app_theme.h"

#include "core/design_system/inputs/app_wheel_guard.h"

#include "core/design_system/theme/app_palette_data.h"
#include "core/design_system/theme/app_style.h"
#include "core/design_system/theme/theme_follow.h"

#include <QApplication>
#include <QFont>
#include <QPalette>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>

#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Owns the applied theme and is empty until the first applyFrame(). Each applyFrame() replaces the
// object, so pointers and references to it last only until the next one.
std::unique_ptr<AppThemeData> &currentTheme()
{
    static std::unique_ptr<AppThemeData> theme;
    return theme;
}

// The theme whose style sheet the toolkit has now (it turns half-way through a change).
std::unique_ptr<AppThemeData> &sheetTheme()
{
    static std::unique_ptr<AppThemeData> theme;
    return theme;
}

// The change being announced, while themeChanged() runs.
const ThemeColorMap *&announcedChange()
{
    // Points at a local variable of applyFrame(), so it has to be reset before that function
    // returns.
    static const ThemeColorMap *change = nullptr;
    return change;
}

// Name of the dynamic property that keepOwnColors() writes and keepsOwnColors() reads.
constexpr auto keepOwnColorsProperty = "vevuviKeepOwnColors";

// The colour roles of a theme in the order a colour is matched against them: where two roles
// share a colour in one theme, the first one wins.
std::vector<QColor> roleColors(const AppThemeData &theme)
{
    const AppColorScheme &c = theme.colorScheme;
    const DideroZeduPalette calm = theme.dideroZeduPalette();
    // Missing optional colours are replaced rather than skipped, so every theme yields a list of
    // the same length and order. ThemeColorMap relies on that, because it pairs two lists by
    // index.
    const auto orSurface = [&c](const std::optional<QColor> &color) { return color.value_or(c.surface); };
    // Order decides ties. buildAppTheme() gives inverseSurface the same colour as onSurface, for
    // example, so a widget colour equal to both follows onSurface, which stands earlier.
    return {c.primary,
            c.onPrimary,
            c.primaryContainer.value_or(withOpacity(c.primary, 0.18)),
            c.onPrimaryContainer,
            c.secondary,
            c.onSecondary,
            c.secondaryContainer,
            c.onSecondaryContainer,
            c.tertiary,
            c.onTertiary,
            c.tertiaryContainer,
            c.onTertiaryContainer,
            c.surface,
            c.onSurface,
            c.onSurfaceVariant.value_or(c.onSurface),
            orSurface(c.surfaceContainerLow),
            orSurface(c.surfaceContainerHighest),
            theme.background,
            c.outline,
            c.outlineVariant,
            c.error,
            c.onError,
            c.errorContainer,
            c.onErrorContainer,
            c.inverseSurface,
            c.onInverseSurface,
            c.inversePrimary,
            calm.primary,
            calm.secondary,
            calm.tertiary,
            calm.primaryContainer,
            calm.success,
            calm.warning,
            calm.danger,
            calm.glassFill,
            calm.glassTint,
            calm.gradientStart,
            calm.gradientEnd};
}

// Translates the solid colours set on a widget's own palette through the change. Colours that
// match no role stay as they are.
void followPalette(QWidget *widget, const ThemeColorMap &change)
{
    QPalette palette = widget->palette();
    bool changed = false;
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        // NoRole lies inside the range of role numbers, so the loop has to step over it
        // explicitly.
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto r = QPalette::ColorRole(role);
            // Only brushes that were set explicitly are touched; writing the others would turn
            // inherited colours into the widget's own and stop them from following the application
            // palette.
            if (r == QPalette::NoRole || !palette.isBrushSet(group, r))
                continue;
            const QBrush &brush = palette.brush(group, r);
            // Gradients and textures have no single colour that could be matched to a role.
            if (brush.style() != Qt::SolidPattern)
                continue;
            if (const std::optional<QColor> next = change.map(brush.color()); next && *next != brush.color()) {
                palette.setColor(group, r, *next);
                changed = true;
            }
        }
    }
    // Setting an unchanged palette would only cost needless work for the widget.
    if (changed)
        widget->setPalette(palette);
}

// Empty until systemBrightness() has judged the original palette; afterwards it keeps that answer
// for the life of the process.
std::optional<Brightness> &capturedSystemBrightness()
{
    static std::optional<Brightness> brightness;
    return brightness;
}

// Writes a colour for the style sheet with alpha as a fraction of three decimals, such as
// "rgba(18, 52, 86, 0.380)". mapStyleSheet() recognises this form as well.
QString css(const QColor &color)
{
    return u"rgba(%1, %2, %3, %4)"_s.arg(color.red())
        .arg(color.green())
        .arg(color.blue())
        .arg(QString::number(color.alphaF(), 'f', 3));
}

// Starts every type role with the same text colour; the other style values stay at the defaults of
// TextTheme.
TextTheme baseTextTheme(const QColor &onSurface)
{
    TextTheme theme;
    for (std::size_t i = 0; i < typeRoleCount; ++i)
        theme.style(TypeRole(i)).color = onSurface;
    return theme;
}

} // namespace

QColor withOpacity(QColor color, double opacity)
{
    // Multiplies instead of replacing, so a colour that is already translucent gets fainter: alpha
    // 0.5 at opacity 0.38 becomes 0.19.
    color.setAlphaF(float(std::clamp(color.alphaF() * opacity, 0.0, 1.0)));
    return color;
}

QColor blendOver(QColor top, double opacity, QColor bottom)
{
    // The weight combines the top colour's own alpha with the opacity. With an opaque top at 0.20,
    // a channel of 1.0 over 0.0 gives 0.20. The result keeps the bottom's alpha, so it is opaque
    // over an opaque surface.
    const double a = std::clamp(top.alphaF() * opacity, 0.0, 1.0);
    const auto mix = [a](double t, double b) { return t * a + b * (1 - a); };
    return QColor::fromRgbF(float(mix(top.redF(), bottom.redF())), float(mix(top.greenF(), bottom.greenF())),
                            float(mix(top.blueF(), bottom.blueF())), bottom.alphaF());
}

ThemeColorMap::ThemeColorMap(const AppThemeData &from, const AppThemeData &to)
{
    // Both lists come from roleColors(), so equal indexes mean the same role in the two themes.
    const std::vector<QColor> before = roleColors(from);
    const std::vector<QColor> after = roleColors(to);
    for (std::size_t i = 0; i < before.size() && i < after.size(); ++i) {
        // Fully transparent source colours are left out because map() divides by the source's
        // alpha; invalid colours on either side have nothing to translate.
        if (before[i].isValid() && after[i].isValid() && before[i].alpha() > 0)
            _pairs.emplace_back(before[i], after[i]);
    }
    // Nothing moves when the two themes have the same colours.
    if (std::all_of(_pairs.begin(), _pairs.end(), [](const auto &pair) { return pair.first == pair.second; }))
        _pairs.clear();
}

// Finds the first role with the same red, green and blue and returns its counterpart in the new
// theme, or nothing when no role matches.
std::optional<QColor> ThemeColorMap::map(const QColor &color) const
{
    if (!color.isValid() || color.alpha() == 0)
        return std::nullopt;
    // Alpha is masked off, so a faded tint of a role still counts as that role.
    const QRgb rgb = color.rgb() & 0xFFFFFFu;
    for (const auto &[from, to] : _pairs) {
        if ((from.rgb() & 0xFFFFFFu) != rgb)
            continue;
        QColor out = to;
        // Keeps the colour's alpha in proportion to its role. If the role goes from alpha 0.5 to
        // 0.8, a colour at 0.25 becomes 0.4; between two opaque roles, a tint at 0.16 stays at
        // 0.16.
        out.setAlphaF(float(std::clamp(double(color.alphaF()) * to.alphaF() / from.alphaF(), 0.0, 1.0)));
        return out;
    }
    return std::nullopt;
}

// Copies the sheet piece by piece, replacing the colours that map() knows and leaving all other
// text exactly as written.
QString ThemeColorMap::mapStyleSheet(const QString &sheet) const
{
    if (_pairs.empty() || sheet.isEmpty())
        return sheet;
    // Group 1 holds hex digits, groups 2 to 4 the decimal channels and group 5 the character after
    // blue. Eight digits are tried before six, and the lookahead rejects runs of another length,
    // so "#1234567" is not read as a six-digit colour. Named colours and three-digit hex are not
    // matched.
    static const QRegularExpression colour(
        uR"(#([0-9A-Fa-f]{8}|[0-9A-Fa-f]{6})(?![0-9A-Fa-f])|rgba?\(\s*(\d{1,3})\s*,\s*(\d{1,3})\s*,\s*(\d{1,3})\s*([,)]))"_s);
    QString out;
    qsizetype last = 0;
    QRegularExpressionMatchIterator it = colour.globalMatch(sheet);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        // Carries over the text between the previous match and this one; `last` marks how far the
        // input has been consumed.
        out += QStringView(sheet).mid(last, match.capturedStart() - last);
        last = match.capturedEnd();
        const QString hex = match.captured(1);
        if (!hex.isEmpty()) {
            // "#aarrggbb" as the toolkit reads it, alpha first.
            const QColor found(u"#"_s + hex);
            const std::optional<QColor> next = map(found);
            // The replacement keeps the number of digits found, so a six-digit colour stays six
            // digits and drops any alpha of the new role.
            out += !next ? match.captured(0) : next->name(hex.size() == 8 ? QColor::HexArgb : QColor::HexRgb);
            continue;
        }
        // Built without alpha, since only the channels are looked up and written back. A channel
        // above 255 makes the colour invalid, map() then returns nothing and the text stays.
        const QColor found(match.captured(2).toInt(), match.captured(3).toInt(), match.captured(4).toInt());
        const std::optional<QColor> next = map(found);
        if (!next) {
            out += match.captured(0);
            continue;
        }
        // The alpha, when written, stays as written.
        const QString head = match.captured(0).startsWith(u"rgba"_s) ? u"rgba("_s : u"rgb("_s;
        // Group 5 puts back the comma or closing bracket that the match consumed. If black maps to
        // white, "rgba(0, 0, 0, 0.5)" becomes "rgba(255, 255, 255, 0.5)".
        out += head + u"%1, %2, %3"_s.arg(next->red()).arg(next->green()).arg(next->blue()) + match.captured(5);
    }
    // A match never ends at position 0, so this means that no colour was found.
    if (last == 0)
        return sheet;
    out += QStringView(sheet).mid(last);
    return out;
}

QColor lerpColor(const QColor &a, const QColor &b, double t)
{
    // The ends return the given colours untouched, so a finished transition compares equal to its
    // target theme.
    if (t <= 0.0)
        return a;
    if (t >= 1.0)
        return b;
    // In the colours' own 16 bits a channel, so that shades set through alphaF() stay exact.
    const QRgba64 x = a.rgba64();
    const QRgba64 y = b.rgba64();
    const auto mix = [t](quint16 from, quint16 to) {
        // Rounds to the nearest step: from 0 to 65535 at t = 0.25 is 16383.75, which becomes
        // 16384.
        return quint16(std::clamp(qRound(from + (double(to) - double(from)) * t), 0, 65535));
    };
    return QColor::fromRgba64(mix(x.red(), y.red()), mix(x.green(), y.green()), mix(x.blue(), y.blue()),
                              mix(x.alpha(), y.alpha()));
}

// Translates the palette's fixed data into colour roles, then derives the state colours and text
// styles from the same data. Roles without an entry of their own are filled from related ones.
AppThemeData buildAppTheme(AppPalette palette, Brightness brightness)
{
    const AppPaletteData &data = AppPaletteData::of(palette, brightness);
    const bool dark = brightness == Brightness::dark;

    AppColorScheme scheme;
    scheme.brightness = brightness;
    scheme.primary = data.primary;
    scheme.onPrimary = data.onPrimary;
    scheme.primaryContainer = data.primaryContainer;
    scheme.onPrimaryContainer = data.onPrimaryContainer;
    scheme.secondary = data.secondary;
    scheme.onSecondary = data.onSecondary;
    scheme.secondaryContainer = data.secondaryContainer;
    scheme.onSecondaryContainer = data.onSecondaryContainer;
    scheme.tertiary = data.tertiary;
    scheme.onTertiary = data.onTertiary;
    scheme.tertiaryContainer = data.tertiaryContainer;
    scheme.onTertiaryContainer = data.onTertiaryContainer;
    scheme.surface = data.surface;
    scheme.onSurface = data.onSurface;
    scheme.onSurfaceVariant = data.onSurfaceVariant;
    // surfaceContainerLow is not set for built themes, so readers use their fallback; roleColors()
    // takes the surface.
    scheme.surfaceContainerHighest = data.surfaceHighest;
    scheme.outline = data.outline;
    scheme.outlineVariant = data.outlineVariant;
    scheme.error = data.danger;
    scheme.onError = dark ? QColor::fromRgba(0xFF4D1E18u) : QColor(Qt::white);
    // Mixed into the surface rather than left translucent: 20 % danger and 80 % surface in dark,
    // 16 % and 84 % in light.
    scheme.errorContainer = blendOver(data.danger, dark ? 0.20 : 0.16, data.surface);
    scheme.onErrorContainer = data.danger;
    scheme.shadow = dark ? QColor(Qt::black) : data.shadow;
    scheme.scrim = Qt::black;
    // The inverse pair simply swaps surface and on-surface; toPalette() uses it for tooltips.
    scheme.inverseSurface = data.onSurface;
    scheme.onInverseSurface = data.surface;
    scheme.inversePrimary = data.primaryContainer;

    AppThemeData theme;
    theme.colorScheme = scheme;
    theme.background = data.background;
    // These three stay translucent, so whatever lies under a focused or hovered area shows
    // through.
    theme.focusColor = withOpacity(data.primary, 0.16);
    theme.hoverColor = withOpacity(data.primary, 0.07);
    theme.highlightColor = withOpacity(data.primary, 0.08);
    theme.fontFamily = TypographyTokens::fontFamily();
    theme.textTheme = TypographyTokens::applyFontVariations(baseTextTheme(data.onSurface));
    // Storing the calm palette here makes dideroZeduPalette() return this palette's version
    // instead of the default of the brightness.
    theme.dideroZedu = DideroZeduPalette::fromPalette(data);
    return theme;
}

AppThemeData LightTheme::build(AppPalette palette)
{
    return buildAppTheme(palette, Brightness::light);
}

AppThemeData DarkTheme::build(AppPalette palette)
{
    return buildAppTheme(palette, Brightness::dark);
}

DideroZeduPalette AppThemeData::dideroZeduPalette() const
{
    if (dideroZedu)
        return *dideroZedu;
    return brightness() == Brightness::dark ? DideroZeduPalette::dark() : DideroZeduPalette::light();
}

AppThemeData AppThemeData::lerp(const AppThemeData &other, double t) const
{
    const auto mix = [t](const QColor &a, const QColor &b) { return lerpColor(a, b, t); };
    // Mixes only when both sides have the colour. Otherwise the other theme's value is taken at
    // every t, which may mean no colour at all.
    const auto mixOptional = [t](const std::optional<QColor> &a, const std::optional<QColor> &b) {
        return a && b ? std::optional<QColor>(lerpColor(*a, *b, t)) : b;
    };
    const AppColorScheme &a = colorScheme;
    const AppColorScheme &b = other.colorScheme;
    // Starting from a copy of the target means that a field not mixed below, such as the font
    // family, has its final value from the first frame. A colour added to the theme needs its own
    // line here to be animated.
    AppThemeData out = other;
    AppColorScheme &c = out.colorScheme;
    c.primary = mix(a.primary, b.primary);
    c.onPrimary = mix(a.onPrimary, b.onPrimary);
    c.primaryContainer = mixOptional(a.primaryContainer, b.primaryContainer);
    c.onPrimaryContainer = mix(a.onPrimaryContainer, b.onPrimaryContainer);
    c.secondary = mix(a.secondary, b.secondary);
    c.onSecondary = mix(a.onSecondary, b.onSecondary);
    c.secondaryContainer = mix(a.secondaryContainer, b.secondaryContainer);
    c.onSecondaryContainer = mix(a.onSecondaryContainer, b.onSecondaryContainer);
    c.tertiary = mix(a.tertiary, b.tertiary);
    c.onTertiary = mix(a.onTertiary, b.onTertiary);
    c.tertiaryContainer = mix(a.tertiaryContainer, b.tertiaryContainer);
    c.onTertiaryContainer = mix(a.onTertiaryContainer, b.onTertiaryContainer);
    c.surface = mix(a.surface, b.surface);
    c.onSurface = mix(a.onSurface, b.onSurface);
    c.onSurfaceVariant = mixOptional(a.onSurfaceVariant, b.onSurfaceVariant);
    c.surfaceContainerLow = mixOptional(a.surfaceContainerLow, b.surfaceContainerLow);
    c.surfaceContainerHighest = mixOptional(a.surfaceContainerHighest, b.surfaceContainerHighest);
    c.outline = mix(a.outline, b.outline);
    c.outlineVariant = mix(a.outlineVariant, b.outlineVariant);
    c.error = mix(a.error, b.error);
    c.onError = mix(a.onError, b.onError);
    c.errorContainer = mix(a.errorContainer, b.errorContainer);
    c.onErrorContainer = mix(a.onErrorContainer, b.onErrorContainer);
    c.shadow = mix(a.shadow, b.shadow);
    c.scrim = mix(a.scrim, b.scrim);
    c.inverseSurface = mix(a.inverseSurface, b.inverseSurface);
    c.onInverseSurface = mix(a.onInverseSurface, b.onInverseSurface);
    c.inversePrimary = mix(a.inversePrimary, b.inversePrimary);
    out.background = mix(background, other.background);
    out.focusColor = mix(focusColor, other.focusColor);
    out.hoverColor = mix(hoverColor, other.hoverColor);
    out.highlightColor = mix(highlightColor, other.highlightColor);
    for (std::size_t i = 0; i < typeRoleCount; ++i) {
        AppTextStyle &style = out.textTheme.style(TypeRole(i));
        // `style` belongs to the copy, so its colour is still the target's when it is mixed with
        // this theme's.
        style.color = mixOptional(textTheme.style(TypeRole(i)).color, style.color);
    }
    // With a calm palette on one side only, the copy's value stands: the target's own, or none.
    if (dideroZedu && other.dideroZedu)
        out.dideroZedu = dideroZedu->lerp(*other.dideroZedu, t);
    // The brightness turns at half-way, where the colours are as much one theme as the other.
    c.brightness = t < 0.5 ? a.brightness : b.brightness;
    return out;
}

QPalette AppThemeData::toPalette() const
{
    const AppColorScheme &c = colorScheme;
    // The variant text colour is optional, and placeholder text falls back to plain on-surface.
    const QColor variant = c.onSurfaceVariant.value_or(c.onSurface);
    QPalette p;
    // Active and inactive get the same colours, so a window does not change its look when it loses
    // focus.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(group, QPalette::Window, background);
        p.setColor(group, QPalette::WindowText, c.onSurface);
        p.setColor(group, QPalette::Base, c.surface);
        p.setColor(group, QPalette::AlternateBase, c.surfaceContainerHighest.value_or(c.surface));
        p.setColor(group, QPalette::Text, c.onSurface);
        p.setColor(group, QPalette::PlaceholderText, variant);
        p.setColor(group, QPalette::Button, c.surface);
        p.setColor(group, QPalette::ButtonText, c.onSurface);
        p.setColor(group, QPalette::BrightText, c.onError);
        p.setColor(group, QPalette::Highlight, c.primary);
        p.setColor(group, QPalette::HighlightedText, c.onPrimary);
        p.setColor(group, QPalette::Link, c.primary);
        p.setColor(group, QPalette::LinkVisited, c.tertiary);
        p.setColor(group, QPalette::ToolTipBase, c.inverseSurface);
        p.setColor(group, QPalette::ToolTipText, c.onInverseSurface);
        p.setColor(group, QPalette::Light, c.surfaceContainerHighest.value_or(c.surface));
        p.setColor(group, QPalette::Midlight, c.outlineVariant);
        p.setColor(group, QPalette::Mid, c.outline);
        p.setColor(group, QPalette::Dark, c.outline);
        p.setColor(group, QPalette::Shadow, c.shadow);
    }
    // Disabled: on-surface at 38 %, containers at 12 %, as the toolkit's disabled look.
    const QColor disabledText = withOpacity(c.onSurface, 0.38);
    const QColor disabledFill = withOpacity(c.onSurface, 0.12);
    // The page and field backgrounds keep their normal colours when disabled; only content and
    // buttons fade.
    p.setColor(QPalette::Disabled, QPalette::Window, background);
    p.setColor(QPalette::Disabled, QPalette::Base, c.surface);
    p.setColor(QPalette::Disabled, QPalette::Button, disabledFill);
    // HighlightedText is included because the disabled selection below is a faint fill, on which
    // the normal on-primary colour would not fit.
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText,
                                           QPalette::PlaceholderText, QPalette::HighlightedText}) {
        p.setColor(QPalette::Disabled, role, disabledText);
    }
    p.setColor(QPalette::Disabled, QPalette::Highlight, disabledFill);
    p.setColor(QPalette::Disabled, QPalette::Shadow, c.shadow);
    return p;
}

// Builds the sheet in three blocks. Each block is filled by a single arg() call, so %1 starts
// again in every block and stands for that call's first value; inserting an argument shifts the
// numbers after it. Selectors on dynamic properties such as appVariant or error are evaluated when
// a widget is polished, so a later change of the property shows only after repolishing.
QString AppThemeData::styleSheet() const
{
    const AppColorScheme &c = colorScheme;
    QString s;
    // Text fields: filled with the surface, outlined in outline-variant, focused in primary.
    // Style sheet borders are whole pixels: the focused outline of 1.6 is drawn 2 wide, with the
    // padding one smaller so that the text does not move.
    s += uR"(
QLineEdit, QPlainTextEdit, QTextEdit, QAbstractSpinBox, QComboBox {
    background: %1; color: %2; border: 1px solid %3; border-radius: 11px; padding: 7px 11px;
    selection-background-color: %4; selection-color: %5;
}
QLineEdit:focus, QPlainTextEdit:focus, QTextEdit:focus, QAbstractSpinBox:focus, QComboBox:focus {
    border: 2px solid %4; padding: 6px 10px;
}
QLineEdit[error="true"], QPlainTextEdit[error="true"], QTextEdit[error="true"] { border-color: %6; }
QLineEdit:disabled, QPlainTextEdit:disabled, QTextEdit:disabled { color: %7; }
)"_s.arg(css(c.surface), css(c.onSurface), css(c.outlineVariant), css(c.primary), css(c.onPrimary), css(c.error),
         css(withOpacity(c.onSurface, 0.38)));
    // Plain toolkit buttons: outlined, at least 42 × 42, radius 11; "filled" ones in primary.
    s += uR"(
QPushButton {
    min-height: 40px; min-width: 40px; border-radius: 11px; padding: 0px 24px;
    border: 1px solid %1; background: transparent; color: %2;
}
QPushButton:hover { background: %3; }
QPushButton:pressed { background: %4; }
QPushButton:focus { border-color: %5; }
QPushButton:disabled { color: %6; border-color: %7; }
QPushButton[appVariant="filled"] { background: %5; color: %8; border: none; font-weight: 600; }
QPushButton[appVariant="filled"]:disabled { background: %7; color: %6; }
)"_s.arg(css(c.outline), css(c.primary), css(hoverColor), css(highlightColor), css(c.primary),
         css(withOpacity(c.onSurface, 0.38)), css(withOpacity(c.onSurface, 0.12)), css(c.onPrimary));
    // Cards 11, dialogs 14, sheets 16 at the top; dividers 1 in outline-variant.
    s += uR"(
QFrame[appSurface="card"] { background: %1; border: none; border-radius: 11px; }
QFrame[appSurface="dialog"], QDialog { background: %1; border: none; border-radius: 14px; }
QFrame[appSurface="sheet"] { background: %1; border: none; border-top-left-radius: 16px; border-top-right-radius: 16px; }
QFrame[appSurface="bottomBar"] { background: %2; border: none; }
QFrame[frameShape="4"] { background: %3; border: none; min-height: 1px; max-height: 1px; }
QFrame[frameShape="5"] { background: %3; border: none; min-width: 1px; max-width: 1px; }
QToolTip { background: %4; color: %5; border: none; border-radius: 8px; padding: 4px 8px; }
QMenu { background: %1; color: %6; border: 1px solid %3; border-radius: 11px; padding: 4px; }
QMenu::item { padding: 6px 14px; border-radius: 8px; }
QMenu::item:selected { background: %7; }
QScrollBar:vertical { background: transparent; width: 10px; margin: 2px; }
QScrollBar:horizontal { background: transparent; height: 10px; margin: 2px; }
QScrollBar::handle { background: %8; border-radius: 3px; min-height: 24px; min-width: 24px; }
QScrollBar::add-line, QScrollBar::sub-line { width: 0px; height: 0px; }
QScrollBar::add-page, QScrollBar::sub-page { background: transparent; }
QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }
)"_s.arg(css(c.surface), css(withOpacity(c.surface, 0.96)), css(c.outlineVariant), css(c.inverseSurface),
         css(c.onInverseSurface), css(c.onSurface), css(highlightColor), css(withOpacity(c.outline, 0.6)));
    return s;
}

void AppTheme::apply(const AppThemeData &theme)
{
    // Without a widget application there is no style, font or palette to set, so the call does
    // nothing.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    systemBrightness(); // remember the platform's choice before the first palette replaces it
    // Must come before the font is made from the text theme below, so that its family is
    // available.
    TypographyTokens::ensureFontsLoaded();
    // Once: the style sheet wraps the base style afterwards, so the style cannot be asked again.
    static bool fusionSet = false;
    if (!fusionSet) {
        // The application takes ownership of the style, and the proxy style takes ownership of the
        // Fusion style it wraps.
        QApplication::setStyle(new AppStyle(QStyleFactory::create(u"Fusion"_s)));
        fusionSet = true;
    }
    QApplication::setFont(theme.textTheme.style(TypeRole::bodyMedium).toFont());
    // A full change is a single frame in which the shown theme and the style sheet's theme are the
    // same.
    applyFrame(theme, theme);
}

// Swaps in the new theme, then updates application palette, style sheet and single widgets, and
// announces the change last, so that listeners find everything in place.
void AppTheme::applyFrame(const AppThemeData &shown, const AppThemeData &sheetOf)
{
    auto *app = qobject_cast<QApplication *>(QCoreApplication::instance());
    if (!app)
        return;
    AppWheelGuard::install();
    // Repeated here for callers that skip apply(). It has to run before the current theme is set,
    // since systemBrightness() can no longer judge the original palette afterwards.
    systemBrightness();
    // Holds the old theme until the end of the call, which also keeps `shown` valid when the
    // caller passes *AppTheme::current().
    const std::unique_ptr<AppThemeData> previous = std::move(currentTheme());
    currentTheme() = std::make_unique<AppThemeData>(shown);
    // The first theme has no predecessor, so the map is empty and widgets keep the colours they
    // were given.
    const ThemeColorMap change = previous ? ThemeColorMap(*previous, shown) : ThemeColorMap();
    // Tracked apart from `change` because the sheet may stay on one theme for several frames while
    // the palette moves on. It has to be computed before sheetTheme() is replaced below.
    const ThemeColorMap sheetChange =
        sheetTheme() && !(*sheetTheme() == sheetOf) ? ThemeColorMap(*sheetTheme(), sheetOf) : ThemeColorMap();
    sheetTheme() = std::make_unique<AppThemeData>(sheetOf);
    QApplication::setPalette(shown.toPalette());
    const QString sheet = sheetOf.styleSheet();
    // Comparing the text avoids the costly repolish on frames where the sheet stays the same.
    if (app->styleSheet() != sheet)
        app->setStyleSheet(sheet); // repolishes every widget
    // The roles' colours that widgets were given in their own palettes and style sheets move to
    // the new theme; a widget's style sheet turns with the toolkit's.
    const QWidgetList widgets = QApplication::allWidgets();
    for (QWidget *widget : widgets) {
        // WA_SetPalette marks widgets with a palette of their own; the others inherit the
        // application palette set above.
        const bool ownPalette = !change.isEmpty() && widget->testAttribute(Qt::WA_SetPalette);
        const QString own = sheetChange.isEmpty() ? QString() : widget->styleSheet();
        // The opt-out is tested last because it walks up the parent chain, which is wasted on
        // widgets with nothing to translate.
        if ((ownPalette || !own.isEmpty()) && !keepsOwnColors(widget)) {
            if (ownPalette)
                followPalette(widget, change);
            if (!own.isEmpty()) {
                const QString mapped = sheetChange.mapStyleSheet(own);
                // Setting a style sheet makes the widget restyle itself, so this is done only when
                // a colour really moved.
                if (mapped != own)
                    widget->setStyleSheet(mapped);
            }
        }
        // Repaints are requested for every widget, since some may paint straight from the current
        // theme without any palette or sheet change.
        widget->update();
    }
    // Listeners can translate stored colours only while the signal is being delivered. A slot on a
    // queued connection runs later and finds no change, so followTheme() returns its colour
    // unaltered.
    announcedChange() = change.isEmpty() ? nullptr : &change;
    Q_EMIT notifier()->themeChanged();
    // Cleared before `change` goes out of scope, otherwise the pointer would dangle.
    announcedChange() = nullptr;
}

// Meant to be called from a themeChanged() slot for colours a widget stores itself. Call it once
// per colour and change: a second call could translate the new colour again if it equals another
// role's old one.
QColor followTheme(const QWidget *widget, const QColor &color)
{
    const ThemeColorMap *change = announcedChange();
    if (!change || keepsOwnColors(widget))
        return color;
    return change->map(color).value_or(color);
}

void followTheme(const QWidget *widget, std::optional<QColor> &color)
{
    // An empty optional stays empty, so a colour that was never set keeps its fallback.
    if (color)
        color = followTheme(widget, *color);
}

// The mark also covers all children of the widget, because keepsOwnColors() looks at the
// ancestors.
void keepOwnColors(QWidget *widget)
{
    if (widget)
        widget->setProperty(keepOwnColorsProperty, true);
}

bool keepsOwnColors(const QWidget *widget)
{
    // Starts at the widget itself and climbs to the top. A null widget gives false, so
    // followTheme() still translates a colour passed without a widget.
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        if (w->property(keepOwnColorsProperty).toBool())
            return true;
    }
    return false;
}

// Null outside an announcement. The map lives only as long as the signal, so callers must not
// store the pointer.
const ThemeColorMap *announcedThemeChange()
{
    return announcedChange();
}

const AppThemeData *AppTheme::current()
{
    return currentTheme().get();
}

const AppThemeData &AppTheme::of(const QWidget *context)
{
    // The reference points at the applied theme and ends with the next applyFrame(), so it should
    // be fetched again after a change.
    if (const AppThemeData *theme = current())
        return *theme;
    const QPalette palette = context ? context->palette() : QGuiApplication::palette();
    const bool dark = palette.color(QPalette::Window).lightness() < 128;
    // Both fallback themes are built on the first call that gets here and then kept, so these
    // references stay valid.
    static const AppThemeData light = LightTheme::build(AppPalette::vevuviTeal);
    static const AppThemeData darkTheme = DarkTheme::build(AppPalette::vevuviTeal);
    return dark ? darkTheme : light;
}

Brightness AppTheme::systemBrightness()
{
    std::optional<Brightness> &captured = capturedSystemBrightness();
    if (!captured) {
        // Once a theme is applied, the application palette shows that theme and not the platform's
        // choice. Light is returned without being stored.
        if (current())
            return Brightness::light;
        // Lightness runs from 0 to 255, so a window colour in the lower half counts as dark: 127
        // is dark, 128 is light.
        const bool dark = QGuiApplication::palette().color(QPalette::Window).lightness() < 128;
        captured = dark ? Brightness::dark : Brightness::light;
    }
    return *captured;
}

AppTheme *AppTheme::notifier()
{
    // Created on first use and not deleted here, so connections to it need not care about
    // destruction order at exit.
    static AppTheme *instance = new AppTheme();
    return instance;
}

} // namespace vevuvi
