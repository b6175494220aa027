#pragma once

#include "core/shared/shared_future.h"

#include <QColor>
#include <QPointer>
#include <QWidget>

#include <QCoroTask>

#include <any>
#include <functional>
#include <vector>

class QVariantAnimation;

namespace vevuvi {

class AppMotionController;
class AppMotionEffect;
class OverlayHost;

// How a surface enters and leaves: a floating panel that rises a little and grows from 0.97,
// a sheet that slides up from the bottom edge, or a side panel that slides in from 8 % of its
// width beyond the side edge it rests against and grows from 0.985 about the middle of that edge.
enum class OverlayEntrance { floating, sheet, edge };

struct OverlaySurfaceOptions {
    // The barrier over everything below the surface.
    QColor barrierColor = QColor(0, 0, 0, 77);
    // The barrier's accessible name.
    QString barrierLabel;
    // A press on the barrier, and Escape, close the surface with `dismissedResult`.
    bool dismissible = true;
    // What the surface completes with when it is dismissed or destroyed unclosed.
    std::any dismissedResult;
    // The panel's place inside the host's rectangle (origin at the host's top left).
    std::function<QRect(const QRect &area, QWidget *panel)> placement;
    OverlayEntrance entrance = OverlayEntrance::floating;
    // Length of the entrance before the motion policy; zero opens at once.
    std::chrono::milliseconds entranceDuration{330};
    // The shadow of the panel: blur radius and colour (no shadow with a zero radius).
    double shadowBlur = 22;
    QColor shadowColor = QColor(0, 0, 0, 70);
};

// One modal layer of an OverlayHost: the barrier over the whole host and, above it, the
// panel (the content) inside a wrapper that carries the motion. Focus stays inside the
// panel while the surface is the top one; Tab cycles through the panel's controls.
class OverlaySurface : public QWidget {
    Q_OBJECT

public:
    ~OverlaySurface() override;

    // The surface that holds `widget`, or null.
    static OverlaySurface *of(const QWidget *widget);

    // Completes the surface with `value` and removes it. Only the first close counts.
    void close(std::any value);
    // Closes with the dismissed result.
    void dismiss();
    bool isDismissible() const noexcept { return _options.dismissible; }
    bool isClosed() const noexcept { return _closed; }

    QWidget *panel() const noexcept { return _panel; }
    QWidget *barrier() const noexcept { return _barrier; }
    // The widget that moves (holds the panel); its effect is the entrance.
    QWidget *wrapper() const noexcept { return _wrapper; }
    AppMotionEffect *motionEffect() const noexcept { return _effect; }
    AppMotionController *entranceController() const noexcept { return _entrance; }
    OverlayHost *host() const;

    // The panel's resting place inside the host.
    QRect panelGeometry() const;
    // Recomputes the panel's place (the host was resized or the panel's size hint changed).
    void relayout();

    // Moves the panel down by `offset` (a drag); zero puts it back.
    void setDragOffset(double offset);
    double dragOffset() const noexcept { return _dragOffset; }

    // Sets focus to the first control of the panel (or the panel itself).
    void focusFirst();
    // Focusable controls of the panel in Tab order.
    QList<QWidget *> focusChain() const;

    SharedFuture<std::any> result() const { return _result; }

Q_SIGNALS:
    void closed();

protected:
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class OverlayHost;
    OverlaySurface(OverlayHost *host, QWidget *panel, OverlaySurfaceOptions options);
    void applyMotion(double t);
    void startEntrance();

    OverlaySurfaceOptions _options;
    QWidget *_barrier;
    QWidget *_wrapper;
    QWidget *_panel;
    AppMotionEffect *_effect;
    AppMotionController *_entrance;
    SharedFuture<std::any> _result;
    QPointer<QWidget> _previousFocus;
    bool _closed = false;
    bool _leaving = false;
    double _dragOffset = 0;
};

// A container whose content fills it and on which modal surfaces (dialogs, sheets, pickers)
// stack above the content, inside the window: never top-level windows, never exec(). A
// surface's result comes back as a task. Content closes its surface with
// OverlaySurface::of(this)->close(value).
class OverlayHost : public QWidget {
    Q_OBJECT

public:
    explicit OverlayHost(QWidget *parent = nullptr);
    ~OverlayHost() override;

    // The nearest host above `widget`; a window without one gets one of its own (which then
    // covers the window only while a surface is open). With `root` the outermost host.
    static OverlayHost *of(QWidget *widget, bool root = false);

    // The content below every surface (owned; replaces and deletes the previous one).
    void setContent(QWidget *content);
    QWidget *content() const noexcept { return _content; }

    // Opens `panel` (taken over) as the top surface and returns it.
    OverlaySurface *push(QWidget *panel, OverlaySurfaceOptions options);
    // Opens `panel` and completes with the value it is closed with (the dismissed result when
    // it is dismissed, or destroyed with the host).
    QCoro::Task<std::any> open(QWidget *panel, OverlaySurfaceOptions options);

    bool hasModal() const noexcept { return !_surfaces.empty(); }
    int surfaceCount() const noexcept { return int(_surfaces.size()); }
    OverlaySurface *topSurface() const noexcept { return _surfaces.empty() ? nullptr : _surfaces.back(); }
    const std::vector<OverlaySurface *> &surfaces() const noexcept { return _surfaces; }

    // Closes every surface, the top one first, each with its dismissed result.
    void dismissAll();

    // Non-modal layers: each fills the host above the content and below every surface, and
    // does not count as a modal. The host takes `layer` as a child; deleting the layer, or
    // removeLayer(), takes it out (removeLayer leaves it alive and hidden).
    void addLayer(QWidget *layer);
    void removeLayer(QWidget *layer);
    QList<QWidget *> layers() const;

Q_SIGNALS:
    void hasModalChanged(bool hasModal);

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class OverlaySurface;
    void removeSurface(OverlaySurface *surface);
    void onFocusChanged(QWidget *old, QWidget *now);
    void layoutChildren();
    void stackLayers();
    void refreshWindowHostVisibility();

    QWidget *_content = nullptr;
    std::vector<OverlaySurface *> _surfaces;
    std::vector<QPointer<QWidget>> _layers;
    // Made for a bare window: follows the window's size, hidden while no surface is open.
    bool _windowHost = false;
};

} // namespace vevuvi
