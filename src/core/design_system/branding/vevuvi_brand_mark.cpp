#include "core/design_system/branding/vevuvi_brand_mark.h"

#include "core/design_system/typography/app_text_styles.h"
#include "core/theme/app_theme.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {

VevuviBrandMark::VevuviBrandMark(double size, QWidget *parent)
    : QWidget(parent)
    , _size(size)
    , _image(QString::fromLatin1(imagePath))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(u"نشان تارنل"_s);
    connect(AppTheme::notifier(), &AppTheme::themeChanged, this, qOverload<>(&QWidget::update));
}

void VevuviBrandMark::setMarkSize(double size)
{
    _size = size;
    updateGeometry();
    update();
}

QString VevuviBrandMark::fallbackLetter()
{
    return u"تارنل"_s.left(1);
}

QSize VevuviBrandMark::sizeHint() const
{
    const int side = int(std::ceil(_size));
    return {side, side};
}

void VevuviBrandMark::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF square((width() - _size) / 2, (height() - _size) / 2, _size, _size);
    QPainterPath clip;
    clip.addRoundedRect(square, cornerRadius(), cornerRadius());
    painter.setClipPath(clip);
    if (!_image.isNull()) {
        // Cover: scale to fill the square, cut the overflow evenly.
        const QSizeF source = _image.size();
        const double scale = std::max(square.width() / source.width(), square.height() / source.height());
        const QSizeF cut(square.width() / scale, square.height() / scale);
        const QRectF from((source.width() - cut.width()) / 2, (source.height() - cut.height()) / 2, cut.width(),
                          cut.height());
        painter.drawImage(square, _image, from);
        return;
    }
    const AppThemeData &theme = AppTheme::of(this);
    const AppColorScheme &c = theme.colorScheme;
    painter.fillRect(square, c.primaryContainer.value_or(c.primary));
    AppTextStyle style = AppTextStyles::titleLarge(theme);
    style.weight = 700;
    painter.setFont(style.toFont());
    painter.setPen(c.primary);
    painter.drawText(square, Qt::AlignCenter, fallbackLetter());
}

} // namespace vevuvi
