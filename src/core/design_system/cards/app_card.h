#pragma once

#include <QColor>
#include <QMargins>
#include <QWidget>

#include <functional>
#include <optional>

namespace vevuvi {

class AppTactileSurface;

enum class AppCardVariant { surface, outlined, glass };

// A rounded surface that groups content. Background: the given colour, else the theme's low
// surface container (surface when none) for surface and outlined, surface for glass. Border
// (1 px): the given colour, else none for surface and outline-variant at 0.82 for the others.
// The content sits inside the padding, clipped to the corners.
//
// With a tap action the surface is wrapped in an AppTactileSurface (no haptic, the card's
// radius): it shrinks while pressed, lifts while hovered, draws the focus ring, runs the
// action on click, Enter and Space, and announces the semantics label as a button. The card
// itself carries the scale, so the lift reaches past its edges. Without an action the card
// is a plain surface that announces the label itself.
class AppCard : public QWidget {
    Q_OBJECT

public:
    explicit AppCard(QWidget *child = nullptr, QWidget *parent = nullptr);
    ~AppCard() override;

    void setChild(QWidget *child);
    QWidget *child() const noexcept { return _child; }
    void setOnTap(std::function<void()> onTap);
    bool isTappable() const noexcept { return bool(_onTap); }
    void setPadding(QMargins padding);
    void setPadding(int all) { setPadding(QMargins(all, all, all, all)); }
    QMargins padding() const noexcept { return _padding; }
    // Space around the card, outside its background.
    void setMargin(std::optional<QMargins> margin);
    void setVariant(AppCardVariant variant);
    AppCardVariant variant() const noexcept { return _variant; }
    void setRadius(double radius);
    double radius() const noexcept { return _radius; }
    void setBackgroundColor(std::optional<QColor> color);
    void setBorderColor(std::optional<QColor> color);
    void setSemanticsLabel(std::optional<QString> label);
    const std::optional<QString> &semanticsLabel() const noexcept { return _semanticsLabel; }

    // The colours drawn now; an invalid border colour means no border.
    QColor effectiveBackground() const;
    QColor effectiveBorder() const;
    // The card's own rectangle (inside the margin).
    QRect surfaceRect() const;
    // The pressable surface while the card has a tap action, else null.
    AppTactileSurface *tactileSurface() const noexcept { return _tactile; }
    // The painted surface that holds the child.
    QWidget *surfaceWidget() const noexcept;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    class Surface;
    void relayout();
    void tap();
    QMargins outer() const;
    QSize around(QSize inner) const;

    Surface *_surface;
    AppTactileSurface *_tactile = nullptr;
    QWidget *_child = nullptr;
    std::function<void()> _onTap;
    QMargins _padding{12, 12, 12, 12};
    std::optional<QMargins> _margin;
    AppCardVariant _variant = AppCardVariant::surface;
    double _radius = 14;
    std::optional<QColor> _background;
    std::optional<QColor> _border;
    std::optional<QString> _semanticsLabel;
};

} // namespace vevuvi
