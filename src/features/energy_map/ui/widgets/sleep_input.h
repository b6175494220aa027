#pragma once

#include <QWidget>

#include <functional>

namespace vevuvi {

template <typename T>
class AppDropdown;

// The night's sleep as hours (0 … 14) and a quarter of an hour, side by side; reports the
// minutes of both. A value off that grid is taken as its nearest quarter hour (at most 14 h 45).
class SleepInput final : public QWidget {
    Q_OBJECT

public:
    SleepInput(int minutes, std::function<void(int)> onChanged, QWidget *parent = nullptr);

    int minutes() const noexcept { return _hours * 60 + _minutes; }
    void setMinutes(int minutes);
    AppDropdown<int> *hoursField() const noexcept { return _hoursField; }
    AppDropdown<int> *minutesField() const noexcept { return _minutesField; }

private:
    int _hours = 0;
    int _minutes = 0;
    std::function<void(int)> _onChanged;
    AppDropdown<int> *_hoursField;
    AppDropdown<int> *_minutesField;
};

} // namespace vevuvi
