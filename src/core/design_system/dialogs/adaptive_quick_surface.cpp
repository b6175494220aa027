/*
 * Puts a widget built by the caller on an overlay surface: floating in the centre on desktop, a
 * sheet at the bottom elsewhere. The opening coroutine wraps the content in a painted frame, picks
 * barrier, entrance and placement for the window kind, and waits for the host's result. The
 * placement functions measure that frame, whose size answers come straight from the content. A
 * drag runs from press through dragBy to release, which looks up the surface from the frame and
 * either dismisses it or puts it back.
 */
#include "core/design_system/dialogs/adaptive_quick_surface.h"

#include "core/design_system/layout/app_breakpoints.h"
#include "core/design_system/motion/preferred_size.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/theme/app_theme.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vevuvi {

AppSurfaceFrame::AppSurfaceFrame(QWidget *content, double radius, bool topCornersOnly, QWidget *parent)
    : QWidget(parent), _content(content), _radius(radius), _topOnly(topCornersOnly)
{
    _content->setParent(this);
    // Together with the accept() calls in the mouse handlers, this keeps a press on the surface
    // from travelling on to the parent widgets.
    setAttribute(Qt::WA_NoMousePropagation);
}

bool AppSurfaceFrame::hasHeightForWidth() const
{
    return true;
}

int AppSurfaceFrame::heightForWidth(int width) const
{
    // The frame adds no margin of its own, and resizeEvent gives the content the whole rect, so
    // the content's height is the frame's height.
    return motion_detail::preferredHeight(_content, width);
}

QSize AppSurfaceFrame::sizeHint() const
{
    return motion_detail::preferredSize(_content);
}

void AppSurfaceFrame::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    _content->setGeometry(rect());
}

void AppSurfaceFrame::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    const QRectF box(rect());
    // The box is stretched by the radius past the bottom edge, so the lower rounded corners are
    // clipped and that edge looks straight. With radius 28 and height 400 the shape ends at 428.
    if (_topOnly)
        shape.addRoundedRect(box.adjusted(0, 0, 0, _radius), _radius, _radius);
    else
        shape.addRoundedRect(box, _radius, _radius);
    painter.fillPath(shape, AppTheme::of(this).colorScheme.surface);
}

void AppSurfaceFrame::dragBy(double distance)
{
    // An upward drag gives a negative distance and counts as 0, so the surface is not pulled above
    // its resting place.
    _drag = std::max(0.0, distance);
    if (OverlaySurface *surface = OverlaySurface::of(this))
        surface->setDragOffset(_drag);
}

void AppSurfaceFrame::release()
{
    OverlaySurface *surface = OverlaySurface::of(this);
    const double drag = _drag;
    // Cleared before the early return, so no drag distance is left over whichever way this one
    // ends.
    _drag = 0;
    if (!surface)
        return;
    // Exactly a quarter is not enough: at height 400 a drag of 100 goes back, while 101 dismisses.
    if (drag > height() / 4.0) {
        surface->dismiss();
    } else {
        surface->setDragOffset(0);
    }
}

void AppSurfaceFrame::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    if (!_draggable || event->button() != Qt::LeftButton)
        return;
    _dragging = true;
    // Global coordinates, because the frame moves with the drag and a position relative to it
    // would shift under the pointer.
    _pressY = event->globalPosition().y();
}

void AppSurfaceFrame::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    if (_dragging)
        dragBy(event->globalPosition().y() - _pressY);
}

void AppSurfaceFrame::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    if (!_dragging)
        return;
    _dragging = false;
    release();
}

namespace dialog_detail {

QRect centredPlacement(const QRect &area, QWidget *panel, int maxWidth, int maxHeight, int inset)
{
    // The inset counts on both sides, and max(0, …) covers an area smaller than the two insets. In
    // a 1280 × 720 area with limits 560 × 700 and inset 24, the bounds are 560 × 672.
    const int widthBound = std::max(0, std::min(maxWidth, area.width() - 2 * inset));
    const int heightBound = std::max(0, std::min(maxHeight, area.height() - 2 * inset));
    const int preferredWidth = motion_detail::preferredSize(panel).width();
    // Narrow content is widened to 280, unless the window allows less. In an area 300 wide the
    // bound is 252, so the lower limit drops to 252 too; std::clamp needs its lower limit not to
    // exceed the upper one.
    const int width = std::clamp(preferredWidth, std::min(widthBound, 280), widthBound);
    const int height = std::min(motion_detail::preferredHeight(panel, width), heightBound);
    return {area.x() + (area.width() - width) / 2, area.y() + (area.height() - height) / 2, width, height};
}

QRect sheetPlacement(const QRect &area, QWidget *panel, double heightFactor)
{
    const int width = std::min(area.width(), 640);
    const int heightBound = int(std::floor(area.height() * heightFactor));
    const int height = std::min(motion_detail::preferredHeight(panel, width), heightBound);
    // QRect::bottom() is y + height - 1, so the 1 is added back to make the sheet end flush with
    // the area.
    return {area.x() + (area.width() - width) / 2, area.bottom() + 1 - height, width, height};
}

} // namespace dialog_detail

QCoro::Task<std::any> showAdaptiveQuickSurfaceAny(QWidget *context, std::function<QWidget *()> builder,
                                                  AdaptiveQuickSurfaceOptions options)
{
    OverlayHost *host = OverlayHost::of(context, options.useRootNavigator);
    OverlaySurfaceOptions surface;
    surface.barrierLabel = options.barrierLabel.value_or(u"بستن"_s);
    surface.dismissible = options.dismissible;
    AppSurfaceFrame *frame = nullptr;
    if (AppBreakpoints::isDesktop(context)) {
        frame = new AppSurfaceFrame(builder(), 26, false);
        surface.barrierColor = QColor(0, 0, 0, 77);
        surface.entrance = OverlayEntrance::floating;
        surface.entranceDuration = std::chrono::milliseconds(330);
        surface.shadowBlur = 22;
        const int maxWidth = options.maxWidth;
        const int maxHeight = options.maxHeight;
        surface.placement = [maxWidth, maxHeight](const QRect &area, QWidget *panel) {
            return dialog_detail::centredPlacement(area, panel, maxWidth, maxHeight);
        };
    } else {
        frame = new AppSurfaceFrame(builder(), 28, true);
        // Dragging is a way to dismiss, so it follows the same option as the barrier. The desktop
        // frame keeps the default and cannot be dragged.
        frame->setDraggable(options.dismissible);
        surface.barrierColor = QColor(0, 0, 0, 87);
        surface.entrance = OverlayEntrance::sheet;
        surface.entranceDuration = std::chrono::milliseconds(260);
        surface.shadowBlur = 0;
        surface.placement = [](const QRect &area, QWidget *panel) {
            return dialog_detail::sheetPlacement(area, panel, 1.0);
        };
    }
    std::any result = co_await host->open(frame, std::move(surface));
    co_return result;
}

} // namespace vevuvi
