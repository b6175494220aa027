/*
 * Classifies a widget by the width of its whole window; a null widget counts as width 0 and so
 * comes out as compact and mobile.
 */
#include "core/design_system/layout/app_breakpoints.h"

#include <QWidget>

namespace vevuvi {

double AppBreakpoints::windowWidth(const QWidget *context)
{
    if (!context)
        return 0;
    // A widget without a parent is its own window, so its own width counts.
    return context->window()->width();
}

AppWindowClass AppBreakpoints::of(const QWidget *context)
{
    return windowClassFor(windowWidth(context));
}

bool AppBreakpoints::isDesktop(const QWidget *context)
{
    const AppWindowClass c = of(context);
    return c == AppWindowClass::expanded || c == AppWindowClass::wide;
}

bool AppBreakpoints::isCompact(const QWidget *context)
{
    return of(context) == AppWindowClass::compact;
}

AppLayoutSize ResponsiveLayout::sizeOf(const QWidget *context)
{
    return sizeForWidth(AppBreakpoints::windowWidth(context));
}

} // namespace vevuvi
