/*
 * Stacks children in holder layers and fades between them. Each layer has a holder widget with an
 * opacity and scale effect and its own driver, where 1 is fully shown; driver changes go through
 * applyFrame(), and a leaving driver that finishes drops its layer. Leaving layers come before the
 * current one in the list, so replace() and switchTo() look at the last entry. Size hints cover
 * all layers, and the layers are placed again after an addition, a resize or a layout request.
 */
#include "core/design_system/motion/app_cross_fade_stack.h"

#include "core/design_system/motion/app_motion_controller.h"
#include "core/design_system/motion/app_motion_effect.h"
#include "core/design_system/motion/preferred_size.h"

#include <QEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace vevuvi {

using namespace std::chrono_literals;

// The holder belongs to the stack and owns the child, effect and driver through Qt, while the
// struct itself is freed by dropLayer() or the destructor. The child pointer is guarded because
// the widget can be deleted elsewhere, which leaves an empty layer.
struct AppCrossFadeStack::Layer {
    QWidget *holder = nullptr;
    QPointer<QWidget> child;
    AppMotionEffect *effect = nullptr;
    AppMotionController *driver = nullptr;
    bool leaving = false;
};

namespace {

int childHeightFor(const QWidget *child, int width)
{
    return motion_detail::preferredHeight(child, width);
}

} // namespace

AppCrossFadeStack::AppCrossFadeStack(QWidget *parent) : QWidget(parent) {}

AppCrossFadeStack::~AppCrossFadeStack()
{
    for (Layer *layer : std::as_const(_layers)) {
        // The connected lambdas capture the raw layer pointer, so they are cut off before it is
        // freed; the drivers outlive it until the base class deletes the holders.
        layer->driver->disconnect(this);
        delete layer;
    }
}

QWidget *AppCrossFadeStack::current() const
{
    if (_layers.isEmpty() || _layers.last()->leaving)
        return nullptr;
    return _layers.last()->child;
}

AppCrossFadeStack::Layer *AppCrossFadeStack::makeLayer(QWidget *child)
{
    auto *layer = new Layer;
    layer->holder = new QWidget(this);
    auto *box = new QVBoxLayout(layer->holder);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    if (child)
        box->addWidget(child);
    layer->child = child;
    layer->effect = new AppMotionEffect(layer->holder);
    layer->effect->setScaleOrigin(QPointF(0.5, 0.0));
    layer->holder->setGraphicsEffect(layer->effect);
    layer->driver = new AppMotionController(1.0, 0ms, layer->holder);
    connect(layer->driver, &AppMotionController::valueChanged, this, [this, layer] { applyFrame(layer); });
    layer->holder->installEventFilter(this);
    // A widget created under a parent that is already visible stays hidden until it is shown.
    layer->holder->show();
    return layer;
}

void AppCrossFadeStack::applyFrame(Layer *layer)
{
    const double t = layer->driver->value();
    const QEasingCurve &curve = layer->leaving ? _transition.leaveCurve : _transition.enterCurve;
    // At both ends the driver value is taken as it is, so a curve that misses 0 or 1 slightly
    // cannot leave a shown layer faint.
    const double eased = (t <= 0.0 || t >= 1.0) ? t : curve.valueForProgress(t);
    layer->effect->setOpacity(std::clamp(eased, 0.0, 1.0));
    // With a begin scale of 0.9, an eased value of 0.5 gives 0.95. The scale is not clamped, so a
    // curve that overshoots also overshoots here.
    layer->effect->setScale(_transition.beginScale + (1.0 - _transition.beginScale) * eased);
}

void AppCrossFadeStack::dropLayer(Layer *layer)
{
    _layers.removeOne(layer);
    layer->driver->disconnect(this);
    layer->holder->removeEventFilter(this);
    // This can run inside the finished signal of the driver, which the holder owns, so the holder
    // must not be deleted on the spot.
    layer->holder->deleteLater();
    layer->holder->hide();
    delete layer;
    updateGeometry();
}

void AppCrossFadeStack::replace(QWidget *child)
{
    if (!_layers.isEmpty() && !_layers.last()->leaving) {
        Layer *layer = _layers.last();
        if (layer->child == child)
            return;
        // Deleting the old widget also takes it out of the holder's layout. The layer, its effect
        // and its driver stay, so a fade in progress goes on with the new child.
        delete layer->child.data();
        if (child)
            layer->holder->layout()->addWidget(child);
        layer->child = child;
    } else {
        _layers.append(makeLayer(child));
    }
    placeLayers();
    updateGeometry();
}

void AppCrossFadeStack::switchTo(QWidget *child, const Transition &transition)
{
    // All layers share this transition: layers still leaving from an earlier switch take on the
    // new leave curve and scale, but their drivers keep their own duration.
    _transition = transition;
    if (transition.duration <= 0ms) {
        // Layers still fading from earlier switches go too, so the new child is the sole layer.
        while (!_layers.isEmpty())
            dropLayer(_layers.first());
        _layers.append(makeLayer(child));
        placeLayers();
        updateGeometry();
        return;
    }
    if (!_layers.isEmpty() && !_layers.last()->leaving) {
        Layer *old = _layers.last();
        old->leaving = true;
        old->driver->setDuration(transition.duration);
        // Made for leaving layers only, so an entering driver that finishes keeps its layer. It
        // comes before reverse() so that even a fade ending at once is noticed.
        connect(old->driver, &AppMotionController::finished, this, [this, old] { dropLayer(old); });
        old->driver->reverse();
    }
    Layer *next = makeLayer(child);
    _layers.append(next);
    next->driver->setDuration(transition.duration);
    next->driver->setValue(0.0);
    // Puts the new layer at its faded-out frame before it can be painted, without relying on a
    // signal from the driver.
    applyFrame(next);
    next->driver->forward();
    placeLayers();
    updateGeometry();
}

int AppCrossFadeStack::leavingCount() const
{
    return int(std::count_if(_layers.begin(), _layers.end(), [](const Layer *l) { return l->leaving; }));
}

AppMotionController *AppCrossFadeStack::enteringDriver() const
{
    return (_layers.isEmpty() || _layers.last()->leaving) ? nullptr : _layers.last()->driver;
}

QList<AppMotionController *> AppCrossFadeStack::leavingDrivers() const
{
    QList<AppMotionController *> drivers;
    for (const Layer *layer : _layers) {
        if (layer->leaving)
            drivers.append(layer->driver);
    }
    return drivers;
}

QSize AppCrossFadeStack::sizeHint() const
{
    QSize size(0, 0);
    // Leaving layers count as well: a leaving child 200 high and an entering one 120 high give 200
    // until the old layer is dropped.
    for (const Layer *layer : _layers)
        size = size.expandedTo(motion_detail::preferredSize(layer->holder));
    return size;
}

QSize AppCrossFadeStack::minimumSizeHint() const
{
    QSize size(0, 0);
    for (const Layer *layer : _layers)
        size = size.expandedTo(layer->holder->minimumSizeHint());
    return size;
}

bool AppCrossFadeStack::hasHeightForWidth() const
{
    return std::any_of(_layers.begin(), _layers.end(), [](const Layer *l) { return l->holder->hasHeightForWidth(); });
}

int AppCrossFadeStack::heightForWidth(int width) const
{
    int height = 0;
    for (const Layer *layer : _layers)
        height = std::max(height, childHeightFor(layer->holder, width));
    return height;
}

void AppCrossFadeStack::placeLayers()
{
    for (Layer *layer : std::as_const(_layers)) {
        // A child that wants to grow fills the stack; others keep their height, centred.
        const bool grows = layer->child && (layer->child->sizePolicy().verticalPolicy() & QSizePolicy::ExpandFlag);
        // A layer that wants 100 in a stack 300 high is placed 100 from the top; one that wants
        // more than the stack has is cut to the stack's height.
        const int h = grows ? height() : std::min(height(), std::max(childHeightFor(layer->holder, width()), 0));
        layer->holder->setGeometry(0, (height() - h) / 2, width(), h);
    }
}

void AppCrossFadeStack::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeLayers();
}

bool AppCrossFadeStack::event(QEvent *event)
{
    if (event->type() == QEvent::LayoutRequest) {
        updateGeometry();
        placeLayers();
    }
    return QWidget::event(event);
}

bool AppCrossFadeStack::eventFilter(QObject *watched, QEvent *event)
{
    // The stack has no QLayout of its own, so changed needs of a holder are passed on and the
    // layers placed by hand.
    if (event->type() == QEvent::LayoutRequest) {
        updateGeometry();
        placeLayers();
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace vevuvi
