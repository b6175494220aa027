/*
 * Draws a square logo from an SVG, or a letter on a coloured square when the SVG does not load.
 * Painting asks for a bitmap at the screen's pixel ratio; that bitmap is rendered on demand and
 * kept until the size, the path or the ratio changes. The rounded corners are cut while painting,
 * so the kept bitmap is a full square.
 */
#include "core/design_system/branding/vevuvi_brand_mark.h"

#include "core/design_system/theme/app_theme.h"
#include "core/design_system/typography/app_text_styles.h"

#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {

VevuviBrandMark::VevuviBrandMark(double size, QWidget *parent) : QWidget(parent), _size(size)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(u"نشان تارنل"_s);
    setImagePath(QString::fromLatin1(imagePath));
    // Only the fallback takes its colours from the theme, so a repaint is enough and the cached
    // bitmap can stay.
    connect(AppTheme::notifier(), &AppTheme::themeChanged, this, qOverload<>(&QWidget::update));
}

// Defined here because the header only forward-declares QSvgRenderer, and unique_ptr needs the
// complete type to delete it.
VevuviBrandMark::~VevuviBrandMark() = default;

void VevuviBrandMark::setMarkSize(double size)
{
    _size = size;
    _cache = QImage();
    updateGeometry();
    update();
}

void VevuviBrandMark::setImagePath(const QString &path)
{
    _renderer = std::make_unique<QSvgRenderer>(path);
    _renderer->setAspectRatioMode(Qt::KeepAspectRatioByExpanding);
    _cache = QImage();
    update();
}

bool VevuviBrandMark::hasImage() const
{
    // A path that fails to load still leaves a renderer object, so the pointer alone does not tell
    // whether there is an image.
    return _renderer && _renderer->isValid();
}

QString VevuviBrandMark::productName()
{
    return u"تارنل"_s;
}

QString VevuviBrandMark::fallbackLetter()
{
    return productName().left(1);
}

QSize VevuviBrandMark::sizeHint() const
{
    const int side = int(std::ceil(_size));
    return {side, side};
}

QImage VevuviBrandMark::renderedImage(double devicePixelRatio) const
{
    if (!hasImage() || _size <= 0)
        return {};
    // Side in device pixels: size 40 at ratio 1.5 gives 60.
    const int side = std::max(1, int(std::ceil(_size * devicePixelRatio)));
    // The side alone is not enough: 40 at 1.5 and 60 at 1.0 both need 60 pixels but carry
    // different ratios. An empty cache has width 0 and cannot match, as the side is at least 1.
    if (_cache.width() == side && qFuzzyCompare(_cache.devicePixelRatio(), devicePixelRatio))
        return _cache;
    // Drawn at the device pixels it is shown at, so every size stays sharp. Cover: the
    // renderer keeps the aspect ratio and lets the longer side overflow the square evenly.
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    _renderer->render(&painter, QRectF(0, 0, side, side));
    painter.end();
    // Set after rendering, so that the painter above worked in plain pixels from 0 to side.
    image.setDevicePixelRatio(devicePixelRatio);
    _cache = image;
    return _cache;
}

void VevuviBrandMark::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Centres the mark when the layout gives the widget more room than its size.
    const QRectF square((width() - _size) / 2, (height() - _size) / 2, _size, _size);
    QPainterPath clip;
    clip.addRoundedRect(square, cornerRadius(), cornerRadius());
    painter.setClipPath(clip);
    const QImage image = renderedImage(devicePixelRatioF());
    if (!image.isNull()) {
        painter.drawImage(square, image);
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
