/*
 * Maps a range of doubles onto a QSlider that counts whole positions from 0 to _divisions. _value
 * is the state that counts: the knob and the shown text are both derived from it. A move of the
 * knob turns the position into a value, shows it and reports it, while setValue() goes the other
 * way without a report.
 */
#include "core/design_system/inputs/app_slider.h"

#include "core/design_system/typography/app_text.h"
#include "core/extensions/string_x.h"

#include <QHBoxLayout>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace vevuvi {

// A maximum below the minimum is raised to it, and there is at least one division, so valueAt()
// has no division by zero.
AppSlider::AppSlider(double value, std::function<void(double)> onChanged, const QString &label, const QString &lowLabel,
                     const QString &highLabel, QWidget *parent, double minimum, double maximum, int divisions)
    : QWidget(parent),
      _value(value),
      _minimum(minimum),
      _maximum(std::max(minimum, maximum)),
      _divisions(std::max(1, divisions)),
      _onChanged(std::move(onChanged))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    auto *titleRow = new QHBoxLayout;
    titleRow->addWidget(new AppText(label, TypeRole::titleSmall, this), 1);
    _valueText = new AppText(QString(), TypeRole::labelLarge, this);
    _valueText->setAlignment(Qt::AlignTrailing);
    _valueText->setLayoutDirection(Qt::LeftToRight);
    titleRow->addWidget(_valueText);
    column->addLayout(titleRow);
    _slider = new QSlider(Qt::Horizontal, this);
    _slider->setRange(0, _divisions);
    _slider->setSingleStep(1);
    _slider->setPageStep(1);
    _slider->setTickInterval(1);
    _slider->setAccessibleName(label);
    column->addWidget(_slider);
    auto *captions = new QHBoxLayout;
    captions->setContentsMargins(16, 0, 16, 0);
    auto *low = new AppText(lowLabel, TypeRole::bodySmall, this);
    low->setMuted(true);
    auto *high = new AppText(highLabel, TypeRole::bodySmall, this);
    high->setMuted(true);
    high->setAlignment(Qt::AlignTrailing);
    captions->addWidget(low, 1);
    captions->addWidget(high, 1);
    column->addLayout(captions);
    // The text and the slider must exist by now, since setValue() writes to both.
    setValue(value);
    connect(_slider, &QSlider::valueChanged, this, [this](int position) {
        // A position that already stands for the held value is ignored, so a value between two
        // steps is not replaced by its rounded step.
        if (position == positionOf(_value))
            return;
        // The number follows the knob; the owner may set another value back.
        _value = valueAt(position);
        showValue();
        if (_onChanged)
            _onChanged(_value);
    });
}

QString AppSlider::valueText(double value)
{
    return valueText(value, 1, 10);
}

QString AppSlider::valueText(double value, double minimum, double maximum)
{
    // std::clamp needs a low bound no higher than the high one, hence the inner max. In 1 … 10 a
    // value of 12 shows as 10.
    const double shown = std::clamp(value, minimum, std::max(minimum, maximum));
    return StringX::toPersianDigits(QString::number(qint64(std::round(shown))));
}

// Positions outside the range count as the nearest end. With 1 … 10 in 9 steps, position 4 gives 1
// + 9 * 4 / 9 = 5.
double AppSlider::valueAt(int position) const
{
    return _minimum + (_maximum - _minimum) * double(std::clamp(position, 0, _divisions)) / double(_divisions);
}

int AppSlider::positionOf(double value) const
{
    // An empty range has one place for the knob, and its width of zero must not become the divisor
    // below.
    if (_maximum <= _minimum)
        return 0;
    // With 1 … 10 in 9 steps, 3.4 is 2.4 / 9 of the way, which times 9 rounds to position 2.
    const double share = (std::clamp(value, _minimum, _maximum) - _minimum) / (_maximum - _minimum);
    return int(std::round(share * _divisions));
}

void AppSlider::setValue(double value)
{
    // The value is kept as given, even between steps or outside the range; the knob and the text
    // are what get clamped.
    _value = value;
    // Without the blocker, moving the knob here could run the valueChanged handler and report the
    // owner's own change back to it.
    const QSignalBlocker blocker(_slider);
    _slider->setValue(positionOf(value));
    showValue();
}

void AppSlider::setValueSuffix(const QString &suffix)
{
    _suffix = suffix;
    // A number with a Persian word reads in the page's direction.
    if (_suffix.isEmpty())
        _valueText->setLayoutDirection(Qt::LeftToRight);
    else
        _valueText->unsetLayoutDirection();
    showValue();
}

void AppSlider::showValue()
{
    QString text = valueText(_value, _minimum, _maximum);
    if (!_suffix.isEmpty())
        text += u' ' + _suffix;
    _valueText->setText(text);
    _slider->setToolTip(text);
}

QString AppSlider::shownValue() const
{
    return _valueText->text();
}

} // namespace vevuvi
