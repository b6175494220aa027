/*
 * Paints a completion mark whose look is derived from two animated values: _progress moves between
 * idle and complete, and _pulse runs from 0 to 1 for a brief shrink and rebound. setCompleted()
 * starts or sets both, and their changes lead to applyFrame(), which updates the scale and glow of
 * the graphics effect and requests a repaint. paintEvent() calls frame() again, so the effect and
 * the painting follow the same rules. When the widget is out of view, both values go straight to
 * their ends.
 */
#include "core/design_system/completion/app_completion_indicator.h"

#include "core/design_system/motion/app_motion_controller.h"
#include "core/design_system/motion/app_motion_curves.h"
#include "core/design_system/motion/app_motion_effect.h"
#include "core/design_system/motion/app_motion_policy.h"
#include "core/design_system/theme/app_theme.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace vevuvi {

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

constexpr double ringWidth = 1.6;

// Checked when complete, unchecked otherwise; no action of its own.
class CompletionAccessible : public QAccessibleWidget {
public:
    explicit CompletionAccessible(QWidget *w) : QAccessibleWidget(w, QAccessible::CheckBox) {}

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = true;
        // The cast relies on completionFactory() creating this interface for
        // AppCompletionIndicator alone.
        s.checked = static_cast<AppCompletionIndicator *>(widget())->isCompleted();
        return s;
    }

    QStringList actionNames() const override { return {}; }
};

QAccessibleInterface *completionFactory(const QString &className, QObject *object)
{
    // The name must match the meta-object's class name, namespace included. Returning null for
    // other classes lets Qt go on to its other factories.
    if (className == u"vevuvi::AppCompletionIndicator"_s && object && object->isWidgetType())
        return new CompletionAccessible(static_cast<QWidget *>(object));
    return nullptr;
}

} // namespace

AppCompletionIndicator::AppCompletionIndicator(bool completed, QWidget *parent)
    : AppCompletionIndicator(completed, Options{}, parent)
{
}

// Both controllers start at their resting values, with _pulse at 1.0, so a new indicator appears
// in its final look without an animation.
AppCompletionIndicator::AppCompletionIndicator(bool completed, Options options, QWidget *parent)
    : QWidget(parent),
      _options(std::move(options)),
      _completed(completed),
      _progress(new AppMotionController(completed ? 1.0 : 0.0, AppMotionDurations::selection, this)),
      _pulse(new AppMotionController(1.0, AppMotionDurations::standard, this)),
      _effect(new AppMotionEffect(this))
{
    // The static makes the installation happen once per process, when the first indicator is
    // built.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(&completionFactory);
        return true;
    }();
    Q_UNUSED(factoryInstalled);

    const int side = int(std::ceil(_options.size));
    setFixedSize(side, side);
    // Clicks pass through to the widget underneath, which is left to handle them.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGraphicsEffect(_effect);
    connect(_progress, &AppMotionController::valueChanged, this, &AppCompletionIndicator::applyFrame);
    connect(_pulse, &AppMotionController::valueChanged, this, &AppCompletionIndicator::applyFrame);
    connect(AppMotionPolicy::notifier(), &AppMotionPolicyNotifier::changed, this,
            &AppCompletionIndicator::surroundingsChanged);
}

AppCompletionIndicator::~AppCompletionIndicator()
{
    // The controllers are children and outlive this destructor body until the base class deletes
    // them; a late signal must not reach applyFrame() on a partly destroyed object.
    _progress->disconnect(this);
    _pulse->disconnect(this);
}

void AppCompletionIndicator::setCompleted(bool completed)
{
    // Setting the same state again neither restarts the pulse nor notifies assistive tools.
    if (completed == _completed)
        return;
    _completed = completed;
    if (AppMotionPolicy::allowOneShot(this)) {
        // Reverses from the value on screen; the pulse restarts on every flip.
        _progress->animateTo(completed ? 1.0 : 0.0);
        _pulse->setValue(0.0);
        _pulse->forward();
    } else {
        _progress->setValue(completed ? 1.0 : 0.0);
        _pulse->setValue(1.0);
    }
    // Called directly as well, because the glow depends on _completed and not just on the two
    // animated values.
    applyFrame();
    if (QAccessible::isActive()) {
        QAccessible::State changed;
        // The set bit names which state changed, not its new value, so it is true in both
        // directions; the new value comes from state().
        changed.checked = true;
        QAccessibleStateChangeEvent event(this, changed);
        QAccessible::updateAccessibility(&event);
    }
}

void AppCompletionIndicator::setColors(std::optional<QColor> check, std::optional<QColor> active,
                                       std::optional<QColor> idle)
{
    // All three are replaced together, and one passed as nullopt goes back to the theme's colour.
    _options.checkColor = check;
    _options.activeColor = active;
    _options.idleColor = idle;
    applyFrame();
}

double AppCompletionIndicator::strokeWidthFor(double size)
{
    // A size of 24 gives 2.28; 16 would give 1.52 and is raised to 1.7, and 32 would give 3.04 and
    // is held at 2.6.
    return std::clamp(0.095 * size, 1.7, 2.6);
}

double AppCompletionIndicator::pulseScaleFor(double u)
{
    if (u >= 1.0)
        return 1.0;
    // The first 34% shrinks the mark from 1.0 to 0.91. The rest grows it back from 0.91, and the
    // back curve carries it slightly past 1.0 before it settles.
    if (u <= 0.34)
        return 1.0 - 0.09 * AppMotionCurves::easeOutCubic().valueForProgress(std::max(u, 0.0) / 0.34);
    return 0.91 + 0.09 * AppMotionCurves::easeOutBack().valueForProgress((u - 0.34) / 0.66);
}

QPainterPath AppCompletionIndicator::checkMarkPath(const QSizeF &box, double progress)
{
    QPainterPath path;
    if (progress <= 0.0)
        return path;
    const double w = box.width();
    const double h = box.height();
    const QPointF a(0.27 * w, 0.52 * h);
    const QPointF b(0.44 * w, 0.68 * h);
    const QPointF c(0.75 * w, 0.34 * h);
    const double first = std::hypot(b.x() - a.x(), b.y() - a.y());
    const double second = std::hypot(c.x() - b.x(), c.y() - b.y());
    // Progress is measured along both strokes, so the tip moves evenly round the corner. On a 100
    // × 100 box they are about 23.3 and 46 long; at 0.5 some 34.7 is drawn, which is the whole
    // short stroke and a quarter of the long one.
    const double drawn = std::min(progress, 1.0) * (first + second);
    path.moveTo(a);
    if (drawn <= first) {
        path.lineTo(a + (b - a) * (first > 0 ? drawn / first : 0.0));
        return path;
    }
    path.lineTo(b);
    path.lineTo(b + (c - b) * (second > 0 ? (drawn - first) / second : 0.0));
    return path;
}

AppCompletionIndicator::Frame AppCompletionIndicator::frame() const
{
    const AppColorScheme &scheme = AppTheme::of(this).colorScheme;
    const QColor active = _options.activeColor.value_or(scheme.primary);
    const QColor idle = _options.idleColor.value_or(scheme.outlineVariant);

    Frame f;
    const double t = _progress->value();
    // The ends bypass the curves, so a resting indicator has exactly 0 or 1.
    if (t <= 0.0 || t >= 1.0) {
        f.progress = t;
    } else {
        const bool completing = _progress->direction() == AppMotionController::Direction::forward;
        f.progress = (completing ? AppMotionCurves::emphasizedDecelerate() : AppMotionCurves::emphasizedAccelerate())
                         .valueForProgress(t);
    }
    // Easing the progress a second time lets the check mark run ahead of the fill.
    f.checkProgress = AppMotionCurves::easeOutCubic().valueForProgress(std::clamp(f.progress, 0.0, 1.0));
    f.pulse = _pulse->value();
    f.scale = pulseScaleFor(f.pulse);
    f.fillAlpha = std::clamp(f.progress, 0.0, 1.0);
    f.ringColor = lerpColor(idle, active, std::clamp(f.progress, 0.0, 1.0));
    f.strokeWidth = strokeWidthFor(_options.size);
    // The glow belongs to completing: going back to idle also runs the pulse but shows none. It
    // fades as the pulse advances, so at 0.5 the opacity is 0.07, the spread 1 and the blur 5.
    f.glow = _completed && f.pulse < 1.0;
    if (f.glow) {
        f.glowOpacity = 0.14 * (1.0 - f.pulse);
        f.glowSpread = 2.0 * (1.0 - f.pulse);
        f.glowBlur = 10.0 * (1.0 - f.pulse);
    }
    return f;
}

void AppCompletionIndicator::applyFrame()
{
    const Frame f = frame();
    _effect->setScale(f.scale);
    if (f.glow) {
        QColor color = _options.activeColor.value_or(AppTheme::of(this).colorScheme.primary);
        // Multiplies the colour's own alpha, so a translucent active colour gives a weaker glow.
        color.setAlphaF(float(color.alphaF() * f.glowOpacity));
        _effect->setGlow(AppMotionEffect::Glow{color, f.glowSpread, f.glowBlur});
    } else {
        _effect->setGlow(std::nullopt);
    }
    update();
}

void AppCompletionIndicator::surroundingsChanged()
{
    if (AppMotionPolicy::isVisible(this))
        return;
    _progress->jumpToEnd();
    // A pulse at rest is left alone; one cut short goes to 1.0, where the scale is 1 and the glow
    // is off.
    if (_pulse->isAnimating())
        _pulse->setValue(1.0);
}

void AppCompletionIndicator::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    surroundingsChanged();
}

QSize AppCompletionIndicator::sizeHint() const
{
    const int side = int(std::ceil(_options.size));
    return QSize(side, side);
}

void AppCompletionIndicator::paintEvent(QPaintEvent *)
{
    const Frame f = frame();
    const AppColorScheme &scheme = AppTheme::of(this).colorScheme;
    const QColor active = _options.activeColor.value_or(scheme.primary);
    const QColor check = _options.checkColor.value_or(scheme.onPrimary);

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double size = _options.size;
    // The widget's side is rounded up, so a size of 23.5 sits centred in 24 with a margin of 0.25
    // on each side.
    const QRectF box((width() - size) / 2.0, (height() - size) / 2.0, size, size);
    QColor fill = active;
    fill.setAlphaF(float(active.alphaF() * f.fillAlpha));
    painter.setPen(QPen(f.ringColor, ringWidth));
    painter.setBrush(fill);
    // A stroke is centred on its outline, so moving in by half its width keeps the ring inside the
    // box.
    const double inset = ringWidth / 2.0;
    painter.drawEllipse(box.adjusted(inset, inset, -inset, -inset));

    const QPainterPath mark = checkMarkPath(box.size(), f.checkProgress);
    if (!mark.isEmpty()) {
        QPen pen(check, f.strokeWidth);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        // The mark's points are relative to the box, so the origin moves to its corner first.
        painter.translate(box.topLeft());
        painter.drawPath(mark);
    }
}

} // namespace vevuvi
