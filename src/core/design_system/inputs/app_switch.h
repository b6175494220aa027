#pragma once

#include <QAbstractButton>

namespace vevuvi {

class AppMotionSelection;

// An on/off switch: a rounded track with a thumb that glides to the end of the reading
// direction when on. A press (or Space) flips it, plays the selection haptic and emits
// toggled(); setChecked() from the owner changes it silently apart from Qt's toggled().
class AppSwitch : public QAbstractButton {
    Q_OBJECT

public:
    explicit AppSwitch(bool on = false, QWidget *parent = nullptr);

    bool isOn() const { return isChecked(); }
    // The thumb's way from off (0) to on (1) as drawn now.
    double thumbProgress() const;
    // The thumb's centre in widget coordinates as drawn now.
    QPointF thumbCentre() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void checkStateSet() override;
    void nextCheckState() override;
    bool hitButton(const QPoint &position) const override;

private:
    QRectF trackRect() const;

    AppMotionSelection *_motion = nullptr;
};

} // namespace vevuvi
