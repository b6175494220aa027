#pragma once

#include <QByteArray>
#include <QImage>
#include <QWidget>

#include <optional>

class QVariantAnimation;

namespace vevuvi {

// The sizes of the avatar's parts for a diameter.
struct VevuviUserAvatarMetrics {
    double ringWidth = 0;
    double busyDiameter = 0;
    double busyStroke = 0;
    double badgeDiameter = 0;
    double badgeIcon = 0;
    double initialsFontSize = 0;
    double personIcon = 0;

    static VevuviUserAvatarMetrics of(double size);
};

// The circular avatar: the picture, else the initials, else a person icon; an optional busy
// ring (with the share done, or turning) and an edit badge at the bottom corner on the
// reading end side. The widget is the avatar's square plus one pixel around it, where the
// badge stands out.
class VevuviUserAvatar : public QWidget {
    Q_OBJECT

public:
    explicit VevuviUserAvatar(double size = 88, QWidget *parent = nullptr);
    ~VevuviUserAvatar() override;

    double avatarSize() const noexcept { return _size; }
    void setAvatarSize(double size);
    void setInitials(const QString &initials);
    // Decoded at once; a picture that does not decode shows the person icon. The previous
    // picture stays until a new one has decoded, then the new one fades in.
    void setImageBytes(const std::optional<QByteArray> &bytes);
    void setBusy(bool busy, std::optional<double> progress = std::nullopt);
    void setShowEditBadge(bool show);
    void setSemanticLabel(const QString &label);

    bool isBusy() const noexcept { return _busy; }
    std::optional<double> progress() const noexcept { return _progress; }
    // The badge is drawn (asked for and not busy).
    bool showsBadge() const noexcept { return _badge && !_busy; }
    bool showsPicture() const noexcept { return !_picture.isNull(); }
    // The initials drawn, empty when the person icon stands in.
    QString shownInitials() const;
    VevuviUserAvatarMetrics metrics() const { return VevuviUserAvatarMetrics::of(_size); }
    // The badge's circle in widget coordinates.
    QRectF badgeRect() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QRectF avatarRect() const;
    void refreshSpin();

    double _size;
    QString _initials;
    std::optional<QByteArray> _bytes;
    QImage _picture;
    QImage _previous;
    double _fade = 1.0;
    bool _busy = false;
    std::optional<double> _progress;
    bool _badge = false;
    double _spin = 0;
    QVariantAnimation *_fadeAnimation = nullptr;
    QVariantAnimation *_spinAnimation = nullptr;
};

} // namespace vevuvi
