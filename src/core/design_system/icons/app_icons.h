#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include <optional>

class QPainter;
class QPixmap;
class QIcon;

namespace vevuvi {

// The bundled monochrome icons, named as in the Material Icons font ("arrow_back_rounded",
// "flag_outlined"), tinted to one colour when painted.
struct AppIcons {
    static QString resourcePath(const QString &name);
    static bool exists(const QString &name);
    // Paints the icon scaled into `rect` in `color`; an unknown name paints nothing.
    static void paint(QPainter &painter, const QRectF &rect, const QString &name, const QColor &color);
    // The icon as a square pixmap of `size` logical pixels; drawn from its SVG once per size,
    // colour and pixel ratio, then kept.
    static QPixmap pixmap(const QString &name, double size, const QColor &color, double devicePixelRatio = 1);
    struct PixmapCacheStats {
        qint64 hits = 0;
        qint64 renders = 0;
    };
    static PixmapCacheStats pixmapCacheStats();
    static QIcon icon(const QString &name, const QColor &color, double size = 24);
};

// One icon in a square of its size, in the given colour or the theme's on-surface colour.
class AppIconView : public QWidget {
    Q_OBJECT

public:
    explicit AppIconView(QString name = {}, double size = 24, QWidget *parent = nullptr);

    const QString &iconName() const noexcept { return _name; }
    void setIconName(const QString &name);
    double iconSize() const noexcept { return _size; }
    void setIconSize(double size);
    void setColor(std::optional<QColor> color);
    QColor effectiveColor() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _name;
    double _size;
    std::optional<QColor> _color;
};

} // namespace vevuvi
