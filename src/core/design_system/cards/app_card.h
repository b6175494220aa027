#pragma once

#include <QColor>
#include <QMargins>
#include <QWidget>

#include <functional>
#include <optional>

namespace vevuvi {

enum class AppCardVariant { surface, outlined, glass };

// A rounded surface that groups content. Background: the given colour, else the theme's low
// surface container (surface when none) for surface and outlined, surface for glass. Border
// (1 px): the given colour, else none for surface and outline-variant at 0.82 for the others.
// With a tap action the card is pressable (mouse, Enter and Space) and announced as a button
// with its semantics label.
class AppCard : public QWidget {
    Q_OBJECT

public:
    explicit AppCard(QWidget *child = nullptr, QWidget *parent = nullptr);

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

    // The colours drawn now; an invalid border colour means no border.
    QColor effectiveBackground() const;
    QColor effectiveBorder() const;
    // The card's own rectangle (inside the margin).
    QRect surfaceRect() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void relayout();
    void tap();
    QMargins outer() const;

    QWidget *_child = nullptr;
    std::function<void()> _onTap;
    QMargins _padding{12, 12, 12, 12};
    std::optional<QMargins> _margin;
    AppCardVariant _variant = AppCardVariant::surface;
    double _radius = 14;
    std::optional<QColor> _background;
    std::optional<QColor> _border;
    std::optional<QString> _semanticsLabel;
    bool _pressed = false;
};

} // namespace vevuvi
