#pragma once

#include <QColor>
#include <QGraphicsEffect>
#include <QPointF>
#include <QTransform>

#include <optional>

namespace vevuvi {

// Fades, scales and moves a whole widget subtree as one picture, and optionally draws a
// soft round glow behind it. At rest (opacity 1, scale 1, no offset, no glow) the widget
// paints as if the effect were not there.
class AppMotionEffect : public QGraphicsEffect {
    Q_OBJECT

public:
    // A shadow of the widget's round shape: the circle inscribed in its rectangle grown by
    // `spread`, softened over `blur` (a blur radius, as in box shadows).
    struct Glow {
        QColor color;
        double spread = 0;
        double blur = 0;
        friend bool operator==(const Glow &, const Glow &) = default;
    };

    explicit AppMotionEffect(QObject *parent = nullptr);

    double opacity() const noexcept { return _opacity; }
    void setOpacity(double opacity);
    double scale() const noexcept { return _scale; }
    void setScale(double scale);
    // The fixed point of the scaling, as fractions of the widget's width and height:
    // (0.5, 0.5) the centre (default), (0.5, 0) the top centre.
    QPointF scaleOrigin() const noexcept { return _origin; }
    void setScaleOrigin(QPointF fractions);
    // Translation in logical pixels, applied after the scaling.
    QPointF offset() const noexcept { return _offset; }
    void setOffset(QPointF offset);
    const std::optional<Glow> &glow() const noexcept { return _glow; }
    void setGlow(std::optional<Glow> glow);

    bool isAtRest() const;
    // The geometric part, in the widget's own coordinates, for a widget of `bounds`.
    QTransform transformFor(const QRectF &bounds) const;

protected:
    QRectF boundingRectFor(const QRectF &sourceRect) const override;
    void draw(QPainter *painter) override;

private:
    void changed();

    double _opacity = 1.0;
    double _scale = 1.0;
    QPointF _origin{0.5, 0.5};
    QPointF _offset;
    std::optional<Glow> _glow;
};

} // namespace vevuvi
