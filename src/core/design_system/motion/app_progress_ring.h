#pragma once

#include <QColor>
#include <QWidget>

#include <optional>

class QVariantAnimation;

namespace vevuvi {

// A circular indeterminate progress indicator: a rotating arc of the given stroke width
// in the primary colour (or `color`). The arc turns while one-shot motion is allowed and
// stands still otherwise.
class AppProgressRing : public QWidget {
    Q_OBJECT

public:
    explicit AppProgressRing(int diameter = 24, double strokeWidth = 2.5, QWidget *parent = nullptr);
    ~AppProgressRing() override;

    int diameter() const noexcept { return _diameter; }
    double strokeWidth() const noexcept { return _strokeWidth; }
    void setColor(std::optional<QColor> color);
    bool isSpinning() const;

    QSize sizeHint() const override { return QSize(_diameter, _diameter); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void updateSpin();

    int _diameter;
    double _strokeWidth;
    std::optional<QColor> _color;
    QVariantAnimation *_spin;
};

} // namespace vevuvi
