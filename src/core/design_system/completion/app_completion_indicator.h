#pragma once

#include <QColor>
#include <QPainterPath>
#include <QWidget>

#include <optional>

namespace vevuvi {

class AppMotionController;
class AppMotionEffect;

// The round done-check of tasks, habit days, sets and steps. The caller wraps it in its
// own button and flips `completed`: the ring fills, the check draws stroke by stroke, and
// the circle dips and springs back, with a fading glow when it becomes complete.
class AppCompletionIndicator : public QWidget {
    Q_OBJECT

public:
    struct Options {
        double size = 24;
        // Defaults: on-primary, primary and outline-variant of the theme.
        std::optional<QColor> checkColor;
        std::optional<QColor> activeColor;
        std::optional<QColor> idleColor;
    };

    // Everything drawn in one frame.
    struct Frame {
        double progress = 0;      // eased fill progress p
        double checkProgress = 0; // ease-out cubic of p
        double pulse = 1;         // u, 0 … 1
        double scale = 1;
        double fillAlpha = 0;
        QColor ringColor;
        double strokeWidth = 0;
        bool glow = false;
        double glowOpacity = 0;
        double glowSpread = 0;
        double glowBlur = 0;
    };

    // The first state is shown at once.
    AppCompletionIndicator(bool completed, Options options, QWidget *parent = nullptr);
    explicit AppCompletionIndicator(bool completed = false, QWidget *parent = nullptr);
    ~AppCompletionIndicator() override;

    bool isCompleted() const noexcept { return _completed; }
    void setCompleted(bool completed);
    const Options &options() const noexcept { return _options; }
    void setColors(std::optional<QColor> check, std::optional<QColor> active, std::optional<QColor> idle);

    Frame frame() const;

    // 0.095 × size, kept within 1.7 … 2.6.
    static double strokeWidthFor(double size);
    // 1 at u ≥ 1; dips to 0.91 by u = 0.34 (ease-out cubic), then rises past 1 and
    // settles (ease-out back).
    static double pulseScaleFor(double pulse);
    // The leading `progress` share of the polyline (0.27w, 0.52h) → (0.44w, 0.68h) →
    // (0.75w, 0.34h); empty at 0 or below.
    static QPainterPath checkMarkPath(const QSizeF &box, double progress);

    AppMotionController *progressController() const noexcept { return _progress; }
    AppMotionController *pulseController() const noexcept { return _pulse; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void applyFrame();
    void surroundingsChanged();

    Options _options;
    bool _completed;
    AppMotionController *_progress;
    AppMotionController *_pulse;
    AppMotionEffect *_effect;
};

} // namespace vevuvi
