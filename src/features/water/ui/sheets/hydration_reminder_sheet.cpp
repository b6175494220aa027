/*
 * Edits the gentle reminder settings: on or off, the hours of the day and the smallest gap. The
 * dropdowns write to _start, _end and _gap through the choose methods, which keep the end after
 * the start and set the boxes to match. The switch is read when saving. Submit lays these values
 * over the settings the sheet was opened with and closes it with the result, which show passes to
 * its caller.
 */
#include "features/water/ui/sheets/water_sheets.h"

#include "core/datetime/time_formatter.h"
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/dialogs/bottom_sheet_container.h"
#include "core/design_system/inputs/app_dropdown.h"
#include "core/design_system/inputs/app_switch.h"
#include "core/design_system/typography/app_text.h"
#include "core/extensions/string_x.h"
#include "features/water_weight/ui/health_sheet_parts.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace sheets = health_sheets;

namespace {

// Both ends are included: hours(0, 22) gives 23 entries. A first hour above the last gives an
// empty list.
std::vector<int> hours(int first, int last)
{
    std::vector<int> all;
    for (int hour = first; hour <= last; ++hour)
        all.push_back(hour);
    return all;
}

QString hourLabel(int hour)
{
    return TimeFormatter::formatTimeOfDay(TimeOfDay{hour, 0});
}

} // namespace

// Below 60 the label counts minutes. From there it counts hours, with one decimal unless they are
// whole: 120 gives 2, 90 gives 1.5 and 100 gives 1.7, before the digits are made Persian.
QString HydrationReminderSheet::gapLabel(int minutes)
{
    if (minutes < 60)
        return StringX::persianNumber(minutes) + u" دقیقه"_s;
    const QString count = minutes % 60 == 0 ? QString::number(minutes / 60) : QString::number(minutes / 60.0, 'f', 1);
    return StringX::toPersianNumberText(count) + u" ساعت"_s;
}

// The argument is moved away first, so the hours and the gap are read from _settings. Members are
// initialised in order of declaration, so _settings must stay declared ahead of them.
HydrationReminderSheet::HydrationReminderSheet(HydrationSettings settings, QWidget *parent)
    : QWidget(parent),
      _settings(std::move(settings)),
      _start(_settings.reminderStartHour),
      _end(_settings.reminderEndHour),
      _gap(_settings.minimumReminderGapMinutes)
{
    setObjectName(u"hydration-reminder-sheet"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(4, 0, 4, 8);
    column->setSpacing(12);
    column->addWidget(sheets::text(
        u"یادآوری‌ها کم‌صدا و محدودند. اگر به هدفت برسی، یادآوری بعدی لغو می‌شود."_s,
        TypeRole::bodyMedium, this, true));

    auto *switchRow = new QHBoxLayout;
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(sheets::boldText(u"یادآوری آرام فعال باشد"_s, TypeRole::bodyMedium, this));
    texts->addWidget(
        sheets::text(u"به‌صورت اعلان، بدون صدا و لرزش"_s, TypeRole::bodySmall, this, true));
    switchRow->addLayout(texts, 1);
    _enabled = new AppSwitch(_settings.remindersEnabled, this);
    _enabled->setAccessibleName(u"یادآوری آرام فعال باشد"_s);
    switchRow->addWidget(_enabled, 0, Qt::AlignVCenter);
    column->addLayout(switchRow);

    auto *choices = new QWidget(this);
    auto *choiceColumn = new QVBoxLayout(choices);
    choiceColumn->setContentsMargins(0, 0, 0, 0);
    choiceColumn->setSpacing(10);
    auto *window = new QHBoxLayout;
    window->setSpacing(10);
    // Starts end at 22 and ends at 23, so each start on offer has a later end to go with it.
    _startBox = new AppDropdown<int>(
        hours(0, 22), hourLabel, _start, [this](const int &hour) { chooseStart(hour); }, choices);
    _startBox->setLabel(u"شروع بازه"_s);
    _endBox = new AppDropdown<int>(
        hours(1, 23), hourLabel, _end, [this](const int &hour) { chooseEnd(hour); }, choices);
    _endBox->setLabel(u"پایان بازه"_s);
    window->addWidget(_startBox, 1);
    window->addWidget(_endBox, 1);
    choiceColumn->addLayout(window);
    _gaps = health_sheets::choicesWith({60, 90, 120, 180, 240, 360}, _gap);
    _gapBox = new AppDropdown<int>(
        _gaps, gapLabel, _gap, [this](const int &minutes) { chooseGap(minutes); }, choices);
    _gapBox->setLabel(u"حداقل فاصله بین یادآوری‌ها"_s);
    choiceColumn->addWidget(_gapBox);
    column->addWidget(choices);
    // The fade follows the switch, but the choices keep their values while it is off and are still
    // saved.
    _fade = new health_sheets::OffFade(choices, _settings.remindersEnabled);
    connect(_enabled, &QAbstractButton::toggled, this, [this](bool on) { _fade->setOn(on); });

    column->addWidget(health_sheets::saveReminderButton([this] { submit(); }, this));
}

// A start at or past the end moves the end eight hours on, up to 23: with the end at 18, choosing
// 18 gives 23, while choosing 9 leaves it at 18.
void HydrationReminderSheet::chooseStart(int hour)
{
    _start = hour;
    if (_start >= _end)
        _end = std::clamp(_start + 8, 6, 23);
    _startBox->setValue(_start);
    _endBox->setValue(_end);
}

// An end not after the start is ignored, and the box is set back to the kept hour: with 10 to 18,
// choosing 9 shows 18 again.
void HydrationReminderSheet::chooseEnd(int hour)
{
    if (hour > _start)
        _end = hour;
    _endBox->setValue(_end);
}

void HydrationReminderSheet::chooseGap(int minutes)
{
    _gap = minutes;
    _gapBox->setValue(_gap);
}

// The choose methods keep the window in order, so this guard concerns hours that were already out
// of order in the settings passed in. The sheet then stays open and no result is given.
std::optional<HydrationSettings> HydrationReminderSheet::submit()
{
    if (_start >= _end)
        return std::nullopt;
    HydrationSettings::Changes changes;
    changes.remindersEnabled = _enabled->isOn();
    changes.reminderStartHour = _start;
    changes.reminderEndHour = _end;
    changes.minimumReminderGapMinutes = _gap;
    const HydrationSettings result = _settings.copyWith(changes);
    sheets::closeSurface(this, std::any(result));
    return result;
}

QCoro::Task<std::optional<HydrationSettings>> HydrationReminderSheet::show(QWidget *context, HydrationSettings settings)
{
    // The builder owns its copy of the settings and passes a fresh copy to each sheet it makes.
    std::function<QWidget *()> builder = [settings = std::move(settings)] {
        return new HydrationReminderSheet(settings);
    };
    QCoro::Task<std::optional<HydrationSettings>> shown =
        BottomSheetContainer::show<HydrationSettings>(context, u"یادآوری آب"_s, std::move(builder));
    co_return co_await std::move(shown);
}

} // namespace vevuvi
