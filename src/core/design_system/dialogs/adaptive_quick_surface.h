#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include <QCoroTask>

#include <any>
#include <functional>
#include <optional>

namespace vevuvi {

class OverlaySurface;

// The surface a sheet or a quick form sits on: the surface colour with rounded corners (all
// four, or the top two), and, when draggable, a drag downwards that moves the surface and
// dismisses it once past a quarter of its height.
class AppSurfaceFrame : public QWidget {
    Q_OBJECT

public:
    AppSurfaceFrame(QWidget *content, double radius, bool topCornersOnly, QWidget *parent = nullptr);

    QWidget *content() const noexcept { return _content; }
    double radius() const noexcept { return _radius; }
    bool topCornersOnly() const noexcept { return _topOnly; }
    void setDraggable(bool on) { _draggable = on; }
    bool isDraggable() const noexcept { return _draggable; }

    // A drag of `distance` down, as the pointer would give it: moves the surface; release()
    // then dismisses past a quarter of the height, else puts it back.
    void dragBy(double distance);
    void release();

    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *_content;
    double _radius;
    bool _topOnly;
    bool _draggable = false;
    bool _dragging = false;
    double _pressY = 0;
    double _drag = 0;
};

struct AdaptiveQuickSurfaceOptions {
    int maxWidth = 560;
    int maxHeight = 700;
    // Default "بستن".
    std::optional<QString> barrierLabel;
    bool dismissible = true;
    bool useRootNavigator = true;
};

// Opens the content from `builder` as a centred floating surface on desktop windows (1024 and
// wider) or as a modal bottom sheet otherwise, on the context's overlay host. Completes with
// the value the content closes its surface with; an empty value when it is dismissed.
QCoro::Task<std::any> showAdaptiveQuickSurfaceAny(QWidget *context, std::function<QWidget *()> builder,
                                                  AdaptiveQuickSurfaceOptions options = {});

template <typename T>
QCoro::Task<std::optional<T>> showAdaptiveQuickSurface(QWidget *context, std::function<QWidget *()> builder,
                                                       AdaptiveQuickSurfaceOptions options = {})
{
    const std::any result = co_await showAdaptiveQuickSurfaceAny(context, std::move(builder), std::move(options));
    if (const T *value = std::any_cast<T>(&result))
        co_return *value;
    co_return std::nullopt;
}

namespace dialog_detail {

// The bounds of the centred surface in a window of `area`: 24 from every edge, at most
// `maxWidth` wide and `maxHeight` (never more than the window height minus 48) high.
QRect centredPlacement(const QRect &area, QWidget *panel, int maxWidth, int maxHeight, int inset = 24);
// A sheet at the bottom centre, at most 640 wide and `heightFactor` of the window high.
QRect sheetPlacement(const QRect &area, QWidget *panel, double heightFactor);

} // namespace dialog_detail

} // namespace vevuvi
