#pragma once

#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QAbstractButton;
class QGraphicsOpacityEffect;
class QVariantAnimation;

namespace vevuvi {

class AppTextButton;
class PrimaryButton;

// The four intro slides on a horizontal strip that follows a fractional position. Finishing
// (the last slide's button or the skip button) runs the finish callback once at a time.
class ProductIntroPage final : public QWidget {
    Q_OBJECT

public:
    static constexpr int slideCount = 4;
    using Finish = std::function<QCoro::Task<void>()>;

    explicit ProductIntroPage(Finish finish, QWidget *parent = nullptr);
    ~ProductIntroPage() override;

    int currentIndex() const noexcept { return _index; }
    // The strip's position in slides (0 the first; fractional while it moves).
    double position() const noexcept { return _position; }
    bool isFinishing() const noexcept { return _finishing; }

    PrimaryButton *nextButton() const noexcept { return _next; }
    AppTextButton *skipButton() const noexcept { return _skip; }

    // The last slide finishes, any other moves one slide on.
    void next();
    // One slide back; nothing on the first.
    void previous();
    void finish();
    // Shows a slide at once, without the slide motion.
    void jumpTo(int slide);

    // The slide's visibility at the strip's position (1 shown, 0 out of view).
    double visibilityOf(int slide) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void animateTo(int slide);
    void setPosition(double position, bool force = false);
    QCoro::Task<void> runFinish();
    void placeSlides();
    void refresh();
    void updateLayoutClass();
    void fadeSkip(bool shown);

    Finish _finish;
    double _position = 0;
    int _index = 0;
    bool _finishing = false;
    bool _done = false;
    bool _wide = false;
    QWidget *_strip;
    QList<QWidget *> _slides;
    class IntroPageDots *_dots;
    PrimaryButton *_next;
    AppTextButton *_skip;
    QWidget *_hint;
    QVariantAnimation *_animation;
    QGraphicsOpacityEffect *_skipOpacity = nullptr;
    QVariantAnimation *_skipFade = nullptr;
    bool _skipShown = true;
    // A drag on the strip: where it started and the position then.
    std::optional<QPointF> _dragStart;
    double _dragFrom = 0;
};

} // namespace vevuvi
