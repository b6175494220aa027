#pragma once

#include <QObject>

#include <chrono>

class QGraphicsOpacityEffect;
class QVariantAnimation;
class QWidget;

namespace vevuvi {

// Dims a widget while it cannot be used (busy or saving): its opacity eases to the dimmed
// value and back over the given duration, or changes at once when the motion policy allows
// no one-shot motion. The widget takes an opacity effect of its own.
class BusyFade final : public QObject {
    Q_OBJECT

public:
    BusyFade(QWidget *target, double dimmedOpacity, std::chrono::milliseconds duration, bool dimmed = false);

    void setDimmed(bool dimmed);
    bool isDimmed() const noexcept { return _dimmed; }
    // The opacity aimed at: 1, or the dimmed value while dimmed.
    double targetOpacity() const noexcept { return _dimmed ? _dimmedOpacity : 1.0; }
    // The opacity the widget shows with now.
    double opacity() const;

private:
    QWidget *_target;
    QGraphicsOpacityEffect *_effect;
    QVariantAnimation *_animation;
    double _dimmedOpacity;
    std::chrono::milliseconds _duration;
    bool _dimmed;
};

} // namespace vevuvi
