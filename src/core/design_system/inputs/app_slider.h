#pragma once

#include <QWidget>

#include <functional>

class QSlider;

namespace vevuvi {

class AppText;

// A labelled slider on the fixed scale 1 … 10 in whole steps, its value at the end of the title
// line and the two end captions under it (the low end at the start).
class AppSlider : public QWidget {
    Q_OBJECT

public:
    AppSlider(double value, std::function<void(double)> onChanged, const QString &label, const QString &lowLabel,
              const QString &highLabel, QWidget *parent = nullptr);

    // The value kept within 1 … 10, to the nearest whole number (halves away from zero), in
    // Latin digits.
    static QString valueText(double value);

    void setValue(double value);
    double value() const noexcept { return _value; }
    QSlider *slider() const noexcept { return _slider; }
    QString shownValue() const;

private:
    double _value;
    std::function<void(double)> _onChanged;
    AppText *_valueText;
    QSlider *_slider;
};

} // namespace vevuvi
