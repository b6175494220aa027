/*
 * Keeps the length of a night as an hour part and a quarter-hour part, each tied to its own
 * drop-down. A choice in either updates its part and reports the total of both, while a value set
 * from code is first rounded to the grid the lists offer.
 */
#include "features/energy_map/ui/widgets/sleep_input.h"

#include "core/design_system/inputs/app_dropdown.h"
#include "core/extensions/string_x.h"

#include <QHBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vevuvi {

SleepInput::SleepInput(int minutes, std::function<void(int)> onChanged, QWidget *parent)
    : QWidget(parent), _onChanged(std::move(onChanged))
{
    std::vector<int> hours(15);
    for (int i = 0; i < 15; ++i)
        hours[std::size_t(i)] = i;
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    _hoursField = new AppDropdown<int>(
        hours, [](const int &h) { return StringX::toPersianDigits(QString::number(h)) + u" ساعت"_s; }, std::nullopt,
        [this](const int &h) {
            // Stored before the report, so the total joins the new hour to the held quarter: 7
            // with 30 reports 450. The call is qualified because plain minutes would name the
            // constructor's parameter.
            _hours = h;
            _hoursField->setValue(h);
            if (_onChanged)
                _onChanged(SleepInput::minutes());
        },
        this);
    _hoursField->setLabel(u"ساعت خواب"_s);
    _minutesField = new AppDropdown<int>(
        {0, 15, 30, 45}, [](const int &m) { return StringX::toPersianDigits(QString::number(m)) + u" دقیقه"_s; },
        std::nullopt,
        [this](const int &m) {
            _minutes = m;
            _minutesField->setValue(m);
            if (_onChanged)
                _onChanged(SleepInput::minutes());
        },
        this);
    _minutesField->setLabel(u"دقیقه"_s);
    row->addWidget(_hoursField, 1);
    row->addWidget(_minutesField, 1);
    // Comes last because it writes to both drop-downs, which have to exist by then.
    setMinutes(minutes);
}

// Adding 7 before dividing by 15 rounds to the nearest quarter: 97 gives 6 quarters, or 1 h 30,
// and 98 gives 7, or 1 h 45. Negative input becomes 0.
void SleepInput::setMinutes(int minutes)
{
    // The drop-downs hold whole quarter hours up to 14 h 45 min: any other value shows, and
    // reports, its nearest entry.
    const int quarters = std::clamp((std::max(0, minutes) + 7) / 15, 0, 14 * 4 + 3);
    _hours = quarters / 4;
    _minutes = quarters % 4 * 15;
    _hoursField->setValue(_hours);
    _minutesField->setValue(_minutes);
}

} // namespace vevuvi
