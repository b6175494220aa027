#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>

#include <optional>

namespace vevuvi {

class AppAsyncStateSwitcher;
class AppMotionPresence;
class AppMotionSelection;
class AppText;

// Paints the ring of the cycle card: the track and over it the closed ring, in two colours.
// A new painter repaints only when a colour differs from the previous one's.
class CycleRingPainter {
public:
    static constexpr int side = 238;
    static constexpr double inset = 18;
    static constexpr double trackWidth = 13;
    static constexpr double ringWidth = 16;

    CycleRingPainter(QColor ring, QColor track) : _ring(ring), _track(track) {}

    void paint(QPainter &painter, QSizeF size) const;
    bool shouldRepaint(const CycleRingPainter &previous) const
    {
        return previous._ring != _ring || previous._track != _track;
    }
    static double radiusFor(QSizeF size);

    QColor ringColor() const { return _ring; }
    QColor trackColor() const { return _track; }

private:
    QColor _ring;
    QColor _track;
};

// Which day of the cycle the selected date is, large, in a closed ring that turns rose while
// bleeding is recorded on it.
class CycleRing final : public QWidget {
    Q_OBJECT

public:
    static const QString cycleDayLabel;
    static const QString notStartedLabel;
    static const QString bleedingLabel;

    explicit CycleRing(QWidget *parent = nullptr);

    void setStatus(std::optional<int> cycleDay, bool bleedingRecorded);

    std::optional<int> cycleDay() const noexcept { return _cycleDay; }
    bool bleedingRecorded() const noexcept { return _bleeding; }
    QString numberText() const;
    QString captionText() const;
    bool showsBleedingLabel() const;
    AppAsyncStateSwitcher *numberSwitch() const noexcept { return _numberSwitch; }
    AppMotionPresence *bleedingPresence() const noexcept { return _bleedingPresence; }
    // The glide of the ring's colour, 0 primary … 1 rose.
    AppMotionSelection *colour() const noexcept { return _colour; }
    // The label of the ring as one piece.
    QString semanticsLabel() const;
    CycleRingPainter painter() const;

    QSize sizeHint() const override { return {CycleRingPainter::side, CycleRingPainter::side}; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void placeCentre();

    std::optional<int> _cycleDay;
    bool _bleeding = false;
    AppMotionSelection *_colour;
    QWidget *_centre;
    AppAsyncStateSwitcher *_numberSwitch;
    QPointer<AppText> _number;
    AppText *_caption;
    AppText *_bleedingText;
    AppMotionPresence *_bleedingPresence;
};

} // namespace vevuvi
