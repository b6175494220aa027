#include "features/water/ui/sheets/water_sheets.h"

#include "core/datetime/date_formatter.h"
#include "core/datetime/time_formatter.h"
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/dialogs/bottom_sheet_container.h"
#include "core/design_system/inputs/app_calendar_picker.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/inputs/app_time_picker.h"
#include "core/design_system/typography/app_text.h"
#include "core/shared/spawn.h"
#include "features/water_weight/ui/health_sheet_parts.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include <chrono>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace sheets = health_sheets;

WaterEntrySheet::WaterEntrySheet(const WaterIntake &intake, DateTime now, QWidget *parent)
    : QWidget(parent), _now(now), _consumedAt(intake.consumedAt)
{
    setObjectName(u"water-entry-sheet"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(4, 0, 4, 8);
    column->setSpacing(14);

    _amount = sheets::numberField(sheets::persianWhole(intake.amountMl), u"مقدار آب"_s, u"ml"_s,
                                  // Digits of the three sets (ascii-digits).
                                  QRegularExpression(u"[0-9۰-۹٠-٩.]"_s), this);
    _amount->setOnSubmitted([this](const QString &) { submit(); });
    column->addWidget(_amount);

    auto *when = new QHBoxLayout;
    when->setSpacing(10);
    _date = new AppButton(
        AppButtonVariant::secondary, QString(), [this] { spawnBestEffort(pickDate()); }, this);
    _date->setIconName(u"calendar_today_rounded"_s);
    _time = new AppButton(
        AppButtonVariant::secondary, QString(), [this] { spawnBestEffort(pickTime()); }, this);
    _time->setIconName(u"schedule_rounded"_s);
    when->addWidget(_date, 1);
    when->addWidget(_time, 1);
    column->addLayout(when);

    auto *save = new AppButton(
        AppButtonVariant::primary, u"ذخیره تغییرات"_s, [this] { submit(); }, this);
    save->setIconName(u"check_rounded"_s);
    save->setFullWidth(true);
    column->addWidget(save);
    refresh();
}

void WaterEntrySheet::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    QTimer::singleShot(0, _amount->lineEdit(), qOverload<>(&QWidget::setFocus));
}

void WaterEntrySheet::refresh()
{
    _date->setLabel(DateFormatter::format(_consumedAt, AppDateFormatStyle::compact));
    _time->setLabel(TimeFormatter::formatClock(_consumedAt));
}

void WaterEntrySheet::applyDate(const DateTime &day)
{
    _consumedAt = DateTime::local(day.year(), day.month(), day.day(), _consumedAt.hour(), _consumedAt.minute());
    refresh();
}

void WaterEntrySheet::applyTime(int hour, int minute)
{
    _consumedAt = DateTime::local(_consumedAt.year(), _consumedAt.month(), _consumedAt.day(), hour, minute);
    refresh();
}

QCoro::Task<void> WaterEntrySheet::pickDate()
{
    QPointer<WaterEntrySheet> self(this);
    QCoro::Task<std::optional<DateTime>> picking =
        AppCalendarPicker::show(this, _consumedAt, u"تاریخ نوشیدن آب"_s, DateTime::local(2000, 1, 1),
                                _now.add(std::chrono::hours(24)), DateCalendarSystem::gregorian);
    const std::optional<DateTime> picked = co_await std::move(picking);
    if (!self || !picked)
        co_return;
    applyDate(*picked);
}

QCoro::Task<void> WaterEntrySheet::pickTime()
{
    QPointer<WaterEntrySheet> self(this);
    QCoro::Task<std::optional<TimeOfDay>> picking =
        AppTimePicker::show(this, TimeOfDay{_consumedAt.hour(), _consumedAt.minute()}, u"ساعت نوشیدن آب"_s);
    const std::optional<TimeOfDay> picked = co_await std::move(picking);
    if (!self || !picked)
        co_return;
    applyTime(picked->hour, picked->minute);
}

std::optional<WaterEntryDraft> WaterEntrySheet::submit()
{
    const std::optional<double> amount = sheets::readNumber(_amount->text());
    if (!amount || *amount < 50 || *amount > 5000) {
        _amount->setErrorText(u"مقدار باید بین ۵۰ تا ۵۰۰۰ میلی‌لیتر باشد."_s);
        return std::nullopt;
    }
    _amount->setErrorText(std::nullopt);
    const WaterEntryDraft draft{*amount, _consumedAt};
    sheets::closeSurface(this, std::any(draft));
    return draft;
}

QCoro::Task<std::optional<WaterEntryDraft>> WaterEntrySheet::show(QWidget *context, WaterIntake intake, DateTime now)
{
    std::function<QWidget *()> builder = [intake = std::move(intake), now] { return new WaterEntrySheet(intake, now); };
    QCoro::Task<std::optional<WaterEntryDraft>> shown =
        BottomSheetContainer::show<WaterEntryDraft>(context, u"ویرایش مصرف آب"_s, std::move(builder));
    co_return co_await std::move(shown);
}

} // namespace vevuvi
