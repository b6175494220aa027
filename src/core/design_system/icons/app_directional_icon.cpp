/*
 * Chooses an arrow or chevron name from kind, style and layout direction and passes it to the icon
 * view. pointsRight() reduces kind and direction to one yes or no, and resolve() turns that into a
 * name. The constructor, both setters and a change of layout direction all end in refresh(), so
 * the name follows its three inputs.
 */
#include "core/design_system/icons/app_directional_icon.h"

#include <QEvent>

using namespace Qt::StringLiterals;

namespace vevuvi {

AppDirectionalIcon::AppDirectionalIcon(AppDirectionalIconKind kind, AppDirectionalIconStyle style, double size,
                                       QWidget *parent)
    : AppIconView({}, size, parent), _kind(kind), _style(style)
{
    refresh();
}

void AppDirectionalIcon::setKind(AppDirectionalIconKind kind)
{
    _kind = kind;
    refresh();
}

void AppDirectionalIcon::setIconStyle(AppDirectionalIconStyle style)
{
    _style = style;
    refresh();
}

bool AppDirectionalIcon::pointsRight(Qt::LayoutDirection direction, AppDirectionalIconKind kind)
{
    const bool leading = kind == AppDirectionalIconKind::back || kind == AppDirectionalIconKind::previous
                         || kind == AppDirectionalIconKind::collapse;
    // Equal flags mean right: back under right-to-left (true, true) and expand under left-to-right
    // (false, false). Back under left-to-right differs and points left.
    return (direction == Qt::RightToLeft) == leading;
}

QString AppDirectionalIcon::resolve(Qt::LayoutDirection direction, AppDirectionalIconKind kind,
                                    AppDirectionalIconStyle style)
{
    const bool right = pointsRight(direction, kind);
    switch (style) {
    case AppDirectionalIconStyle::arrow:
        return right ? u"arrow_forward_rounded"_s : u"arrow_back_rounded"_s;
    case AppDirectionalIconStyle::chevron:
        return right ? u"chevron_right_rounded"_s : u"chevron_left_rounded"_s;
    case AppDirectionalIconStyle::doubleChevron:
        return right ? u"keyboard_double_arrow_right_rounded"_s : u"keyboard_double_arrow_left_rounded"_s;
    }
    // Reached only by a style value outside the enum.
    return {};
}

QString AppDirectionalIcon::resolve(const QWidget *context, AppDirectionalIconKind kind, AppDirectionalIconStyle style)
{
    // Without a widget to ask, the direction is taken as left-to-right.
    return resolve(context ? context->layoutDirection() : Qt::LeftToRight, kind, style);
}

void AppDirectionalIcon::refresh()
{
    setIconName(resolve(layoutDirection(), _kind, _style));
}

void AppDirectionalIcon::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LayoutDirectionChange)
        refresh();
    AppIconView::changeEvent(event);
}

} // namespace vevuvi
