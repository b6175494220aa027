#pragma once

#include <QColor>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

class QWidget;

namespace vevuvi {

struct AppThemeData;

// How one change of theme moves the colours of its roles: each colour role of the theme before
// to the same role of the theme after. A colour matches a role by its red, green and blue; its
// alpha is scaled as the role's alpha changes, so a role's tint follows the role.
class ThemeColorMap {
public:
    ThemeColorMap() = default;
    ThemeColorMap(const AppThemeData &from, const AppThemeData &to);

    bool isEmpty() const noexcept { return _pairs.empty(); }
    // The colour of the same role in the theme after; none when `color` is no role's colour.
    std::optional<QColor> map(const QColor &color) const;
    // Every colour written in a style sheet ("#rrggbb", "#aarrggbb", "rgb(…)", "rgba(…)") that
    // is a role's, as the theme after has it; the rest of the text stays as it is.
    QString mapStyleSheet(const QString &sheet) const;

private:
    std::vector<std::pair<QColor, QColor>> _pairs;
};

// A colour a widget keeps, which its caller took from the theme's roles, as the theme now shown
// has it: inside AppTheme's themeChanged(), the same role of the new theme. Unchanged outside
// it, for a colour that is no role's, and inside a widget that keeps its own colours. Every
// change of theme also carries the roles' colours of the widgets' own palettes and style
// sheets over, so a page built before the change reads as one built after it.
QColor followTheme(const QWidget *widget, const QColor &color);
void followTheme(const QWidget *widget, std::optional<QColor> &color);
// `widget` and everything in it keep the colours they were given (a preview of a palette).
void keepOwnColors(QWidget *widget);
bool keepsOwnColors(const QWidget *widget);
// The change of theme being announced, while themeChanged() runs; none otherwise.
const ThemeColorMap *announcedThemeChange();

} // namespace vevuvi
