/*
 * Draws the bundled SVG icons in a single colour and keeps the work in two static caches, one of
 * parsed renderers by name and one of tinted pixmaps. Direct painting, QIcon building and the icon
 * widget share one pixmap function, so a repaint with unchanged inputs is a hash lookup as long as
 * the entry is still cached. The caches have no lock and hold QPixmaps, so calls belong on the GUI
 * thread. The widget stores a name, a size and an optional colour, and asks for its pixmap again
 * at each paint.
 */
#include "core/design_system/icons/app_icons.h"

#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_follow.h"

#include <QFile>
#include <QHash>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

#include <cmath>
#include <memory>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// The cache owns the renderer and drops no entry, so the returned pointer may be used without
// taking ownership.
QSvgRenderer *rendererFor(const QString &name)
{
    static QHash<QString, std::shared_ptr<QSvgRenderer>> cache;
    auto found = cache.constFind(name);
    if (found != cache.constEnd())
        return found->get();
    auto renderer = std::make_shared<QSvgRenderer>(AppIcons::resourcePath(name));
    // A missing or unparsable SVG is cached as null, so later calls for that name return nullptr
    // from the lookup above without reading the resource again.
    if (!renderer->isValid())
        renderer.reset();
    cache.insert(name, renderer);
    return renderer.get();
}

// The tinted pixmaps already drawn, by icon, pixel size, colour and pixel ratio: an icon is
// drawn from its SVG once, not at every paint. Emptied when full.
struct TintedKey {
    QString name;
    int pixels = 0;
    quint64 color = 0;
    double ratio = 1;
    friend bool operator==(const TintedKey &, const TintedKey &) = default;
};

size_t qHash(const TintedKey &key, size_t seed = 0)
{
    return qHashMulti(seed, key.name, key.pixels, key.color, key.ratio);
}

constexpr qsizetype tintedCapacity = 1024;

QHash<TintedKey, QPixmap> &tintedCache()
{
    static QHash<TintedKey, QPixmap> cache;
    return cache;
}

AppIcons::PixmapCacheStats &tintedStats()
{
    static AppIcons::PixmapCacheStats stats;
    return stats;
}

} // namespace

QString AppIcons::resourcePath(const QString &name)
{
    return u":/icons/%1.svg"_s.arg(name);
}

bool AppIcons::exists(const QString &name)
{
    return !name.isEmpty() && QFile::exists(resourcePath(name));
}

void AppIcons::paint(QPainter &painter, const QRectF &rect, const QString &name, const QColor &color)
{
    if (rect.isEmpty())
        return;
    const double ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    // The longer side sizes the square pixmap, and drawing then stretches it to the rectangle: a
    // 24 by 12 rectangle gets a 24 by 24 icon squeezed to half its height.
    const QPixmap tinted = pixmap(name, std::max(rect.width(), rect.height()), color, ratio);
    if (!tinted.isNull())
        painter.drawPixmap(rect, tinted, QRectF(QPointF(0, 0), QSizeF(tinted.size())));
}

QPixmap AppIcons::pixmap(const QString &name, double size, const QColor &color, double devicePixelRatio)
{
    if (size <= 0)
        return {};
    // Rounded up so the pixmap is not short of device pixels: size 22 at ratio 1.25 is 27.5, hence
    // 28.
    const int pixels = std::max(1, int(std::ceil(size * devicePixelRatio)));
    const TintedKey key{name, pixels, quint64(color.rgba64()), devicePixelRatio};
    if (const auto found = tintedCache().constFind(key); found != tintedCache().constEnd()) {
        ++tintedStats().hits;
        return *found;
    }
    QSvgRenderer *renderer = rendererFor(name);
    if (!renderer)
        return {};
    ++tintedStats().renders;
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels. SourceIn below keeps the alpha it finds, so anything
    // left here outside the shape would be tinted too.
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer->render(&painter, QRectF(0, 0, pixels, pixels));
        // Tint: keep the drawn shape, replace its colour.
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(image.rect(), color);
    }
    QPixmap result = QPixmap::fromImage(image);
    result.setDevicePixelRatio(devicePixelRatio);
    // Pixmaps already handed out survive the clearing, because QPixmap shares its data by
    // reference count.
    if (tintedCache().size() >= tintedCapacity)
        tintedCache().clear();
    tintedCache().insert(key, result);
    return result;
}

AppIcons::PixmapCacheStats AppIcons::pixmapCacheStats()
{
    return tintedStats();
}

QIcon AppIcons::icon(const QString &name, const QColor &color, double size)
{
    QIcon result;
    // An unknown name yields null pixmaps, which QIcon ignores, so the result is then a null icon.
    for (const double ratio : {1.0, 2.0})
        result.addPixmap(pixmap(name, size, color, ratio));
    return result;
}

AppIconView::AppIconView(QString name, double size, QWidget *parent)
    : QWidget(parent), _name(std::move(name)), _size(size)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // An unset colour needs only the repaint, since effectiveColor reads the theme each time.
    connect(AppTheme::notifier(), &AppTheme::themeChanged, this, [this] {
        followTheme(this, _color);
        update();
    });
}

void AppIconView::setIconName(const QString &name)
{
    if (name == _name)
        return;
    _name = name;
    update();
}

void AppIconView::setIconSize(double size)
{
    _size = size;
    updateGeometry();
    update();
}

void AppIconView::setColor(std::optional<QColor> color)
{
    _color = std::move(color);
    update();
}

QColor AppIconView::effectiveColor() const
{
    return _color.value_or(AppTheme::of(this).colorScheme.onSurface);
}

QSize AppIconView::sizeHint() const
{
    const int side = int(std::ceil(_size));
    return {side, side};
}

void AppIconView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRectF box((width() - _size) / 2, (height() - _size) / 2, _size, _size);
    AppIcons::paint(painter, box, _name, effectiveColor());
}

} // namespace vevuvi
