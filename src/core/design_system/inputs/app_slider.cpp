#include "core/design_system/inputs/app_slider.h"

#include "core/design_system/typography/app_text.h"

#include <QHBoxLayout>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace vevuvi {

AppSlider::AppSlider(double value, std::function<void(double)> onChanged, const QString &label, const QString &lowLabel,
                     const QString &highLabel, QWidget *parent)
    : QWidget(parent), _value(value), _onChanged(std::move(onChanged))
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
    _slider->setRange(1, 10);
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
    setValue(value);
    connect(_slider, &QSlider::valueChanged, this, [this](int position) {
        if (double(position) == std::clamp(std::round(_value), 1.0, 10.0))
            return;
        if (_onChanged)
            _onChanged(double(position));
    });
}

QString AppSlider::valueText(double value)
{
    const double shown = std::clamp(value, 1.0, 10.0);
    return QString::number(qint64(std::round(shown)));
}

void AppSlider::setValue(double value)
{
    _value = value;
    const QSignalBlocker blocker(_slider);
    _slider->setValue(int(std::round(std::clamp(value, 1.0, 10.0))));
    _valueText->setText(valueText(value));
    _slider->setToolTip(valueText(value));
}

QString AppSlider::shownValue() const
{
    return _valueText->text();
}

} // namespace vevuvi
