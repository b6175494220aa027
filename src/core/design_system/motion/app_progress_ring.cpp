#include "core/design_system/motion/app_progress_ring.h"

#include "core/design_system/motion/app_motion_policy.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_follow.h"

#include <QPainter>
#include <QVariantAnimation>

#include <cmath>

namespace vevuvi {

namespace {
constexpr int turnMs = 1400;
} // namespace

AppProgressRing::AppProgressRing(int diameter, double strokeWidth, QWidget *parent)
    : QWidget(parent), _diameter(diameter), _strokeWidth(strokeWidth), _spin(new QVariantAnimation(this))
{
    setFixedSize(diameter, diameter);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    _spin->setStartValue(0.0);
    _spin->setEndValue(1.0);
    _spin->setDuration(turnMs);
    _spin->setLoopCount(-1);
    connect(_spin, &QVariantAnimation::valueChanged, this, [this] { update(); });
    connect(AppMotionPolicy::notifier(), &AppMotionPolicyNotifier::changed, this, &AppProgressRing::updateSpin);
    connect(AppTheme::notifier(), &AppTheme::themeChanged, this, [this] {
        followTheme(this, _color);
        update();
    });
}

AppProgressRing::~AppProgressRing()
{
    _spin->stop();
}

void AppProgressRing::setColor(std::optional<QColor> color)
{
    _color = color;
    update();
}

bool AppProgressRing::isSpinning() const
{
    return _spin->state() == QAbstractAnimation::Running;
}

void AppProgressRing::updateSpin()
{
    if (AppMotionPolicy::allowOneShot(this)) {
        if (!isSpinning())
            _spin->start();
    } else if (isSpinning()) {
        _spin->stop();
        update();
    }
}

void AppProgressRing::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    updateSpin();
}

void AppProgressRing::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    _spin->stop();
}

void AppProgressRing::paintEvent(QPaintEvent *)
{
    const QColor color = _color.value_or(AppTheme::of(this).colorScheme.primary);
    const double t = isSpinning() ? _spin->currentValue().toDouble() : 0.0;
    // The arc breathes between a quarter and three quarters of the circle while it turns.
    const double sweep = isSpinning() ? 90.0 + 180.0 * (0.5 - 0.5 * std::cos(t * 2.0 * M_PI)) : 270.0;
    const double start = 90.0 - t * 720.0;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(color, _strokeWidth);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    const double inset = _strokeWidth / 2.0;
    const QRectF box = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    painter.drawArc(box, int(std::lround(start * 16.0)), int(std::lround(-sweep * 16.0)));
}

} // namespace vevuvi
