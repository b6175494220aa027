#pragma once

#include "core/design_system/motion/app_motion_curves.h"

#include <QEasingCurve>
#include <QPointer>
#include <QWidget>

#include <chrono>

namespace vevuvi {

class AppMotionController;
class AppMotionEffect;

enum class AppMotionPresenceAxis { vertical, horizontal };

// A block that grows in or collapses: with the presence value v (0 … 1) the child is
// shown at opacity v and v of its height (width on the horizontal axis) stays in place,
// the child aligned top-start and clipped. At 0 the block takes no space, no input and
// is left out of the accessibility tree.
class AppMotionPresence : public QWidget {
    Q_OBJECT

public:
    struct Options {
        AppMotionPresenceAxis axis = AppMotionPresenceAxis::vertical;
        std::chrono::milliseconds duration{260};
        QEasingCurve curve = AppMotionCurves::standard();
    };

    // The first state is shown at once.
    AppMotionPresence(bool visible, QWidget *child, QWidget *parent = nullptr);
    AppMotionPresence(bool visible, QWidget *child, Options options, QWidget *parent = nullptr);
    ~AppMotionPresence() override;

    bool isPresent() const noexcept { return _present; }
    // Animates to shown or hidden when one-shot motion is allowed, else jumps there.
    void setPresent(bool present);

    QWidget *child() const noexcept { return _child; }
    // The presence value v, 0 … 1.
    double presence() const;
    AppMotionController *controller() const noexcept { return _controller; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void applyFrame();
    void surroundingsChanged();
    const QWidget *policyContext() const;
    void placeChild();
    QSize childFullSize(int width) const;

    QPointer<QWidget> _child;
    Options _options;
    AppMotionController *_controller;
    AppMotionEffect *_effect;
    bool _present;
    bool _collapsed = false;
};

} // namespace vevuvi
