/*
 * Decodes a picture on a worker thread, lets the user move and zoom it under a fixed frame, and
 * encodes the framed pixels on a worker again. The status gates the work: zooming, panning and
 * cropping act only while it is ready. Geometry rests on two factors, the fit scale that makes the
 * whole picture fit the widget and the user's zoom on top of it; their product is widget pixels
 * per source pixel. Painting and cropping share the same rectangles, so the saved area matches
 * what the frame shows. Both watchers and all view state belong to the UI thread.
 */
#include "features/account/ui/avatar_crop_view.h"

#include "core/design_system/motion/app_progress_ring.h"

#include <QBuffer>
#include <QFutureWatcher>
#include <QImageReader>
#include <QImageWriter>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QPainterPath>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <cmath>

namespace vevuvi {

DecodedAvatarPicture decodeAvatarPicture(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // Must be set before read(), which applies the orientation; the crop coordinates then refer to
    // the upright picture.
    reader.setAutoTransform(true);
    DecodedAvatarPicture decoded;
    decoded.jpegSource = reader.format() == "jpeg" || reader.format() == "jpg";
    decoded.image = reader.read();
    return decoded;
}

QByteArray encodeAvatarCrop(const QImage &image, const QRect &rect, bool jpeg)
{
    // Clipping first means a rectangle wholly outside the image ends as an empty result.
    const QRect area = rect.intersected(image.rect());
    if (image.isNull() || area.isEmpty())
        return {};
    // copy() would carry the text entries along, so the pixels are wrapped without them. The
    // wrapper doesn't own its memory; the second copy() makes the result independent of `part`.
    const QImage part = image.copy(area);
    // A new image over the same pixels carries none of the source's text blocks.
    QImage clean = QImage(part.constBits(), part.width(), part.height(), part.bytesPerLine(), part.format()).copy();
    // JPEG has no alpha channel, while the PNG branch keeps the image's format.
    if (jpeg)
        clean = clean.convertToFormat(QImage::Format_RGB32);
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, jpeg ? "jpeg" : "png");
    if (jpeg)
        writer.setQuality(100);
    if (!writer.write(clean))
        return {};
    return out;
}

AvatarCropView::AvatarCropView(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_AcceptTouchEvents);
    setMinimumSize(160, 160);
    setCursor(Qt::OpenHandCursor);
    auto *spinner = new AppProgressRing(36, 3, this);
    spinner->setColor(QColor(Qt::white));
    spinner->setObjectName(QStringLiteral("cropLoading"));
    spinner->hide();
}

AvatarCropView::~AvatarCropView() = default;

void AvatarCropView::setStatus(AvatarCropStatus status)
{
    _status = status;
    if (auto *spinner = findChild<AppProgressRing *>(QStringLiteral("cropLoading")))
        spinner->setVisible(status == AvatarCropStatus::loading);
    update();
    // Called last, so the callback already sees the new status and may act on it.
    if (_onStatus)
        _onStatus(status);
}

void AvatarCropView::setMaskColor(const QColor &color)
{
    _mask = color;
    update();
}

void AvatarCropView::setPicture(const QByteArray &bytes)
{
    // Deleting the watcher drops its connection, so a slower decode of an earlier picture can't
    // overwrite this one. The worker itself still runs to its end.
    delete _decoding;
    _picture = {};
    _scale = 1.0;
    _offset = {};
    setStatus(AvatarCropStatus::loading);
    _decoding = new QFutureWatcher<DecodedAvatarPicture>(this);
    // Connected before setFuture(), so that even a very quick decode is noticed.
    connect(_decoding, &QFutureWatcherBase::finished, this, [this] {
        _picture = _decoding->result();
        // deleteLater() because this runs inside the watcher's own signal.
        _decoding->deleteLater();
        _decoding = nullptr;
        setStatus(_picture.image.isNull() ? AvatarCropStatus::failed : AvatarCropStatus::ready);
    });
    _decoding->setFuture(QtConcurrent::run([bytes] { return decodeAvatarPicture(bytes); }));
}

double AvatarCropView::fitScale() const
{
    if (_picture.image.isNull())
        return 1.0;
    // The smaller ratio shows the whole picture: 2000x1000 in a 400x300 widget gives min(0.2, 0.3)
    // = 0.2.
    return std::min(width() / double(_picture.image.width()), height() / double(_picture.image.height()));
}

QRectF AvatarCropView::imageRect() const
{
    const double shown = fitScale() * _scale;
    const QSizeF size(_picture.image.width() * shown, _picture.image.height() * shown);
    const QPointF centre = QRectF(rect()).center() + _offset;
    return QRectF(centre - QPointF(size.width() / 2, size.height() / 2), size);
}

QRectF AvatarCropView::frameRect() const
{
    // Based on the picture's shorter side and the fit scale, not on the zoom, so the frame stays
    // put while the picture grows. For 2000x1000 at fit 0.2 the side is 0.82 * 1000 * 0.2 = 164.
    const double side = frameShare * std::min(_picture.image.width(), _picture.image.height()) * fitScale();
    const QPointF centre = QRectF(rect()).center();
    return QRectF(centre.x() - side / 2, centre.y() - side / 2, side, side);
}

QRect AvatarCropView::cropRect() const
{
    if (_picture.image.isNull())
        return {};
    const QRectF shown = imageRect();
    const QRectF frame = frameRect();
    // Maps the frame back to source pixels. With 2000x1000 in 400x300, unzoomed and centred, the
    // picture starts at (0, 50) and the frame at (118, 68), so the crop is 820 pixels square at
    // (590, 90). At zoom 2 the side halves to 410.
    const double perPixel = fitScale() * _scale;
    const int side = std::max(1, int(std::lround(frame.width() / perPixel)));
    const int x = int(std::lround((frame.left() - shown.left()) / perPixel));
    const int y = int(std::lround((frame.top() - shown.top()) / perPixel));
    // Rounding side and position separately can overshoot the edge by a pixel, so both are bounded
    // to keep the square inside the image.
    const int boundedSide = std::min({side, _picture.image.width(), _picture.image.height()});
    return QRect(std::clamp(x, 0, _picture.image.width() - boundedSide),
                 std::clamp(y, 0, _picture.image.height() - boundedSide), boundedSide, boundedSide);
}

void AvatarCropView::clampCentre()
{
    // The picture always covers the frame.
    const QRectF frame = frameRect();
    const double shown = fitScale() * _scale;
    const double halfW = _picture.image.width() * shown / 2;
    const double halfH = _picture.image.height() * shown / 2;
    // The room is how far the centre may move before an edge enters the frame. In the 400x300
    // example it is 200 - 82 = 118 across and 100 - 82 = 18 down; at zoom 2 it grows to 318 and
    // 118.
    const double roomX = std::max(0.0, halfW - frame.width() / 2);
    const double roomY = std::max(0.0, halfH - frame.height() / 2);
    _offset.setX(std::clamp(_offset.x(), -roomX, roomX));
    _offset.setY(std::clamp(_offset.y(), -roomY, roomY));
}

bool AvatarCropView::zoomBy(double delta)
{
    if (_status != AvatarCropStatus::ready)
        return false;
    // 1.0 is the whole-picture fit and the lower limit. The only upper limit is what the callback
    // refuses, and it isn't asked about a scale that wouldn't change.
    const double next = std::max(1.0, _scale + delta);
    if (std::abs(next - _scale) < 1e-9)
        return false;
    if (_scaleAllowed && !_scaleAllowed(next))
        return false;
    // Scaling the offset too keeps the same picture point at the widget's centre: going from 1 to
    // 2 turns an offset of 40 into 80. Zooming out shrinks the room, hence the clamp afterwards.
    _offset *= next / _scale;
    _scale = next;
    clampCentre();
    update();
    return true;
}

void AvatarCropView::panBy(QPointF delta)
{
    if (_status != AvatarCropStatus::ready)
        return;
    _offset += delta;
    clampCentre();
    update();
}

void AvatarCropView::crop(std::function<void(std::optional<QByteArray>)> onResult)
{
    if (_status != AvatarCropStatus::ready || _cropping) {
        return;
    }
    // The worker gets its own values and never touches the widget. QImage shares its pixels, so
    // this copy is cheap.
    const QImage image = _picture.image;
    const QRect area = cropRect();
    const bool jpeg = _picture.jpegSource;
    setStatus(AvatarCropStatus::cropping);
    _cropping = new QFutureWatcher<QByteArray>(this);
    connect(_cropping, &QFutureWatcherBase::finished, this, [this, onResult = std::move(onResult)] {
        const QByteArray bytes = _cropping->result();
        _cropping->deleteLater();
        // Cleared before the status and result callbacks, so either may start another crop.
        _cropping = nullptr;
        setStatus(AvatarCropStatus::ready);
        onResult(bytes.isEmpty() ? std::nullopt : std::optional<QByteArray>(bytes));
    });
    _cropping->setFuture(QtConcurrent::run([image, area, jpeg] { return encodeAvatarCrop(image, area, jpeg); }));
}

void AvatarCropView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.fillRect(rect(), Qt::black);
    if (_picture.image.isNull())
        return;
    painter.drawImage(imageRect(), _picture.image);
    const QRectF frame = frameRect();
    QPainterPath outside;
    outside.addRect(QRectF(rect()));
    QPainterPath circle;
    circle.addEllipse(frame);
    // The circle is only a mask on screen; the crop takes the full square around it, corners
    // included.
    painter.fillPath(outside.subtracted(circle), _mask);
    painter.setPen(QPen(QColor(255, 255, 255, 220), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(frame);
}

void AvatarCropView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (auto *spinner = findChild<AppProgressRing *>(QStringLiteral("cropLoading")))
        spinner->move((width() - spinner->width()) / 2, (height() - spinner->height()) / 2);
    // The fit scale follows the widget's size, so the old offset may now be out of range.
    clampCentre();
}

void AvatarCropView::wheelEvent(QWheelEvent *event)
{
    // One wheel notch is 120 units, so a delta of 240 adds 0.10 to the scale.
    const int steps = event->angleDelta().y() / 120;
    if (steps != 0)
        zoomBy(steps * wheelStep);
    event->accept();
}

void AvatarCropView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        _dragFrom = event->position();
        setCursor(Qt::ClosedHandCursor);
    }
}

void AvatarCropView::mouseMoveEvent(QMouseEvent *event)
{
    if (!_dragFrom)
        return;
    panBy(event->position() - *_dragFrom);
    // Moved on even when panBy() ignores the step, so the picture doesn't jump once it is ready
    // again.
    _dragFrom = event->position();
}

void AvatarCropView::mouseReleaseEvent(QMouseEvent *)
{
    _dragFrom.reset();
    setCursor(Qt::OpenHandCursor);
}

bool AvatarCropView::event(QEvent *event)
{
    if (event->type() == QEvent::NativeGesture) {
        auto *gesture = static_cast<QNativeGestureEvent *>(event);
        if (gesture->gestureType() == Qt::ZoomNativeGesture) {
            // The gesture reports a relative change, so it is multiplied by the current scale: 0.1
            // at scale 2 leads to 2.2.
            zoomBy(gesture->value() * _scale);
            return true;
        }
    }
    return QWidget::event(event);
}

} // namespace vevuvi
