#pragma once

#include <QWidget>

#include <functional>

class QSlider;

namespace vevuvi {

class AppText;

// A labelled slider from `minimum` to `maximum` in `divisions` equal steps (1 … 10 in whole
// steps by default), its value at the end of the title line and the two end captions under it
// (the low end at the start). A value between two steps is shown as it is until the slider moves.
class AppSlider : public QWidget {
    Q_OBJECT

public:
    AppSlider(double value, std::function<void(double)> onChanged, const QString &label, const QString &lowLabel,
              const QString &highLabel, QWidget *parent = nullptr, double minimum = 1, double maximum = 10,
              int divisions = 9);

    // The value kept within 1 … 10, to the nearest whole number (halves away from zero), in
    // Latin digits.
    static QString valueText(double value);
    // The same within `minimum` … `maximum`.
    static QString valueText(double value, double minimum, double maximum);

    double minimum() const noexcept { return _minimum; }
    double maximum() const noexcept { return _maximum; }
    int divisions() const noexcept { return _divisions; }
    // Written after the shown value, with a space ("25 دقیقه"); none by default.
    void setValueSuffix(const QString &suffix);
    // The value of a slider position (0 … divisions).
    double valueAt(int position) const;

    void setValue(double value);
    double value() const noexcept { return _value; }
    QSlider *slider() const noexcept { return _slider; }
    QString shownValue() const;

private:
    int positionOf(double value) const;
    void showValue();

    double _value;
    double _minimum;
    double _maximum;
    int _divisions;
    QString _suffix;
    std::function<void(double)> _onChanged;
    AppText *_valueText;
    QSlider *_slider;
};

} // namespace vevuvi
