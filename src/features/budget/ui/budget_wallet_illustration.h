#pragma once

#include <QPixmap>
#include <QWidget>

namespace vevuvi {

// The decorative wallet of the budget's hero card: a square of the given edge, drawn once into
// its own picture and repainted only when its size or the theme changes.
class BudgetWalletIllustration : public QWidget {
    Q_OBJECT

public:
    explicit BudgetWalletIllustration(double edge, QWidget *parent = nullptr);

    double edge() const noexcept { return _edge; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void drawInto(QPainter &painter) const;

    double _edge;
    QPixmap _picture;
};

} // namespace vevuvi
