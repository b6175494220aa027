#pragma once

#include <QColor>
#include <QSharedPointer>
#include <QString>
#include <QWidget>

#include <array>

namespace vevuvi {

class AppCrossFadeStack;

// The 24 hourly counts a chart draws, shared so that handing the same list again repaints nothing.
using HourlyStepCounts = QSharedPointer<const std::array<qint64, 24>>;

// The bars of today's hours, hour 0 at the left whatever the text direction: tracks for every
// hour (future ones muted), value bars up to the current hour and an outline on the selected one.
class HourlyBarsCanvas final : public QWidget {
    Q_OBJECT

public:
    explicit HourlyBarsCanvas(QWidget *parent = nullptr);
    // Whether anything the painting reads changed (and then repaints).
    bool setPaintInputs(HourlyStepCounts counts, int selectedHour, int currentHour);
    int paintCount() const noexcept { return _paints; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    struct Colors {
        QColor primary;
        QColor primaryContainer;
        QColor track;
        QColor outlineVariant;
        bool operator==(const Colors &) const = default;
    };
    Colors themeColors() const;

    HourlyStepCounts _counts;
    int _selected = 0;
    int _current = 0;
    Colors _colors;
    int _paints = 0;
};

// Today's steps hour by hour: a header with the selected hour's range and count, and the bars
// below. A tap picks an hour up to the current one; a new current hour moves the selection to it.
class HourlyStepChart final : public QWidget {
    Q_OBJECT

public:
    explicit HourlyStepChart(QWidget *parent = nullptr);

    // Rebuilds the chart; a different current hour (clamped to 0..23) selects it.
    void setInputs(HourlyStepCounts hourlySteps, int currentHour);

    int selectedHour() const noexcept { return _selected; }
    int currentHour() const noexcept { return _current; }
    // The header's two texts: "۰۹ تا ۱۰" and "۳۲۰ قدم".
    QString rangeText() const;
    QString countText() const;
    // The chart area's value for assistive technology ("۰۹ تا ۱۰، ۳۲۰ قدم").
    QString accessibleValue() const;
    bool canIncrease() const { return _selected < _current; }
    bool canDecrease() const { return _selected >= 1; }
    void increase();
    void decrease();
    // A tap at `x` on the chart area.
    void tapAt(double x);
    HourlyBarsCanvas *canvas() const noexcept { return _canvas; }

    // Two-digit hour "۰۹" and "hh تا hh+1".
    static QString hourRangeText(int hour);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void select(int hour, bool animate);
    void refreshHeader(bool animate);
    QWidget *headerRow() const;

    HourlyStepCounts _counts;
    int _current = 0;
    int _selected = 0;
    bool _started = false;
    AppCrossFadeStack *_header;
    HourlyBarsCanvas *_canvas;
};

} // namespace vevuvi
