#pragma once

#include <QWidget>

namespace vevuvi {

// Holds one block or card of a travel screen.
class TravelEntrance final : public QWidget {
    Q_OBJECT

public:
    explicit TravelEntrance(QWidget *child, QWidget *parent = nullptr);
    QWidget *child() const noexcept { return _child; }

private:
    QWidget *_child;
};

// The painted backdrop of the travel headers: a diagonal wash of the theme's colours, a far
// ridge, nearer hills, a ground band, a rolling foreground, four stars and a faint tilted plane,
// with the lower corners rounded. The child (the header) lies over it.
class TravelHeroBackground final : public QWidget {
    Q_OBJECT

public:
    TravelHeroBackground(int height, double bottomRadius, QWidget *child, QWidget *parent = nullptr);
    void setHeroHeight(int height);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double _radius;
};

} // namespace vevuvi
