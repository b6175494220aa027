#include "features/water/presentation/water_bloc.h"

#include "core/events/event_bus.h"
#include "core/events/wellness_data_changed_event.h"

#include "core/datetime/day_boundary.h"
#include "core/shared/clock_service.h"
#include "core/shared/spawn.h"
#include "core/shared/timer_source.h"
#include "core/shared/uuid_service.h"
#include "features/water/domain/ports/water_reminder_port.h"
#include "features/water/domain/water_repository.h"

#include <QSet>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

const QString amountRefused = u"مقدار آب باید بین ۵۰ تا ۵۰۰۰ میلی‌لیتر باشد."_s;
const QString windowRefused = u"بازه زمانی یادآوری آب معتبر نیست."_s;

bool sameDay(const std::optional<DateTime> &a, const DateTime &b)
{
    if (!a)
        return false;
    const DateTime la = a->toLocal();
    const DateTime lb = b.toLocal();
    return la.year() == lb.year() && la.month() == lb.month() && la.day() == lb.day();
}

bool validAmount(double ml)
{
    return std::isfinite(ml) && ml >= 50 && ml <= 5000;
}

QList<WaterIntake> onDayOf(const QList<WaterIntake> &history, const DateTime &day)
{
    QList<WaterIntake> today;
    for (const WaterIntake &intake : history) {
        if (sameDay(intake.consumedAt, day))
            today.append(intake);
    }
    return today;
}

} // namespace

WaterBloc::WaterBloc(Dependencies dependencies) : _d(std::move(dependencies))
{
    if (_d.events)
        _changes =
            _d.events->on<WellnessDataChangedEvent>().listen([this](const WellnessDataChangedEvent &e) { heard(e); });
}

WaterBloc::~WaterBloc() = default;

DateTime WaterBloc::now() const
{
    return _d.clock->now();
}

void WaterBloc::add(WaterEvent event)
{
    if (isClosed())
        return;
    std::visit(
        [this](auto &e) {
            using E = std::decay_t<decltype(e)>;
            if constexpr (std::is_same_v<E, WaterStarted>) {
                spawnReported(start(e.selectedDate));
            } else if constexpr (std::is_same_v<E, WaterFeatureAvailabilityChanged>) {
                spawnReported(availability(e.enabled));
            } else if constexpr (std::is_same_v<E, WaterDayBoundaryReached>) {
                spawnReported(dayBoundary());
            } else if constexpr (std::is_same_v<E, WaterIntakeAdded>) {
                if (!validAmount(e.amountMl))
                    return emitMessage(amountRefused);
                WaterIntake intake{.id = _d.uuid->generateSortable(),
                                   .amountMl = e.amountMl,
                                   .consumedAt = e.consumedAt.value_or(now()),
                                   .source = HealthRecordSource::manual};
                spawnReported(saveAndRefresh(std::move(intake), true, u"آب ثبت شد."_s));
            } else if constexpr (std::is_same_v<E, WaterIntakeUpdated>) {
                if (!validAmount(e.amountMl))
                    return emitMessage(amountRefused);
                WaterIntake intake{.id = e.id, .amountMl = e.amountMl, .consumedAt = e.consumedAt, .source = e.source};
                spawnReported(saveAndRefresh(std::move(intake), false, u"مصرف آب ویرایش شد."_s));
            } else if constexpr (std::is_same_v<E, WaterIntakeDeleted>) {
                spawnReported(remove(e.intake));
            } else if constexpr (std::is_same_v<E, WaterIntakeUndoRequested>) {
                spawnReported(undoAdd());
            } else if constexpr (std::is_same_v<E, WaterIntakeDeleteUndoRequested>) {
                spawnReported(undoDelete());
            } else {
                spawnReported(changeSettings(e.settings));
            }
        },
        event);
}

void WaterBloc::onClose()
{
    _dayTimer.reset();
    _changes.cancel();
}

QCoro::Task<void> WaterBloc::ownWrite(QCoro::Task<void> write)
{
    ++_ownWrites;
    try {
        co_await std::move(write);
    } catch (...) {
        // Nothing was announced for a write that failed.
        _ownWrites = std::max(0, _ownWrites - 1);
        throw;
    }
}

void WaterBloc::heard(const WellnessDataChangedEvent &event)
{
    if (isClosed() || event.kind() != WellnessDataKind::hydration)
        return;
    if (_ownWrites > 0) {
        --_ownWrites;
        return;
    }
    spawnReported(reloadAfterOutsideChange());
}

QCoro::Task<void> WaterBloc::reloadAfterOutsideChange()
{
    // Nothing shown yet, or a load under way that reads the change anyway.
    if (state().status == WaterStatus::initial || state().status == WaterStatus::loading)
        co_return;
    const auto keep = shared_from_this();
    try {
        const DateTime day = state().selectedDate.value_or(now());
        QCoro::Task<HydrationSettings> readingSettings = _d.repository->getSettings();
        HydrationSettings settings = co_await std::move(readingSettings);
        QCoro::Task<QList<WaterIntake>> readingDay = _d.repository->getIntakesForDay(day);
        QList<WaterIntake> dayEntries = co_await std::move(readingDay);
        QCoro::Task<QList<WaterIntake>> readingAll = _d.repository->getIntakes();
        QList<WaterIntake> history = co_await std::move(readingAll);
        if (isClosed() || !sameDay(state().selectedDate, day))
            co_return;
        WaterMachineState next = state();
        next.hydrationSettings = std::move(settings);
        next.waterEntries = std::move(dayEntries);
        next.waterHistoryEntries = std::move(history);
        emitState(std::move(next));
    } catch (...) {
        // The view keeps what it showed until the next load.
    }
}

std::optional<QString> WaterBloc::validate(const HydrationSettings &s)
{
    if (!(s.dailyGoalMl >= 250 && s.dailyGoalMl <= 10000))
        return u"هدف روزانه آب باید بین ۲۵۰ تا ۱۰۰۰۰ میلی‌لیتر باشد."_s;
    if (s.quickAddAmountsMl.isEmpty() || s.quickAddAmountsMl.size() > 6)
        return u"بین ۱ تا ۶ مقدار افزودن سریع انتخاب کن."_s;
    QSet<qint64> seen;
    for (double amount : s.quickAddAmountsMl) {
        if (!validAmount(amount))
            return u"مقادیر افزودن سریع باید بین ۵۰ تا ۵۰۰۰ میلی‌لیتر باشند."_s;
        const qint64 whole = qint64(std::llround(amount));
        if (seen.contains(whole))
            return u"مقادیر افزودن سریع نباید تکراری باشند."_s;
        seen.insert(whole);
    }
    if (s.reminderStartHour < 0 || s.reminderStartHour > 23)
        return windowRefused;
    if (s.reminderEndHour < 0 || s.reminderEndHour > 23 || s.reminderEndHour <= s.reminderStartHour)
        return windowRefused;
    if (s.minimumReminderGapMinutes < 30 || s.minimumReminderGapMinutes > 720)
        return u"فاصله یادآوری آب باید بین ۳۰ دقیقه تا ۱۲ ساعت باشد."_s;
    return std::nullopt;
}

void WaterBloc::emitMessage(QString message)
{
    WaterMachineState next = state();
    next.status = WaterStatus::ready;
    next.message = std::move(message);
    emitState(std::move(next));
}

QCoro::Task<void> WaterBloc::planReminders(QList<WaterIntake> history, HydrationSettings settings)
{
    try {
        if (!state().featureEnabled) {
            QCoro::Task<void> cancelled = _d.reminders->cancelReminder();
            co_await std::move(cancelled);
            co_return;
        }
        const DateTime at = now();
        QCoro::Task<void> synced = _d.reminders->syncReminder(at, settings, onDayOf(history, at));
        co_await std::move(synced);
    } catch (...) {
        // Best effort: reminders never change the state.
    }
}

QCoro::Task<void> WaterBloc::cancelReminders()
{
    try {
        QCoro::Task<void> cancelled = _d.reminders->cancelReminder();
        co_await std::move(cancelled);
    } catch (...) {
    }
}

void WaterBloc::scheduleDayBoundary()
{
    _dayTimer.reset();
    if (!state().featureEnabled || isClosed() || !_d.timers)
        return;
    const DateTime at = now();
    const DateTime midnight = DayBoundary::forDate(at.toLocal()).endExclusive();
    const qint64 us = midnight.microsecondsSinceEpoch() - at.microsecondsSinceEpoch();
    const Duration delay = us <= 0 ? Duration(std::chrono::seconds(1))
                                   : Duration(std::chrono::microseconds(us) + std::chrono::milliseconds(250));
    const std::weak_ptr<StateMachineBase> weak = weak_from_this();
    _dayTimer = _d.timers->startOneShot(delay, [this, weak] {
        const auto alive = weak.lock();
        if (!alive || isClosed())
            return;
        // The timer that fires is kept until the next one fires, never freed inside its own call.
        _firedTimer = std::move(_dayTimer);
        add(WaterDayBoundaryReached{});
    });
}

QCoro::Task<void> WaterBloc::start(std::optional<DateTime> date)
{
    if (state().status == WaterStatus::loading)
        co_return;
    const auto keep = shared_from_this();
    const DateTime day = date.value_or(now());
    WaterMachineState loading = state();
    loading.status = WaterStatus::loading;
    loading.selectedDate = day;
    loading.message.reset();
    emitState(std::move(loading));
    try {
        QCoro::Task<HydrationSettings> readingSettings = _d.repository->getSettings();
        HydrationSettings settings = co_await std::move(readingSettings);
        QCoro::Task<QList<WaterIntake>> readingDay = _d.repository->getIntakesForDay(day);
        QList<WaterIntake> dayEntries = co_await std::move(readingDay);
        QCoro::Task<QList<WaterIntake>> readingAll = _d.repository->getIntakes();
        QList<WaterIntake> history = co_await std::move(readingAll);
        WaterMachineState ready = state();
        ready.status = WaterStatus::ready;
        ready.selectedDate = day;
        ready.hydrationSettings = settings;
        ready.waterEntries = std::move(dayEntries);
        ready.waterHistoryEntries = history;
        emitState(std::move(ready));
        if (state().featureEnabled) {
            QCoro::Task<void> planned = planReminders(std::move(history), std::move(settings));
            co_await std::move(planned);
            scheduleDayBoundary();
        }
    } catch (...) {
        WaterMachineState failed = state();
        failed.status = WaterStatus::failure;
        failed.message = u"اطلاعات آب بارگذاری نشد."_s;
        emitState(std::move(failed));
    }
}

QCoro::Task<void> WaterBloc::availability(bool enabled)
{
    const auto keep = shared_from_this();
    if (enabled) {
        WaterMachineState next = state();
        next.featureEnabled = true;
        next.message.reset();
        emitState(std::move(next));
        add(WaterStarted{now()});
        co_return;
    }
    _dayTimer.reset();
    QCoro::Task<void> cancelled = cancelReminders();
    co_await std::move(cancelled);
    WaterMachineState next = state();
    next.featureEnabled = false;
    next.message.reset();
    next.undoableWaterEntryId.reset();
    next.undoableWaterAmountMl.reset();
    next.undoableDeletedWaterEntry.reset();
    emitState(std::move(next));
}

QCoro::Task<void> WaterBloc::dayBoundary()
{
    if (!state().featureEnabled)
        co_return;
    const auto keep = shared_from_this();
    try {
        const DateTime day = now();
        QCoro::Task<HydrationSettings> readingSettings = _d.repository->getSettings();
        HydrationSettings settings = co_await std::move(readingSettings);
        QCoro::Task<QList<WaterIntake>> readingDay = _d.repository->getIntakesForDay(day);
        QList<WaterIntake> dayEntries = co_await std::move(readingDay);
        QCoro::Task<QList<WaterIntake>> readingAll = _d.repository->getIntakes();
        QList<WaterIntake> history = co_await std::move(readingAll);
        WaterMachineState next = state();
        next.status = WaterStatus::ready;
        next.selectedDate = day;
        next.hydrationSettings = settings;
        next.waterEntries = std::move(dayEntries);
        next.waterHistoryEntries = history;
        next.message.reset();
        next.undoableWaterEntryId.reset();
        next.undoableWaterAmountMl.reset();
        emitState(std::move(next));
        QCoro::Task<void> planned = planReminders(std::move(history), std::move(settings));
        co_await std::move(planned);
    } catch (...) {
        // The view keeps the old day until the next load.
    }
    scheduleDayBoundary();
}

QCoro::Task<void> WaterBloc::saveAndRefresh(WaterIntake intake, bool isNew, QString success)
{
    const auto keep = shared_from_this();
    WaterMachineState saving = state();
    saving.status = WaterStatus::saving;
    saving.message.reset();
    emitState(std::move(saving));
    try {
        QCoro::Task<void> saved = ownWrite(_d.repository->saveIntake(intake));
        co_await std::move(saved);
        const DateTime at = now();
        const DateTime date = sameDay(intake.consumedAt, at) ? at : state().selectedDate.value_or(intake.consumedAt);
        QCoro::Task<QList<WaterIntake>> readingDay = _d.repository->getIntakesForDay(date);
        QList<WaterIntake> dayEntries = co_await std::move(readingDay);
        QCoro::Task<QList<WaterIntake>> readingAll = _d.repository->getIntakes();
        QList<WaterIntake> history = co_await std::move(readingAll);
        WaterMachineState ready = state();
        ready.status = WaterStatus::ready;
        ready.selectedDate = date;
        ready.waterEntries = std::move(dayEntries);
        ready.waterHistoryEntries = history;
        ready.message = success;
        ready.undoableDeletedWaterEntry.reset();
        if (isNew) {
            ready.undoableWaterEntryId = intake.id;
            ready.undoableWaterAmountMl = intake.amountMl;
        } else {
            ready.undoableWaterEntryId.reset();
            ready.undoableWaterAmountMl.reset();
        }
        emitState(std::move(ready));
        if (state().featureEnabled) {
            QCoro::Task<void> planned = planReminders(std::move(history), state().hydrationSettings);
            co_await std::move(planned);
        }
    } catch (...) {
        WaterMachineState failed = state();
        failed.status = WaterStatus::failure;
        failed.message = u"ثبت مصرف آب انجام نشد."_s;
        failed.undoableWaterEntryId.reset();
        failed.undoableWaterAmountMl.reset();
        emitState(std::move(failed));
    }
}

QCoro::Task<void> WaterBloc::remove(WaterIntake intake)
{
    const auto keep = shared_from_this();
    WaterMachineState saving = state();
    saving.status = WaterStatus::saving;
    saving.message.reset();
    emitState(std::move(saving));
    try {
        QCoro::Task<void> deleted = ownWrite(_d.repository->deleteIntake(intake.id));
        co_await std::move(deleted);
        const DateTime date = state().selectedDate.value_or(now());
        QCoro::Task<QList<WaterIntake>> readingDay = _d.repository->getIntakesForDay(date);
        QList<WaterIntake> dayEntries = co_await std::move(readingDay);
        QCoro::Task<QList<WaterIntake>> readingAll = _d.repository->getIntakes();
        QList<WaterIntake> history = co_await std::move(readingAll);
        WaterMachineState ready = state();
        ready.status = WaterStatus::ready;
        ready.waterEntries = std::move(dayEntries);
        ready.waterHistoryEntries = history;
        ready.undoableDeletedWaterEntry = intake;
        ready.message = u"رکورد آب حذف شد."_s;
        ready.undoableWaterEntryId.reset();
        ready.undoableWaterAmountMl.reset();
        emitState(std::move(ready));
        if (state().featureEnabled) {
            QCoro::Task<void> planned = planReminders(std::move(history), state().hydrationSettings);
            co_await std::move(planned);
        }
    } catch (...) {
        WaterMachineState failed = state();
        failed.status = WaterStatus::failure;
        failed.message = u"حذف رکورد آب انجام نشد."_s;
        failed.undoableDeletedWaterEntry.reset();
        emitState(std::move(failed));
    }
}

QCoro::Task<void> WaterBloc::undoAdd()
{
    const std::optional<QString> id = state().undoableWaterEntryId;
    if (!id)
        co_return;
    const auto keep = shared_from_this();
    WaterMachineState saving = state();
    saving.status = WaterStatus::saving;
    saving.message.reset();
    emitState(std::move(saving));
    try {
        QCoro::Task<void> deleted = ownWrite(_d.repository->deleteIntake(*id));
        co_await std::move(deleted);
        const DateTime at = now();
        const std::optional<DateTime> selected = state().selectedDate;
        const DateTime date = !selected || sameDay(selected, at) ? at : *selected;
        QCoro::Task<QList<WaterIntake>> readingDay = _d.repository->getIntakesForDay(date);
        QList<WaterIntake> dayEntries = co_await std::move(readingDay);
        QCoro::Task<QList<WaterIntake>> readingAll = _d.repository->getIntakes();
        QList<WaterIntake> history = co_await std::move(readingAll);
        WaterMachineState ready = state();
        ready.status = WaterStatus::ready;
        ready.selectedDate = date;
        ready.waterEntries = std::move(dayEntries);
        ready.waterHistoryEntries = history;
        ready.message = u"ثبت آب بازگردانده شد."_s;
        ready.undoableWaterEntryId.reset();
        ready.undoableWaterAmountMl.reset();
        emitState(std::move(ready));
        if (state().featureEnabled) {
            QCoro::Task<void> planned = planReminders(std::move(history), state().hydrationSettings);
            co_await std::move(planned);
        }
    } catch (...) {
        WaterMachineState failed = state();
        failed.status = WaterStatus::failure;
        failed.message = u"بازگردانی ثبت آب انجام نشد."_s;
        failed.undoableWaterEntryId.reset();
        failed.undoableWaterAmountMl.reset();
        emitState(std::move(failed));
    }
}

QCoro::Task<void> WaterBloc::undoDelete()
{
    const std::optional<WaterIntake> kept = state().undoableDeletedWaterEntry;
    if (!kept)
        co_return;
    const auto keep = shared_from_this();
    WaterMachineState saving = state();
    saving.status = WaterStatus::saving;
    saving.message.reset();
    emitState(std::move(saving));
    try {
        QCoro::Task<void> saved = ownWrite(_d.repository->saveIntake(*kept));
        co_await std::move(saved);
        const DateTime date = state().selectedDate.value_or(now());
        QCoro::Task<QList<WaterIntake>> readingDay = _d.repository->getIntakesForDay(date);
        QList<WaterIntake> dayEntries = co_await std::move(readingDay);
        QCoro::Task<QList<WaterIntake>> readingAll = _d.repository->getIntakes();
        QList<WaterIntake> history = co_await std::move(readingAll);
        WaterMachineState ready = state();
        ready.status = WaterStatus::ready;
        ready.waterEntries = std::move(dayEntries);
        ready.waterHistoryEntries = history;
        ready.message = u"رکورد آب بازگردانده شد."_s;
        ready.undoableDeletedWaterEntry.reset();
        ready.undoableWaterEntryId.reset();
        ready.undoableWaterAmountMl.reset();
        emitState(std::move(ready));
        if (state().featureEnabled) {
            QCoro::Task<void> planned = planReminders(std::move(history), state().hydrationSettings);
            co_await std::move(planned);
        }
    } catch (...) {
        WaterMachineState failed = state();
        failed.status = WaterStatus::failure;
        failed.message = u"بازگردانی رکورد آب انجام نشد. دوباره تلاش کن."_s;
        emitState(std::move(failed));
    }
}

QCoro::Task<void> WaterBloc::changeSettings(HydrationSettings settings)
{
    if (const std::optional<QString> refused = validate(settings)) {
        emitMessage(*refused);
        co_return;
    }
    const auto keep = shared_from_this();
    WaterMachineState saving = state();
    saving.status = WaterStatus::saving;
    saving.message.reset();
    emitState(std::move(saving));
    try {
        if (settings.remindersEnabled) {
            QCoro::Task<bool> asking = _d.reminders->ensurePermission();
            if (!co_await std::move(asking)) {
                emitMessage(
                    u"برای فعال‌کردن یادآوری آب، اجازه اعلان لازم است."_s);
                co_return;
            }
        }
        QCoro::Task<void> saved = ownWrite(_d.repository->saveSettings(settings));
        co_await std::move(saved);
        WaterMachineState ready = state();
        ready.status = WaterStatus::ready;
        ready.hydrationSettings = settings;
        ready.message = u"تنظیمات آب ذخیره شد."_s;
        emitState(std::move(ready));
    } catch (...) {
        WaterMachineState failed = state();
        failed.status = WaterStatus::failure;
        failed.message = u"تنظیمات آب ذخیره نشد."_s;
        emitState(std::move(failed));
        co_return;
    }
    QCoro::Task<void> planned = planReminders(state().waterHistoryEntries, settings);
    co_await std::move(planned);
}

} // namespace vevuvi
