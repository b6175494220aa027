/*
 * Stacks modal surfaces and plain layers over a host's content, and keeps pointer, keys and focus
 * in the top surface. push() wraps a panel in an OverlaySurface, places it, starts its entrance
 * and gives it the focus; close() takes it off the stack at once, plays the way out and completes
 * its result. A surface destroyed without close() completes as dismissed from the event loop. The
 * host's _surfaces list runs from oldest to newest and decides which surface is on top, so it is
 * updated before focus moves. Changes to surfaces or layers are announced through
 * OverlayCoverNotifier.
 */
#include "core/design_system/overlay/overlay_host.h"

#include "core/design_system/motion/app_motion_controller.h"
#include "core/design_system/motion/app_motion_curves.h"
#include "core/design_system/motion/app_motion_effect.h"
#include "core/design_system/motion/app_motion_policy.h"
#include "core/design_system/overlay/overlay_cover.h"

#include <QAccessible>
#include <QApplication>
#include <QGraphicsDropShadowEffect>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

constexpr auto windowHostName = "vevuviWindowOverlayHost";

// The dimmed layer under a surface: swallows every pointer event and, when the surface
// allows it, closes the surface on a press.
class OverlayBarrier final : public QWidget {
public:
    OverlayBarrier(OverlaySurface *surface, QColor color, const QString &label)
        : QWidget(surface), _surface(surface), _color(color)
    {
        setAccessibleName(label);
        // Without this, a mouse event the barrier does not accept would travel on to its parents.
        // Having no focus policy, it also leaves the focus in the panel when pressed.
        setAttribute(Qt::WA_NoMousePropagation);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), _color);
    }
    void mousePressEvent(QMouseEvent *event) override
    {
        event->accept();
        if (_surface->isDismissible())
            _surface->dismiss();
    }
    void mouseReleaseEvent(QMouseEvent *event) override { event->accept(); }
    void mouseDoubleClickEvent(QMouseEvent *event) override { event->accept(); }
    void mouseMoveEvent(QMouseEvent *event) override { event->accept(); }
    void wheelEvent(QWheelEvent *event) override { event->accept(); }

private:
    OverlaySurface *_surface;
    QColor _color;
};

// The room a shadow needs on each side of the panel, rounded up: a blur of 12.5 gives 13.
int shadowMargin(const OverlaySurfaceOptions &options)
{
    return options.shadowBlur > 0 ? int(std::ceil(options.shadowBlur)) : 0;
}

bool isInside(const QWidget *ancestor, const QWidget *widget)
{
    return widget && (widget == ancestor || ancestor->isAncestorOf(widget));
}

} // namespace

OverlaySurface::OverlaySurface(OverlayHost *host, QWidget *panel, OverlaySurfaceOptions options)
    : QWidget(host), _options(std::move(options)), _panel(panel)
{
    setAttribute(Qt::WA_NoMousePropagation);
    // The barrier is made before the wrapper, so it lies below it. The panel sits in a wrapper
    // because a widget can carry only one graphics effect: the motion goes on the wrapper, the
    // shadow on the panel.
    _barrier = new OverlayBarrier(this, _options.barrierColor, _options.barrierLabel);
    _wrapper = new QWidget(this);
    _wrapper->setObjectName(u"overlayWrapper"_s);
    _wrapper->installEventFilter(this);
    _effect = new AppMotionEffect(_wrapper);
    _wrapper->setGraphicsEffect(_effect);
    _panel->setParent(_wrapper);
    _panel->setAttribute(Qt::WA_NoMousePropagation);
    _panel->installEventFilter(this);
    if (_options.shadowBlur > 0) {
        auto *shadow = new QGraphicsDropShadowEffect(_panel);
        shadow->setBlurRadius(_options.shadowBlur);
        shadow->setColor(_options.shadowColor);
        shadow->setOffset(0, 4);
        _panel->setGraphicsEffect(shadow);
    }
    if (_panel->focusPolicy() == Qt::NoFocus)
        _panel->setFocusPolicy(Qt::ClickFocus);
    _entrance = new AppMotionController(1.0, {}, this);
    connect(_entrance, &AppMotionController::valueChanged, this, [this](double t) { applyMotion(t); });
    setGeometry(host->rect());
}

OverlaySurface::~OverlaySurface()
{
    // While the host itself is being destroyed only its QWidget part is left, so the cast gives
    // null and the host is not called back.
    if (auto *owner = qobject_cast<OverlayHost *>(parentWidget()))
        owner->removeSurface(this);
    if (!_closed) {
        _closed = true;
        // Later, on the event loop: whoever awaits must not run inside a half-destroyed tree.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [result = _result, value = _options.dismissedResult]() mutable { result.complete(std::move(value)); },
            Qt::QueuedConnection);
    }
}

OverlaySurface *OverlaySurface::of(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        if (auto *surface = qobject_cast<const OverlaySurface *>(w))
            return const_cast<OverlaySurface *>(surface);
    }
    return nullptr;
}

OverlayHost *OverlaySurface::host() const
{
    return qobject_cast<OverlayHost *>(parentWidget());
}

void OverlaySurface::close(std::any value)
{
    if (_closed)
        return;
    _closed = true;
    OverlayHost *owner = host();
    // Read before the removal below, after which this surface can no longer be the top one.
    const bool wasTop = owner && owner->topSurface() == this;
    if (owner)
        owner->removeSurface(this);
    // The surface stays visible while it leaves, so presses have to pass through it to what lies
    // below.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Leaving takes as long as the entrance but at most 260 ms: an entrance of 300 ms leaves in
    // 260, one of 200 in 200.
    const std::chrono::milliseconds length =
        AppMotionPolicy::effectiveDuration(this, std::min(_options.entranceDuration, std::chrono::milliseconds(260)));
    if (length.count() > 0 && isVisible()) {
        // applyMotion() reads this flag to fade the panel, which it does only on the way out.
        _leaving = true;
        connect(_entrance, &AppMotionController::finished, this, &QObject::deleteLater);
        _entrance->animateTo(0.0, length, AppMotionCurves::emphasizedAccelerate());
    } else {
        hide();
        deleteLater();
    }
    // Focus moves only when the top surface closes. This surface is already off the stack here;
    // otherwise onFocusChanged() would pull the focus straight back into it.
    if (wasTop && _previousFocus)
        _previousFocus->setFocus(Qt::PopupFocusReason);
    else if (wasTop && owner && owner->topSurface())
        owner->topSurface()->focusFirst();
    // A handler of closed() may destroy this surface, so the result is completed last and through
    // a copy.
    SharedFuture<std::any> result = _result;
    Q_EMIT closed();
    result.complete(std::move(value));
}

void OverlaySurface::dismiss()
{
    close(_options.dismissedResult);
}

QRect OverlaySurface::panelGeometry() const
{
    const int m = shadowMargin(_options);
    return _wrapper->geometry().adjusted(m, m, -m, -m);
}

void OverlaySurface::relayout()
{
    _barrier->setGeometry(rect());
    // Without a placement function the panel takes its size hint at the top left.
    QRect place = _options.placement ? _options.placement(rect(), _panel) : QRect(QPoint(0, 0), _panel->sizeHint());
    const int m = shadowMargin(_options);
    // The wrapper is larger than the panel by the shadow margin, so the shadow is not cut off.
    // With a margin of 24, a place of 300 x 200 at (100, 50) gives a wrapper of 348 x 248 at (76,
    // 26) and the panel at (24, 24) inside it.
    _wrapper->setGeometry(place.adjusted(-m, -m, m, m));
    _panel->setGeometry(m, m, place.width(), place.height());
}

void OverlaySurface::setDragOffset(double offset)
{
    // Only a downward drag counts; a negative offset becomes 0. The motion is applied again at the
    // clock's present value, so drag and animation add up.
    _dragOffset = std::max(0.0, offset);
    applyMotion(_entrance->value());
}

// Sets the panel's look for `t`, from 0 (away) to 1 (in place). It only moves the effect; the
// geometry that relayout() set stays as it is.
void OverlaySurface::applyMotion(double t)
{
    const double height = panelGeometry().height();
    double y = 0;
    double scale = 1;
    double x = 0;
    QPointF origin(0.5, 0.5);
    if (_options.entrance == OverlayEntrance::sheet) {
        // A sheet starts below its place by its whole height and the shadow: at 400 high with a
        // margin of 24, t = 0.25 puts it 0.75 * 424 = 318 pixels down.
        y = (1 - t) * (height + shadowMargin(_options));
    } else if (_options.entrance == OverlayEntrance::edge) {
        const QRect place = panelGeometry();
        // The side is judged by the panel's centre. A panel 300 wide in the left half starts 24
        // pixels to the left and grows from its left edge; in the right half both are mirrored.
        const bool atLeft = place.center().x() < width() / 2;
        x = (1 - t) * 0.08 * place.width() * (atLeft ? -1 : 1);
        scale = 0.985 + 0.015 * t;
        origin = QPointF(atLeft ? 0.0 : 1.0, 0.5);
    } else {
        y = (1 - t) * 0.035 * height;
        scale = 0.97 + 0.03 * t;
        // The panel comes in opaque and fades only while leaving.
        _effect->setOpacity(_leaving ? t : 1.0);
    }
    _effect->setScaleOrigin(origin);
    _effect->setScale(scale);
    _effect->setOffset(QPointF(x, y + _dragOffset));
}

void OverlaySurface::startEntrance()
{
    const std::chrono::milliseconds length = AppMotionPolicy::effectiveDuration(this, _options.entranceDuration);
    if (length.count() <= 0) {
        _entrance->setValue(1.0);
        applyMotion(1.0);
        return;
    }
    // The starting look is set by hand before the clock runs, so the panel is not first painted in
    // place.
    _entrance->setValue(0.0);
    applyMotion(0.0);
    _entrance->animateTo(1.0, length, AppMotionCurves::emphasizedDecelerate());
}

// Lists the widgets in the panel that Tab can reach, in order. Qt's focus chain is a ring through
// the whole window, so the walk starts after the panel and stops when it comes back to it.
QList<QWidget *> OverlaySurface::focusChain() const
{
    QList<QWidget *> chain;
    QWidget *w = _panel->nextInFocusChain();
    while (w && w != _panel) {
        // Visibility is judged relative to the panel, so the answer does not depend on whether the
        // surface itself is shown yet. A widget with a focus proxy is left out because it hands
        // its focus on to another.
        if (_panel->isAncestorOf(w) && w->isVisibleTo(_panel) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)
            && !w->focusProxy())
            chain.append(w);
        w = w->nextInFocusChain();
    }
    return chain;
}

namespace {

// A field that takes typing: the first of these in a surface gets the focus before any button.
bool takesTyping(QWidget *widget)
{
    if (auto *line = qobject_cast<QLineEdit *>(widget))
        return !line->isReadOnly();
    if (auto *text = qobject_cast<QTextEdit *>(widget))
        return !text->isReadOnly();
    if (auto *plain = qobject_cast<QPlainTextEdit *>(widget))
        return !plain->isReadOnly();
    return false;
}

} // namespace

void OverlaySurface::focusFirst()
{
    const QList<QWidget *> chain = focusChain();
    for (QWidget *widget : chain) {
        if (takesTyping(widget)) {
            widget->setFocus(Qt::TabFocusReason);
            return;
        }
    }
    if (!chain.isEmpty())
        chain.first()->setFocus(Qt::TabFocusReason);
    else
        _panel->setFocus(Qt::OtherFocusReason);
}

// Qt passes Tab up through the parents, so it arrives here and goes round within the panel. It
// reports true in each case, which keeps the focus from moving on elsewhere.
bool OverlaySurface::focusNextPrevChild(bool next)
{
    const QList<QWidget *> chain = focusChain();
    if (chain.isEmpty()) {
        _panel->setFocus(Qt::TabFocusReason);
        return true;
    }
    QWidget *current = window()->focusWidget();
    qsizetype index = chain.indexOf(current);
    // With nothing in the chain focused, the start is chosen so that the step lands on an end. In
    // a chain of 3, forward gives (2 + 1) % 3 = 0, the first, and backward (0 + 2) % 3 = 2, the
    // last.
    if (index < 0)
        index = next ? chain.size() - 1 : 0;
    index = (index + (next ? 1 : chain.size() - 1)) % chain.size();
    chain.at(index)->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void OverlaySurface::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        if (isDismissible())
            dismiss();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool OverlaySurface::event(QEvent *event)
{
    // Keys never leave the surface for the content below.
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        // The normal handling runs first, so Tab and Escape still work. The event is accepted
        // afterwards whatever the handlers left, because an ignored key would go on to the parent.
        QWidget::event(event);
        event->accept();
        return true;
    }
    return QWidget::event(event);
}

bool OverlaySurface::eventFilter(QObject *watched, QEvent *event)
{
    // The panel's size hint changed (a panel without a layout of its own hears it from its
    // content): find it a new place.
    if ((watched == _wrapper || watched == _panel) && event->type() == QEvent::LayoutRequest)
        relayout();
    return QWidget::eventFilter(watched, event);
}

void OverlaySurface::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    relayout();
}

OverlayHost::OverlayHost(QWidget *parent) : QWidget(parent)
{
    connect(qApp, &QApplication::focusChanged, this, &OverlayHost::onFocusChanged);
}

OverlayHost::~OverlayHost()
{
    // The surfaces go with their host; each completes dismissed on its own.
    disconnect(qApp, nullptr, this, nullptr);
    for (const QPointer<QWidget> &layer : _layers) {
        if (layer)
            disconnect(layer, nullptr, this, nullptr);
    }
    const bool covered = !_surfaces.empty() || !_layers.empty();
    _surfaces.clear();
    _layers.clear();
    if (covered) {
        // Asked once this host is gone from its window.
        QMetaObject::invokeMethod(OverlayCoverNotifier::instance(), &OverlayCoverNotifier::changed,
                                  Qt::QueuedConnection);
    }
}

// Gives the nearest host around `widget`, or with `root` the outermost one. When there is none,
// the window gets a hidden host of its own, which later calls find again by its name.
OverlayHost *OverlayHost::of(QWidget *widget, bool root)
{
    if (!widget)
        return nullptr;
    OverlayHost *found = nullptr;
    for (QWidget *w = widget; w; w = w->parentWidget()) {
        if (auto *host = qobject_cast<OverlayHost *>(w)) {
            found = host;
            if (!root)
                return host;
        }
    }
    if (found)
        return found;
    QWidget *window = widget->window();
    auto *host = window->findChild<OverlayHost *>(QLatin1StringView(windowHostName), Qt::FindDirectChildrenOnly);
    if (!host) {
        host = new OverlayHost(window);
        host->setObjectName(QLatin1StringView(windowHostName));
        host->_windowHost = true;
        host->setGeometry(window->rect());
        host->hide();
        // The window does not lay this host out, so the host watches its resizes in eventFilter().
        window->installEventFilter(host);
    }
    return host;
}

void OverlayHost::setContent(QWidget *content)
{
    if (_content == content)
        return;
    // The host owns its content: setting another deletes the old one, and null leaves the host
    // without any.
    delete _content;
    _content = content;
    if (_content) {
        _content->setParent(this);
        _content->setGeometry(rect());
        _content->lower();
        _content->show();
    }
}

void OverlayHost::addLayer(QWidget *layer)
{
    if (!layer)
        return;
    for (const QPointer<QWidget> &existing : _layers) {
        if (existing == layer)
            return;
    }
    _layers.emplace_back(layer);
    layer->setParent(this);
    // A widget announces its end before its guards are cleared: compare by address.
    connect(layer, &QObject::destroyed, this, [this, layer] {
        std::erase_if(_layers, [layer](const QPointer<QWidget> &p) { return p.isNull() || p.data() == layer; });
        refreshWindowHostVisibility();
        Q_EMIT OverlayCoverNotifier::instance()->changed();
    });
    layer->setGeometry(rect());
    layer->show();
    // The new layer would otherwise lie above surfaces that are already open.
    stackLayers();
    refreshWindowHostVisibility();
    Q_EMIT OverlayCoverNotifier::instance()->changed();
}

void OverlayHost::removeLayer(QWidget *layer)
{
    const auto found = std::find(_layers.begin(), _layers.end(), layer);
    if (found == _layers.end())
        return;
    _layers.erase(found);
    // The layer stays a child of this host, only hidden. Its later end must not be announced
    // again, nor a second connection pile up if it is added once more.
    disconnect(layer, &QObject::destroyed, this, nullptr);
    layer->hide();
    refreshWindowHostVisibility();
    Q_EMIT OverlayCoverNotifier::instance()->changed();
}

QList<QWidget *> OverlayHost::layers() const
{
    QList<QWidget *> all;
    for (const QPointer<QWidget> &layer : _layers) {
        if (layer)
            all.append(layer.data());
    }
    return all;
}

void OverlayHost::stackLayers()
{
    // Content at the bottom, then the layers in the order they came, then the surfaces.
    for (const QPointer<QWidget> &layer : _layers) {
        if (layer)
            layer->raise();
    }
    for (OverlaySurface *surface : _surfaces)
        surface->raise();
}

void OverlayHost::refreshWindowHostVisibility()
{
    // Only a host made by of() hides itself. It covers the whole window, so when empty it would
    // keep the pointer from the content below.
    if (!_windowHost)
        return;
    const bool needed =
        !_surfaces.empty()
        || std::any_of(_layers.begin(), _layers.end(), [](const QPointer<QWidget> &p) { return !p.isNull(); });
    if (needed) {
        setGeometry(parentWidget()->rect());
        show();
        raise();
    } else {
        hide();
    }
}

OverlaySurface *OverlayHost::push(QWidget *panel, OverlaySurfaceOptions options)
{
    // Noted before the new surface takes the focus, so close() can give it back.
    QWidget *focused = window()->focusWidget();
    auto *surface = new OverlaySurface(this, panel, std::move(options));
    surface->_previousFocus = focused;
    // The surface has to be on the stack before focusFirst(), or onFocusChanged() would send the
    // focus back to the surface below.
    _surfaces.push_back(surface);
    if (_windowHost) {
        setGeometry(parentWidget()->rect());
        show();
        raise();
    }
    surface->setGeometry(rect());
    // Called directly because the geometry may be unchanged, or the resize event held back until
    // the surface shows. The entrance needs the panel's place to work out its distances.
    surface->relayout();
    surface->show();
    surface->raise();
    surface->startEntrance();
    surface->focusFirst();
    if (QAccessible::isActive()) {
        QAccessibleEvent shown(panel, QAccessible::DialogStart);
        QAccessible::updateAccessibility(&shown);
    }
    // Signalled only for the first surface; removeSurface() signals the opposite when the last one
    // goes.
    if (_surfaces.size() == 1)
        Q_EMIT hasModalChanged(true);
    Q_EMIT OverlayCoverNotifier::instance()->changed();
    return surface;
}

QCoro::Task<std::any> OverlayHost::open(QWidget *panel, OverlaySurfaceOptions options)
{
    // The result is held in the coroutine, so it outlasts the surface that completes it.
    SharedFuture<std::any> result = push(panel, std::move(options))->result();
    co_return co_await result;
}

void OverlayHost::dismissAll()
{
    // dismiss() takes the surface off the stack before it returns, so the loop moves on. A surface
    // opened by a handler meanwhile is dismissed too.
    while (!_surfaces.empty())
        _surfaces.back()->dismiss();
}

void OverlayHost::removeSurface(OverlaySurface *surface)
{
    const auto found = std::find(_surfaces.begin(), _surfaces.end(), surface);
    // A closed surface comes here again from its destructor; it is no longer listed, and nothing
    // is announced twice.
    if (found == _surfaces.end())
        return;
    _surfaces.erase(found);
    if (_surfaces.empty()) {
        refreshWindowHostVisibility();
        Q_EMIT hasModalChanged(false);
    }
    Q_EMIT OverlayCoverNotifier::instance()->changed();
}

void OverlayHost::onFocusChanged(QWidget *, QWidget *now)
{
    OverlaySurface *top = topSurface();
    // Focus that leaves the application or goes to another window is left alone.
    if (!top || !now || now->window() != window())
        return;
    if (isInside(top, now))
        return;
    // Focus went below the top surface: pull it back.
    top->focusFirst();
}

void OverlayHost::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutChildren();
}

bool OverlayHost::eventFilter(QObject *watched, QEvent *event)
{
    if (_windowHost && watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

void OverlayHost::layoutChildren()
{
    if (_content)
        _content->setGeometry(rect());
    for (const QPointer<QWidget> &layer : _layers) {
        if (layer)
            layer->setGeometry(rect());
    }
    // Each surface places its barrier and panel anew from its own resize event.
    for (OverlaySurface *surface : _surfaces)
        surface->setGeometry(rect());
}

} // namespace vevuvi
