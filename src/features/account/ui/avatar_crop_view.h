#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QWidget>

#include <functional>
#include <optional>

template <typename T>
class QFutureWatcher;

namespace vevuvi {

// A picture decoded for cropping, with its orientation tag applied.
struct DecodedAvatarPicture {
    // Null when the bytes do not decode (damaged, unknown, or beyond the image size limit).
    QImage image;
    bool jpegSource = false;
};

DecodedAvatarPicture decodeAvatarPicture(const QByteArray &bytes);
// The pixels of `rect` (clipped to the image) at the image's own resolution, as JPEG at quality
// 100 or PNG, with no metadata of the source. Empty when nothing could be encoded.
QByteArray encodeAvatarCrop(const QImage &image, const QRect &rect, bool jpeg);

enum class AvatarCropStatus { loading, ready, cropping, failed };

// The picture under a fixed square frame drawn as a circle: dragging moves it, the wheel
// (0.05 a step) and a pinch zoom it. Decoding and cropping run on a worker thread.
class AvatarCropView : public QWidget {
    Q_OBJECT

public:
    static constexpr double frameShare = 0.82;
    static constexpr double wheelStep = 0.05;

    explicit AvatarCropView(QWidget *parent = nullptr);
    ~AvatarCropView() override;

    // Starts decoding `bytes`; the status goes to loading, then ready or failed.
    void setPicture(const QByteArray &bytes);
    AvatarCropStatus status() const noexcept { return _status; }
    void setOnStatus(std::function<void(AvatarCropStatus)> onStatus) { _onStatus = std::move(onStatus); }
    // Asked before every change of scale; a refused scale leaves the picture as it is.
    void setScaleAllowed(std::function<bool(double)> allowed) { _scaleAllowed = std::move(allowed); }
    void setMaskColor(const QColor &color);

    double scale() const noexcept { return _scale; }
    // Zooms by `delta` (as one wheel step does); false when refused or out of range.
    bool zoomBy(double delta);
    // Moves the picture by `delta` logical pixels, kept under the frame.
    void panBy(QPointF delta);
    // The frame in widget coordinates.
    QRectF frameRect() const;
    // The source pixels under the frame.
    QRect cropRect() const;
    const QImage &image() const noexcept { return _picture.image; }

    // Crops the frame off the UI thread; the result (none on failure) goes to `onResult`.
    void crop(std::function<void(std::optional<QByteArray>)> onResult);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool event(QEvent *event) override;

private:
    void setStatus(AvatarCropStatus status);
    double fitScale() const;
    QRectF imageRect() const;
    void clampCentre();

    DecodedAvatarPicture _picture;
    AvatarCropStatus _status = AvatarCropStatus::loading;
    std::function<void(AvatarCropStatus)> _onStatus;
    std::function<bool(double)> _scaleAllowed;
    QColor _mask = QColor(0, 0, 0, 148);
    double _scale = 1.0;
    // The picture's centre relative to the widget's centre, in logical pixels.
    QPointF _offset;
    std::optional<QPointF> _dragFrom;
    QFutureWatcher<DecodedAvatarPicture> *_decoding = nullptr;
    QFutureWatcher<QByteArray> *_cropping = nullptr;
};

} // namespace vevuvi
