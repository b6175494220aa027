#pragma once

#include <QColor>
#include <QWidget>

class QVariantAnimation;

namespace vevuvi {

class ClockService;

// The tip of a start-up page created at a local time: (microseconds since the epoch + day of
// the month) mod 6, never negative.
int startupTipIndex(qint64 microsecondsSinceEpoch, int dayOfMonth);
// The tips in their order; an index outside 0 … 5 gives an empty text.
QString startupTip(int index);
inline constexpr int startupTipCount = 6;

// A decorative circle filled with a radial gradient from `color` to the same colour fully
// transparent; it lets every pointer event through.
class StartupOrb final : public QWidget {
    Q_OBJECT

public:
    StartupOrb(int size, QColor color, QWidget *parent = nullptr);
    int orbSize() const noexcept { return _size; }
    const QColor &color() const noexcept { return _color; }
    void setColor(QColor color);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int _size;
    QColor _color;
};

// A thin, rounded, indeterminate progress bar in the primary colour: a segment that slides
// across the track while motion is allowed and rests in the middle otherwise.
class StartupProgressBar final : public QWidget {
    Q_OBJECT

public:
    static constexpr int barHeight = 4;

    explicit StartupProgressBar(QWidget *parent = nullptr);
    ~StartupProgressBar() override;
    bool isRunning() const;

    QSize sizeHint() const override { return {200, barHeight}; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void updateRunning();

    QVariantAnimation *_slide;
};

// Shown while the application starts, over the calm palette's background with two orbs cut by
// the window's edges: the brand mark in a glowing badge, the product's name and line, a
// progress bar, a line that says what happens and, optionally, a tip chosen once when the
// page is created. It has no controls.
class StartupPage final : public QWidget {
    Q_OBJECT

public:
    static constexpr int topOrbSize = 286;
    static constexpr int bottomOrbSize = 332;

    StartupPage(const ClockService &clock, bool showTip, QWidget *parent = nullptr);

    int tipIndex() const noexcept { return _tipIndex; }
    bool showsTip() const noexcept { return _showTip; }
    StartupOrb *topOrb() const noexcept { return _topOrb; }
    StartupOrb *bottomOrb() const noexcept { return _bottomOrb; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void restyle();
    void placeOrbs();

    int _tipIndex;
    bool _showTip;
    StartupOrb *_topOrb;
    StartupOrb *_bottomOrb;
};

} // namespace vevuvi
