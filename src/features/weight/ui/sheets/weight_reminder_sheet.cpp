/*
 * Edits whether weight reminders are on and how many days lie between them. The switch and the
 * dropdown hold the choice until submit writes both into a copy of the settings and closes the
 * surface with it; show passes the result to its caller, and no reminder is scheduled here. Both
 * controls offer fixed choices, so submit has nothing to refuse and needs no error line.
 */
#include "features/weight/ui/sheets/weight_sheets.h"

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

// Four intervals have names of their own; any other is spelled out with its count, so 3 reads "هر
// ۳ روز". The dropdown calls this for its entries.
QString WeightReminderSheet::label(int days)
{
    switch (days) {
    case 1:
        return u"هر روز"_s;
    case 7:
        return u"هر هفته"_s;
    case 14:
        return u"هر دو هفته"_s;
    case 30:
        return u"هر ماه"_s;
    default:
        return u"هر "_s + StringX::persianNumber(days) + u" روز"_s;
    }
}

// The interval is taken from _settings, as the parameter has been moved from by then; _settings
// must therefore be declared first.
WeightReminderSheet::WeightReminderSheet(WeightSettings settings, QWidget *parent)
    : QWidget(parent), _settings(std::move(settings)), _everyDays(_settings.reminderEveryDays)
{
    setObjectName(u"weight-reminder-sheet"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(4, 0, 4, 8);
    column->setSpacing(12);
    column->addWidget(sheets::text(
        u"ثبت روزانه لازم نیست. فاصله‌ای انتخاب کن که بدون فشار بتوانی روند را ببینی."_s,
        TypeRole::bodyMedium, this, true));

    auto *switchRow = new QHBoxLayout;
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(sheets::boldText(u"یادآوری فعال باشد"_s, TypeRole::bodyMedium, this));
    texts->addWidget(sheets::text(u"اعلان آرام و بدون صدا"_s, TypeRole::bodySmall, this, true));
    switchRow->addLayout(texts, 1);
    _enabled = new AppSwitch(_settings.remindersEnabled, this);
    _enabled->setAccessibleName(u"یادآوری فعال باشد"_s);
    switchRow->addWidget(_enabled, 0, Qt::AlignVCenter);
    column->addLayout(switchRow);

    // The stored interval is passed along with the usual ones because it may be none of them, say
    // 10, and the dropdown starts on it.
    _options = health_sheets::choicesWith({1, 3, 7, 14, 30, 60, 90}, _everyDays);
    _box = new AppDropdown<int>(
        _options, label, _everyDays, [this](const int &days) { chooseEveryDays(days); }, this);
    _box->setLabel(u"هر چند روز؟"_s);
    column->addWidget(_box);
    // The starting state is given here because toggled fires on a change only; a sheet opened with
    // reminders off would otherwise not match its switch.
    _fade = new health_sheets::OffFade(_box, _settings.remindersEnabled);
    connect(_enabled, &QAbstractButton::toggled, this, [this](bool on) { _fade->setOn(on); });

    column->addWidget(health_sheets::saveReminderButton([this] { submit(); }, this));
}

// Sets the dropdown as well, so the two agree even when code calls this directly.
void WeightReminderSheet::chooseEveryDays(int days)
{
    _everyDays = days;
    _box->setValue(_everyDays);
}

// The interval is saved even with reminders off, so it is still there when they are turned on
// again.
WeightSettings WeightReminderSheet::submit()
{
    WeightSettings::Changes changes;
    changes.remindersEnabled = _enabled->isOn();
    changes.reminderEveryDays = _everyDays;
    const WeightSettings result = _settings.copyWith(changes);
    sheets::closeSurface(this, std::any(result));
    return result;
}

QCoro::Task<std::optional<WeightSettings>> WeightReminderSheet::show(QWidget *context, WeightSettings settings)
{
    std::function<QWidget *()> builder = [settings = std::move(settings)] { return new WeightReminderSheet(settings); };
    QCoro::Task<std::optional<WeightSettings>> shown =
        BottomSheetContainer::show<WeightSettings>(context, u"یادآوری ثبت وزن"_s, std::move(builder));
    co_return co_await std::move(shown);
}

} // namespace vevuvi
