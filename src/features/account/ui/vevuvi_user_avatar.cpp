/*
 * Draws a round avatar in layers: ring, background, then picture, initials or person icon, then
 * the busy veil and its arc, then the edit badge. The setters store state and ask for a repaint,
 * and paintEvent() derives everything else from that state and the size. Two animations feed it:
 * one fades a new picture in over the old one, the other turns the busy arc while no progress is
 * known. Sizes come from one metrics function, so the layers stay in proportion.
 */
#include "features/account/ui/vevuvi_user_avatar.h"

#include "core/design_system/icons/app_icons.h"
#include "core/design_system/motion/app_motion_policy.h"
#include "core/design_system/theme/app_theme.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vevuvi {

VevuviUserAvatarMetrics VevuviUserAvatarMetrics::of(double size)
{
    VevuviUserAvatarMetrics m;
    // Strokes switch at 72, while the other sizes scale within limits. Size 40 gets a busy ring of
    // 20 (13.6 raised) and a badge of 16 (12.4 raised); size 100 gets 34 and a badge of 26 (31
    // lowered).
    const bool large = size >= 72;
    m.ringWidth = large ? 2.0 : 1.5;
    m.busyDiameter = std::clamp(0.34 * size, 20.0, 34.0);
    m.busyStroke = large ? 3.0 : 2.4;
    m.badgeDiameter = std::clamp(0.31 * size, 16.0, 26.0);
    m.badgeIcon = 0.52 * m.badgeDiameter;
    m.initialsFontSize = 0.26 * size;
    m.personIcon = 0.48 * size;
    return m;
}

VevuviUserAvatar::VevuviUserAvatar(double size, QWidget *parent) : QWidget(parent), _size(size)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(QString());
    _fadeAnimation = new QVariantAnimation(this);
    _fadeAnimation->setStartValue(0.0);
    _fadeAnimation->setEndValue(1.0);
    connect(_fadeAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        _fade = value.toDouble();
        update();
    });
    // Runs when a fade reaches its end, not on stop(), and releases the old picture.
    // setImageBytes() therefore resets the state itself when it skips a fade.
    connect(_fadeAnimation, &QVariantAnimation::finished, this, [this] {
        _previous = QImage();
        _fade = 1.0;
        update();
    });
    _spinAnimation = new QVariantAnimation(this);
    _spinAnimation->setStartValue(0.0);
    _spinAnimation->setEndValue(360.0);
    _spinAnimation->setDuration(1100);
    // -1 repeats until stopped; 0 and 360 degrees look alike, so the loop has no visible seam.
    _spinAnimation->setLoopCount(-1);
    connect(_spinAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        _spin = value.toDouble();
        update();
    });
}

VevuviUserAvatar::~VevuviUserAvatar() = default;

void VevuviUserAvatar::setAvatarSize(double size)
{
    _size = size;
    // The size policy is fixed, so the layout has to read sizeHint() again.
    updateGeometry();
    update();
}

void VevuviUserAvatar::setInitials(const QString &initials)
{
    _initials = initials;
    update();
}

void VevuviUserAvatar::setImageBytes(const std::optional<QByteArray> &bytes)
{
    // Setting the same bytes again neither decodes nor restarts the fade.
    if (bytes == _bytes)
        return;
    _bytes = bytes;
    if (!bytes || bytes->isEmpty()) {
        _picture = QImage();
        _previous = QImage();
        update();
        return;
    }
    const QImage decoded = QImage::fromData(*bytes);
    _previous = _picture;
    _picture = decoded;
    const auto duration = AppMotionPolicy::effectiveDuration(this, std::chrono::milliseconds(190));
    _fadeAnimation->stop();
    // A fade needs two pictures and a nonzero duration; otherwise the new state shows at once at
    // full opacity.
    if (decoded.isNull() || _previous.isNull() || duration.count() == 0) {
        _previous = QImage();
        _fade = 1.0;
    } else {
        _fade = 0.0;
        _fadeAnimation->setDuration(int(duration.count()));
        _fadeAnimation->start();
    }
    setAccessibleDescription(decoded.isNull() ? QString() : u"image"_s);
    update();
}

void VevuviUserAvatar::setBusy(bool busy, std::optional<double> progress)
{
    _busy = busy;
    // No value means unknown progress and a turning arc; a known value is limited to 0..1 and
    // shown as a share of the circle.
    _progress = progress ? std::optional<double>(std::clamp(*progress, 0.0, 1.0)) : std::nullopt;
    refreshSpin();
    update();
}

void VevuviUserAvatar::refreshSpin()
{
    // An endless animation repaints constantly, so it runs only while it can be seen and the
    // motion policy allows it. When it is stopped, a busy avatar still shows the arc at its last
    // angle.
    const bool turning = _busy && !_progress && isVisible() && AppMotionPolicy::allowContinuousDecoration(this);
    if (turning && _spinAnimation->state() != QAbstractAnimation::Running)
        _spinAnimation->start();
    else if (!turning)
        _spinAnimation->stop();
}

void VevuviUserAvatar::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The badge changes sides with the reading direction.
    if (event->type() == QEvent::LayoutDirectionChange)
        update();
}

void VevuviUserAvatar::setShowEditBadge(bool show)
{
    _badge = show;
    update();
}

void VevuviUserAvatar::setSemanticLabel(const QString &label)
{
    setAccessibleName(label);
}

QString VevuviUserAvatar::shownInitials() const
{
    const QString trimmed = _initials.trimmed();
    // A lone question mark counts as no initials, so the person icon is drawn instead.
    return trimmed.isEmpty() || trimmed == u"?" ? QString() : trimmed;
}

QSize VevuviUserAvatar::sizeHint() const
{
    // One extra pixel on each side holds the badge's overhang; avatarRect() starts at (1, 1) for
    // the same reason.
    const int side = int(std::ceil(_size)) + 2;
    return {side, side};
}

QRectF VevuviUserAvatar::avatarRect() const
{
    return QRectF(1, 1, _size, _size);
}

QRectF VevuviUserAvatar::badgeRect() const
{
    const double d = metrics().badgeDiameter;
    const QRectF square = avatarRect();
    // One pixel outside the square, at the bottom corner of the reading end.
    const double y = square.bottom() + 1 - d;
    // At size 100 the square spans 1 to 101 and the badge is 26 wide, so x is 76 left to right and
    // 0 right to left. Both stay inside the 102 pixel hint.
    const double x = layoutDirection() == Qt::RightToLeft ? square.left() - 1 : square.right() + 1 - d;
    return QRectF(x, y, d, d);
}

void VevuviUserAvatar::paintEvent(QPaintEvent *)
{
    const AppThemeData &theme = AppTheme::of(this);
    const auto &scheme = theme.colorScheme;
    const VevuviUserAvatarMetrics m = metrics();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);

    const QRectF square = avatarRect();
    painter.setPen(QPen(withOpacity(scheme.outlineVariant, 0.68), m.ringWidth));
    painter.setBrush(Qt::NoBrush);
    // A pen is centred on its path, so half its width is taken off to keep the ring inside the
    // square.
    painter.drawEllipse(square.adjusted(m.ringWidth / 2, m.ringWidth / 2, -m.ringWidth / 2, -m.ringWidth / 2));

    const QRectF inner = square.adjusted(m.ringWidth, m.ringWidth, -m.ringWidth, -m.ringWidth);
    QPainterPath circle;
    circle.addEllipse(inner);
    painter.fillPath(circle, scheme.primaryContainer.value_or(scheme.primary.lighter(170)));

    const auto drawCover = [&](const QImage &image, double opacity) {
        if (image.isNull() || opacity <= 0)
            return;
        // Fills the circle without distortion and crops the excess: a 200x100 picture in a 96x96
        // area becomes 192x96, losing 48 on the left and right.
        const QSizeF scaled = QSizeF(image.size()).scaled(inner.size(), Qt::KeepAspectRatioByExpanding);
        const QRectF target(inner.center() - QPointF(scaled.width() / 2, scaled.height() / 2), scaled);
        painter.save();
        painter.setClipPath(circle);
        painter.setOpacity(opacity);
        painter.drawImage(target, image);
        painter.restore();
    };
    if (!_picture.isNull()) {
        // The old picture stays opaque below the new one, so the background doesn't shine through
        // during the fade.
        drawCover(_previous, 1.0);
        // Initials need the bytes to be absent altogether. Bytes that are present but empty or
        // don't decode lead to the person icon.
        drawCover(_picture, _fade);
    } else if (const QString initials = shownInitials(); !initials.isEmpty() && !_bytes) {
        QFont font = this->font();
        // QFont accepts only pixel sizes above zero, hence the lower limit for tiny avatars.
        font.setPixelSize(std::max(1, int(std::lround(m.initialsFontSize))));
        font.setBold(true);
        font.setLetterSpacing(QFont::AbsoluteSpacing, -0.3);
        painter.setFont(font);
        painter.setPen(scheme.onPrimaryContainer);
        const QString shown = painter.fontMetrics().elidedText(initials, Qt::ElideRight, int(inner.width()));
        painter.drawText(inner, Qt::AlignCenter | Qt::TextSingleLine, shown);
    } else {
        const double icon = m.personIcon;
        AppIcons::paint(painter, QRectF(inner.center() - QPointF(icon / 2, icon / 2), QSizeF(icon, icon)),
                        u"person_rounded"_s, scheme.onPrimaryContainer);
    }

    if (_busy) {
        painter.fillPath(circle, withOpacity(scheme.scrim, 0.34));
        const double d = m.busyDiameter;
        const QRectF ring(inner.center() - QPointF(d / 2, d / 2), QSizeF(d, d));
        const QRectF arc = ring.adjusted(m.busyStroke / 2, m.busyStroke / 2, -m.busyStroke / 2, -m.busyStroke / 2);
        QPen pen(scheme.surface, m.busyStroke);
        pen.setCapStyle(Qt::RoundCap);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        if (_progress) {
            // Angles are in sixteenths of a degree, starting at 12 o'clock, and negative spans run
            // clockwise. A progress of 0.25 gives -1440, a quarter turn.
            painter.drawArc(arc, 90 * 16, -int(std::lround(*_progress * 360 * 16)));
        } else {
            // A fixed 100 degree arc whose start moves clockwise as the spin value grows.
            painter.drawArc(arc, int((90 - _spin) * 16), -100 * 16);
        }
    }

    // Painted last, so the busy veil doesn't dim the badge.
    if (showsBadge()) {
        const QRectF badge = badgeRect();
        painter.setPen(QPen(scheme.surface, 2));
        painter.setBrush(scheme.primary);
        painter.drawEllipse(badge.adjusted(1, 1, -1, -1));
        const double icon = m.badgeIcon;
        AppIcons::paint(painter, QRectF(badge.center() - QPointF(icon / 2, icon / 2), QSizeF(icon, icon)),
                        u"edit_rounded"_s, scheme.onPrimary);
    }
}

} // namespace vevuvi
