#pragma once

#include <QColor>

class QWidget;

namespace vevuvi {

struct AppColorScheme;

// Colour roles of the theme a widget is shown in (AppTheme::of), with the fallbacks the widgets
// share for roles a theme may leave out.

const AppColorScheme &schemeOf(const QWidget *context);
// Secondary text and icons: the on-surface variant, else the on-surface colour.
QColor mutedColor(const QWidget *context);
// The primary container, else the primary at 18 %.
QColor primaryContainerColor(const QWidget *context);

} // namespace vevuvi
