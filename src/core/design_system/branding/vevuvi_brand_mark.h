#pragma once

#include <QImage>
#include <QWidget>

namespace vevuvi {

// The product's logo mark: the icon image in a square of `size` with corners of 0.22 × size,
// or, when the image is missing, the first letter of the product's Persian name on the
// primary-container colour.
class VevuviBrandMark : public QWidget {
    Q_OBJECT

public:
    static constexpr const char *imagePath = ":/branding/vevuvi_mark.png";

    explicit VevuviBrandMark(double size = 40, QWidget *parent = nullptr);

    double markSize() const noexcept { return _size; }
    void setMarkSize(double size);
    // The image is in the build; otherwise the letter is drawn.
    bool hasImage() const noexcept { return !_image.isNull(); }
    double cornerRadius() const noexcept { return 0.22 * _size; }
    // The letter of the fallback.
    static QString fallbackLetter();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double _size;
    QImage _image;
};

} // namespace vevuvi
