/*
 * Gives the icon button a back action and an arrow that follows the layout direction. Each tap
 * goes through goBack(), which picks its target at that moment, so the button can be moved to
 * another surface or page without being set up again.
 */
#include "core/design_system/navigation/app_back_button.h"

#include "core/design_system/icons/app_directional_icon.h"
#include "core/design_system/navigation/app_navigator_handle.h"
#include "core/design_system/overlay/overlay_host.h"

#include <QEvent>

namespace vevuvi {

AppBackButton::AppBackButton(std::function<void()> onTap, const QString &tooltip, QWidget *parent)
    : AppIconButton(QString(), tooltip, {}, parent), _action(std::move(onTap))
{
    setObjectName(QStringLiteral("appBackButton"));
    setOnTap([this] { goBack(); });
    refreshIcon();
}

void AppBackButton::goBack()
{
    // A given action replaces the default entirely: neither the surface nor the navigator is
    // touched afterwards.
    if (_action) {
        _action();
        return;
    }
    // Inside a surface (an editor panel, a dialog) back closes that surface.
    if (OverlaySurface *surface = OverlaySurface::of(this)) {
        surface->dismiss();
        return;
    }
    AppNavigatorHandle *navigator = AppNavigatorHandle::of(this);
    if (navigator && navigator->canPop())
        navigator->pop();
}

void AppBackButton::refreshIcon()
{
    setIconName(AppDirectionalIcon::resolve(this, AppDirectionalIconKind::back, AppDirectionalIconStyle::arrow));
}

void AppBackButton::changeEvent(QEvent *event)
{
    AppIconButton::changeEvent(event);
    // The icon name is resolved once and stored, so without this the arrow would keep pointing the
    // old way.
    if (event->type() == QEvent::LayoutDirectionChange)
        refreshIcon();
}

} // namespace vevuvi
