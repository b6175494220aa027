#pragma once

#include <QWidget>

#include <functional>

namespace vevuvi {

class AppSlider;

// A score from 1 to 10 in whole steps with its title and end labels; reports a move that
// changes the whole number.
class EnergySlider final : public QWidget {
    Q_OBJECT

public:
    EnergySlider(const QString &label, const QString &lowLabel, const QString &highLabel, int value,
                 std::function<void(int)> onChanged, QWidget *parent = nullptr);

    int value() const noexcept { return _value; }
    void setValue(int value);
    AppSlider *slider() const noexcept { return _slider; }

private:
    int _value;
    std::function<void(int)> _onChanged;
    AppSlider *_slider;
};

} // namespace vevuvi
