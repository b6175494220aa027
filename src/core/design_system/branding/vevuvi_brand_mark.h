#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

#include <memory>

class QSvgRenderer;

namespace vevuvi {

// The product's logo mark: the icon image drawn size by size, scaled to cover the square
// with smooth filtering and clipped to corners of 0.22 × size; when the image cannot be
// loaded, the first letter of the product's Persian name on the primary-container colour.
// Sizes in use: 38 or 40 (desktop sidebar), 42 (tablet rail), 74 or 92 (sign-in header).
class VevuviBrandMark : public QWidget {
    Q_OBJECT

public:
    static constexpr const char *imagePath = ":/branding/vevuvi_mark.svg";

    explicit VevuviBrandMark(double size = 40, QWidget *parent = nullptr);
    ~VevuviBrandMark() override;

    double markSize() const noexcept { return _size; }
    void setMarkSize(double size);
    // Another image in place of the product's (a path that does not load shows the letter).
    void setImagePath(const QString &path);
    // Whether the image loaded; otherwise the letter is drawn.
    bool hasImage() const;
    double cornerRadius() const noexcept { return 0.22 * _size; }
    // The product's name as the interface shows it ("تارنل").
    static QString productName();
    // The letter of the fallback.
    static QString fallbackLetter();
    // The image as drawn at the mark's size for `devicePixelRatio`, before the corners are
    // cut; null without an image.
    QImage renderedImage(double devicePixelRatio = 1.0) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double _size;
    std::unique_ptr<QSvgRenderer> _renderer;
    mutable QImage _cache;
};

} // namespace vevuvi
