/*
 * Opens an editor in one of two forms and closes it again, whichever it got.
 * showAdaptiveEditorSurfaceAny() checks the width limit and hands over to openOnRoot(), which
 * either frames the built editor on an overlay host, placed by placement(), or pushes it as a
 * page. closeAdaptiveEditorSurface() works out the form from the editor widget, and the value it
 * passes on ends the await in openOnRoot().
 */
#include "core/design_system/navigation/adaptive_editor_surface.h"

#include "core/design_system/dialogs/adaptive_quick_surface.h"
#include "core/design_system/layout/app_breakpoints.h"
#include "core/design_system/navigation/app_navigator_handle.h"
#include "core/design_system/navigation/app_page_route.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/errors/core_error.h"

#include <QPainterPath>
#include <QRegion>
#include <QResizeEvent>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Clips the editor page to the panel's rounded corners.
class RoundedClip final : public QObject {
public:
    // Parented to the target, so the filter is deleted together with the widget it masks.
    RoundedClip(QWidget *target, double radius) : QObject(target), _target(target), _radius(radius)
    {
        target->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The mask is a fixed region that does not follow the widget, so each resize has to
        // rebuild it.
        if (watched == _target && event->type() == QEvent::Resize) {
            QPainterPath path;
            path.addRoundedRect(QRectF(_target->rect()), _radius, _radius);
            _target->setMask(QRegion(path.toFillPolygon().toPolygon()));
        }
        // Only observes: the target must still handle its own resize to lay out its content.
        return false;
    }

private:
    QWidget *_target;
    double _radius;
};

QCoro::Task<std::any> openOnRoot(QWidget *context, std::function<QWidget *()> builder, int maxWidth)
{
    if (AppBreakpoints::isDesktop(context)) {
        AppNavigatorHandle *navigator = AppNavigatorHandle::root(context);
        OverlayHost *host = navigator ? navigator->overlayHost() : OverlayHost::of(context, true);
        QWidget *editor = builder();
        // The same radius as the frame's below; if the two differ, the editor's corners no longer
        // match the panel's.
        new RoundedClip(editor, 26);
        auto *frame = new AppSurfaceFrame(editor, 26, false);
        frame->setObjectName(u"adaptiveEditorSurface"_s);
        OverlaySurfaceOptions options;
        options.barrierColor = QColor::fromRgbF(0, 0, 0, 0.34f);
        options.barrierLabel = u"بستن"_s;
        options.dismissible = true;
        options.entrance = OverlayEntrance::edge;
        options.entranceDuration = std::chrono::milliseconds(330);
        options.shadowBlur = 22;
        options.shadowColor = QColor::fromRgbF(0, 0, 0, 0.28f);
        const Qt::LayoutDirection direction = context->layoutDirection();
        // Captures plain values instead of the context, so the callback does not depend on that
        // widget when it runs.
        options.placement = [maxWidth, direction](const QRect &area, QWidget *) {
            return AdaptiveEditorSurfaceLayout::placement(area, maxWidth, direction);
        };
        std::any result = co_await host->open(frame, std::move(options));
        co_return result;
    }
    AppNavigatorHandle *navigator = AppNavigatorHandle::root(context);
    // Completes as a dismissed editor would, without ever calling the builder.
    if (!navigator)
        co_return std::any();
    auto route = std::make_unique<AppPageRoute>(std::move(builder));
    QCoro::Task<std::any> pushed = navigator->push(std::move(route));
    std::any result = co_await pushed;
    co_return result;
}

} // namespace

QRect AdaptiveEditorSurfaceLayout::placement(const QRect &area, int maxWidth, Qt::LayoutDirection direction)
{
    // std::clamp needs minimumWidth <= maxWidth, which showAdaptiveEditorSurfaceAny() enforces.
    // With maxWidth 720, an area 1200 wide gives 744, cut to 720, and one 900 wide gives 558,
    // raised to 620. The small addend keeps a product that lands just under a whole number from
    // losing a pixel to floor().
    const int width = std::clamp(int(std::floor(area.width() * widthFactor + 1e-6)), minimumWidth, maxWidth);
    const int height = std::max(0, area.height() - 2 * edgeInset);
    const int x = direction == Qt::RightToLeft ? area.x() + edgeInset : area.x() + area.width() - edgeInset - width;
    const int y = area.y() + (area.height() - height) / 2;
    return {x, y, width, height};
}

QCoro::Task<std::any> showAdaptiveEditorSurfaceAny(QWidget *context, std::function<QWidget *()> builder, int maxWidth)
{
    // This function is not a coroutine itself, so the error is thrown at the call and not when the
    // task is awaited.
    if (maxWidth < AdaptiveEditorSurfaceLayout::minimumWidth)
        throw ArgumentError(u"The maximum width must be at least 620."_s, u"maxWidth"_s);
    return openOnRoot(context, std::move(builder), maxWidth);
}

void closeAdaptiveEditorSurface(QWidget *editor, std::any value)
{
    // The surface is tried first, so that an editor in a panel closes the panel and not a page of
    // the navigator.
    if (OverlaySurface *surface = OverlaySurface::of(editor)) {
        surface->close(std::move(value));
        return;
    }
    AppNavigatorHandle *navigator = AppNavigatorHandle::of(editor);
    if (navigator && navigator->canPop())
        navigator->pop(std::move(value));
}

} // namespace vevuvi
