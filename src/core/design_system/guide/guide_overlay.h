#pragma once

#include "core/guides/app_guide_controller.h"

#include <QPointer>
#include <QRectF>
#include <QWidget>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace vevuvi {

class AppCrossFadeStack;
class Timer;
class TimerSource;
struct AppGuideStep;

namespace guide_detail {

// The explanation next to the highlighted element: title, text, skip / previous, the
// counter in Persian digits and the next (or finish) button.
class GuideBubble : public QWidget {
    Q_OBJECT

public:
    GuideBubble(const AppGuideStep &step, int index, int count, std::function<void()> onNext,
                std::function<void()> onSkip, std::function<void()> onPrevious, QWidget *parent = nullptr);

    const QString &anchorId() const noexcept { return _anchorId; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

private:
    QString _anchorId;
};

// "۳ از ۵".
QString stepCounterText(int index, int count);

// Where the bubble goes in an overlay of `size`, for the target (if any), with the safe-area
// insets above and below: its width and top-left corner.
struct BubblePlacement {
    int width = 0;
    QPoint topLeft;
};
BubblePlacement placeBubble(QSize size, std::optional<QRectF> target, int topInset = 0, int bottomInset = 0);

// The layer over the hosted content while a tour runs: dims everything but the current
// step's element, rings it, shows the bubble and swallows every pointer event below. It
// follows the controller frame by frame (16 ms ticks of its timer source). A step whose
// element is not on screen is passed over in the direction of travel; one whose element is
// there but cannot be measured for 60 frames is skipped.
class GuideOverlay : public QWidget {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds frame{16};
    static constexpr int maxResolveAttempts = 60;
    static constexpr int holeInflate = 8;
    static constexpr double holeRadius = 18;

    GuideOverlay(AppGuideController *controller, std::shared_ptr<TimerSource> timers, QWidget *parent = nullptr);
    ~GuideOverlay() override;

    // Re-reads the controller's step: once made, and on every change of the controller.
    void sync();

    // The hole being drawn (overlay coordinates, before it grows by holeInflate), if any.
    std::optional<QRectF> target() const noexcept { return _shown; }
    // Where the hole is heading.
    std::optional<QRectF> targetEnd() const noexcept { return _to; }
    int resolveAttempts() const noexcept { return _attempts; }
    GuideBubble *bubble() const;
    AppCrossFadeStack *bubbleStack() const noexcept { return _stack; }
    QColor dimColor() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    bool event(QEvent *event) override;

private:
    void tick();
    // Looks the element up again; only a frame's look-up counts as an attempt.
    void resolve(bool fromFrame = false);
    // Moves past a step whose element is not on screen at all; true when it did.
    bool passOverDeadStep(bool forward);
    void scrollIntoView(const QString &anchorId);
    void layoutBubble();
    std::optional<QRectF> lookUpTarget() const;

    QPointer<AppGuideController> _controller;
    std::shared_ptr<TimerSource> _timers;
    std::unique_ptr<Timer> _ticker;
    AppCrossFadeStack *_stack;
    QString _anchorId;
    QString _scrolledAnchorId;
    int _stepIndex = -1;
    int _bubbleIndex = -1;
    int _attempts = 0;
    std::optional<QRectF> _from;
    std::optional<QRectF> _to;
    std::optional<QRectF> _shown;
    std::chrono::milliseconds _elapsed{0};
    std::chrono::milliseconds _duration{0};
};

} // namespace guide_detail
} // namespace vevuvi
