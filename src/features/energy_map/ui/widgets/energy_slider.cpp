/*
 * Turns a continuous slider into a whole-number score. A drag arrives as a raw double, is rounded,
 * and goes no further while it rounds to the score already held.
 */
#include "features/energy_map/ui/widgets/energy_slider.h"

#include "core/design_system/inputs/app_slider.h"
#include "core/design_system/motion/app_haptics.h"

#include <QVBoxLayout>

#include <cmath>

namespace vevuvi {

EnergySlider::EnergySlider(const QString &label, const QString &lowLabel, const QString &highLabel, int value,
                           std::function<void(int)> onChanged, QWidget *parent)
    : QWidget(parent), _value(value), _onChanged(std::move(onChanged))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    _slider = new AppSlider(
        value,
        [this](double raw) {
            const int rounded = int(std::lround(raw));
            if (rounded == _value)
                return;
            // With 6 held, a raw 6.4 has stopped above, while 6.6 goes on as 7. The score is
            // stored before the callback runs, so value() already gives 7 inside it.
            AppHaptics::play(AppHapticKind::selection);
            setValue(rounded);
            if (_onChanged)
                _onChanged(rounded);
        },
        label, lowLabel, highLabel, this);
    column->addWidget(_slider);
}

void EnergySlider::setValue(int value)
{
    _value = value;
    _slider->setValue(value);
}

} // namespace vevuvi
