/*
 * Keeps one moment and lets the user change its day and its time through two buttons that open
 * pickers. A pick runs as a coroutine, ends in applyDate or applyTime, and these rebuild the
 * moment and refresh both labels.
 */
#include "features/water_weight/ui/moment_buttons.h"

#include "core/datetime/time_formatter.h"
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/inputs/app_calendar_picker.h"
#include "core/design_system/inputs/app_time_picker.h"
#include "core/shared/spawn.h"

#include <QBoxLayout>
#include <QHBoxLayout>
#include <QPointer>

#include <chrono>

using namespace Qt::StringLiterals;

namespace vevuvi::health_sheets {

// The buttons belong to `parent`, not to this object, and `parent` is also the host the pickers
// open on. `dateLabel` has to be callable, as refresh already calls it here.
MomentButtons::MomentButtons(DateTime moment, DateTime now, Titles titles,
                             std::function<QString(const DateTime &)> dateLabel, QWidget *parent)
    : QObject(parent),
      _host(parent),
      _moment(moment),
      _now(now),
      _titles(std::move(titles)),
      _dateLabel(std::move(dateLabel))
{
    _date = new AppButton(
        AppButtonVariant::secondary, QString(), [this] { spawnBestEffort(pickDate()); }, parent);
    _date->setIconName(u"calendar_today_rounded"_s);
    _time = new AppButton(
        AppButtonVariant::secondary, QString(), [this] { spawnBestEffort(pickTime()); }, parent);
    _time->setIconName(u"schedule_rounded"_s);
    refresh();
}

void MomentButtons::addTo(QBoxLayout *column)
{
    auto *row = new QHBoxLayout;
    row->setSpacing(10);
    row->addWidget(_date, 1);
    row->addWidget(_time, 1);
    column->addLayout(row);
}

void MomentButtons::refresh()
{
    _date->setLabel(_dateLabel(_moment));
    _time->setLabel(TimeFormatter::formatClock(_moment));
}

void MomentButtons::applyDate(const DateTime &day)
{
    // Built without seconds, so a moment of 14:35:20 becomes 14:35:00 on the picked day.
    _moment = DateTime::local(day.year(), day.month(), day.day(), _moment.hour(), _moment.minute());
    refresh();
}

void MomentButtons::applyTime(int hour, int minute)
{
    _moment = DateTime::local(_moment.year(), _moment.month(), _moment.day(), hour, minute);
    refresh();
}

QCoro::Task<void> MomentButtons::pickDate()
{
    // The picker can stay open longer than this object lives, so the guard is taken before waiting
    // and tested before a member is touched again.
    QPointer<MomentButtons> self(this);
    // The last day offered counts from the `now` given at construction; it does not move on while
    // the sheet stays open.
    QCoro::Task<std::optional<DateTime>> picking =
        AppCalendarPicker::show(_host, _moment, _titles.date, DateTime::local(2000, 1, 1),
                                _now.add(std::chrono::hours(24)), DateCalendarSystem::persian);
    const std::optional<DateTime> picked = co_await std::move(picking);
    if (!self || !picked)
        co_return;
    applyDate(*picked);
}

QCoro::Task<void> MomentButtons::pickTime()
{
    QPointer<MomentButtons> self(this);
    QCoro::Task<std::optional<TimeOfDay>> picking =
        AppTimePicker::show(_host, TimeOfDay{_moment.hour(), _moment.minute()}, _titles.time);
    const std::optional<TimeOfDay> picked = co_await std::move(picking);
    // A cancelled picker gives no value and leaves the moment and the labels as they were.
    if (!self || !picked)
        co_return;
    applyTime(picked->hour, picked->minute);
}

} // namespace vevuvi::health_sheets
