/*
 * Holds the water screen's state and changes it in answer to events from the view, the day timer
 * and the event bus. add() starts one coroutine per event without waiting for it, so runs can
 * overlap, and a handler copies state() again after a wait before it emits. Writes go through
 * mutation(), which shows the saving state, runs a step that stores and emits the result, and
 * shows a failure if the step throws. The full log in waterHistoryEntries is the source from which
 * the shown day is cut after each write, and reminders are planned last.
 */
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
#include "features/water_weight/presentation/kept_log.h"

#include <QSet>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

const QString amountRefused = u"مقدار آب باید بین ۵۰ تا ۵۰۰۰ میلی‌لیتر باشد."_s;
const QString windowRefused = u"بازه زمانی یادآوری آب معتبر نیست."_s;

// Compares civil days in local time; a missing date matches no day.
bool sameDay(const std::optional<DateTime> &a, const DateTime &b)
{
    if (!a)
        return false;
    const DateTime la = a->toLocal();
    const DateTime lb = b.toLocal();
    return la.year() == lb.year() && la.month() == lb.month() && la.day() == lb.day();
}

// Both limits are allowed, and NaN and infinities are refused. Single drinks and quick-add amounts
// share this check.
bool validAmount(double ml)
{
    return std::isfinite(ml) && ml >= 50 && ml <= 5000;
}

// The time key for both cutting a day out of the log and placing an intake in it; the two must
// agree, as the log is kept in this order.
qint64 drunkAt(const WaterIntake &intake)
{
    return intake.consumedAt.microsecondsSinceEpoch();
}

// The intakes of `history` (oldest first) drunk on `day`'s civil day; costs the day.
QList<WaterIntake> onDayOf(const QList<WaterIntake> &history, const DateTime &day)
{
    const DayBoundary bounds = DayBoundary::forDate(day.toLocal());
    return keptBetween(history, bounds.start().microsecondsSinceEpoch(), bounds.endExclusive().microsecondsSinceEpoch(),
                       drunkAt);
}

bool dropFrom(QList<WaterIntake> &history, const QString &id)
{
    return dropKept(history, id);
}

void placeIn(QList<WaterIntake> &history, const WaterIntake &intake, bool known)
{
    placeKept(history, intake, known, drunkAt);
}

} // namespace

// Without an event bus the bloc knows only its own writes and loads. The listener captures a bare
// `this`, so the subscription must not outlive the bloc; onClose() cancels it.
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
                // Refused before an id is made or a state is emitted, so a bad amount shows only a
                // message.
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
                // Whatever event type has no branch above lands here, so a new one needs its own
                // branch unless it carries `settings`.
                spawnReported(changeSettings(e.settings));
            }
        },
        event);
}

// Drops the day timer and the subscription. Coroutines already under way are not stopped here;
// they hold the bloc through their `keep`.
void WaterBloc::onClose()
{
    _dayTimer.reset();
    _changes.cancel();
}

// Counts a write made by this bloc, so that heard() can skip the event announcing it. On success
// the count stays up until that event comes, which relies on one hydration event for each
// successful write.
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
    // The state already shows this bloc's own write, or will once its step resumes, so the event
    // only uses up one count.
    if (_ownWrites > 0) {
        --_ownWrites;
        return;
    }
    spawnReported(applyOutsideChange(event.changeType(), event.entityId()));
}

// Brings a write made elsewhere into the state, reading as little as the change type allows. The
// strings are taken by value because the coroutine can resume after the event it was started from
// is gone.
QCoro::Task<void> WaterBloc::applyOutsideChange(QString changeType, QString entityId)
{
    // Nothing shown yet, or a load under way that reads the change anyway.
    if (state().status == WaterStatus::initial || state().status == WaterStatus::loading)
        co_return;
    // Keeps the bloc alive across the waits, since the code after them uses `this`. The other
    // handlers take `keep` for the same reason.
    const auto keep = shared_from_this();
    try {
        const DateTime day = state().selectedDate.value_or(now());
        WaterMachineState next = state();
        std::optional<QList<WaterIntake>> dayRead;
        // A deletion needs no read: the id is enough to take the entry out of the log.
        if (changeType == u"intake_deleted"_s) {
            dropFrom(next.waterHistoryEntries, entityId);
        } else if (changeType == u"intake_saved"_s) {
            // Only the written intake is read.
            QCoro::Task<std::optional<WaterIntake>> reading = _d.repository->getIntake(entityId);
            const std::optional<WaterIntake> written = co_await std::move(reading);
            if (isClosed())
                co_return;
            // The state may have changed during the read, so the copy made before it is replaced;
            // emitting the old one would undo that change.
            next = state();
            // The old entry goes first, so an edit made elsewhere does not show twice. If the
            // intake is no longer stored, it simply stays out.
            dropFrom(next.waterHistoryEntries, entityId);
            if (written)
                placeIn(next.waterHistoryEntries, *written, false);
        } else if (changeType == u"settings_updated"_s) {
            QCoro::Task<HydrationSettings> readingSettings = _d.repository->getSettings();
            HydrationSettings settings = co_await std::move(readingSettings);
            if (isClosed())
                co_return;
            next = state();
            next.hydrationSettings = std::move(settings);
        } else {
            // A change that does not say what it wrote: read everything again.
            QCoro::Task<HydrationSettings> readingSettings = _d.repository->getSettings();
            HydrationSettings settings = co_await std::move(readingSettings);
            QCoro::Task<QList<WaterIntake>> readingDay = _d.repository->getIntakesForDay(day);
            dayRead = co_await std::move(readingDay);
            QCoro::Task<QList<WaterIntake>> readingAll = _d.repository->getIntakes();
            QList<WaterIntake> history = co_await std::move(readingAll);
            if (isClosed())
                co_return;
            next = state();
            next.hydrationSettings = std::move(settings);
            next.waterHistoryEntries = std::move(history);
        }
        // `day` was fixed before the reads. If another day has been selected since, the result is
        // not emitted, so the view is not pulled back.
        if (!sameDay(next.selectedDate, day))
            co_return;
        next.waterEntries = dayRead ? std::move(*dayRead) : onDayOf(next.waterHistoryEntries, day);
        emitState(std::move(next));
    } catch (...) {
        // The view keeps what it showed until the next load.
    }
}

// Returns the message for the first rule broken, or nothing when all hold. plan() relies on these
// limits for a positive goal, a positive gap and a window within one day.
std::optional<QString> WaterBloc::validate(const HydrationSettings &s)
{
    // Written as a negated range so that NaN, which fails every comparison, is refused as well.
    if (!(s.dailyGoalMl >= 250 && s.dailyGoalMl <= 10000))
        return u"هدف روزانه آب باید بین ۲۵۰ تا ۱۰۰۰۰ میلی‌لیتر باشد."_s;
    if (s.quickAddAmountsMl.isEmpty() || s.quickAddAmountsMl.size() > 6)
        return u"بین ۱ تا ۶ مقدار افزودن سریع انتخاب کن."_s;
    QSet<qint64> seen;
    for (double amount : s.quickAddAmountsMl) {
        if (!validAmount(amount))
            return u"مقادیر افزودن سریع باید بین ۵۰ تا ۵۰۰۰ میلی‌لیتر باشند."_s;
        // Amounts are compared as whole millilitres, so 250 and 250.4 count as duplicates.
        const qint64 whole = qint64(std::llround(amount));
        if (seen.contains(whole))
            return u"مقادیر افزودن سریع نباید تکراری باشند."_s;
        seen.insert(whole);
    }
    if (s.reminderStartHour < 0 || s.reminderStartHour > 23)
        return windowRefused;
    // The end must come after the start on the same day: 9 to 21 passes, while 22 to 6 and 9 to 9
    // are refused.
    if (s.reminderEndHour < 0 || s.reminderEndHour > 23 || s.reminderEndHour <= s.reminderStartHour)
        return windowRefused;
    if (s.minimumReminderGapMinutes < 30 || s.minimumReminderGapMinutes > 720)
        return u"فاصله یادآوری آب باید بین ۳۰ دقیقه تا ۱۲ ساعت باشد."_s;
    return std::nullopt;
}

// Shows a message over the current data and sets the status to ready, which also ends a saving
// state when permission is refused in changeSettings().
void WaterBloc::emitMessage(QString message)
{
    WaterMachineState next = state();
    next.status = WaterStatus::ready;
    next.message = std::move(message);
    emitState(std::move(next));
}

// Plans from the full log for the current day, whichever day is selected in the view. With the
// feature off it cancels instead, so callers need not tell the two cases apart.
QCoro::Task<void> WaterBloc::planReminders(QList<WaterIntake> history, HydrationSettings settings)
{
    try {
        if (!state().featureEnabled) {
            QCoro::Task<void> cancelled = _d.reminders->cancelReminder();
            co_await std::move(cancelled);
            co_return;
        }
        const DateTime at = now();
        // The log is cut to today here because the planner adds up every intake it receives;
        // passing the whole history would make the goal look reached.
        QCoro::Task<void> synced = _d.reminders->syncReminder(at, settings, onDayOf(history, at));
        co_await std::move(synced);
    } catch (...) {
        // Best effort: reminders never change the state.
    }
}

// Swallows failures, so availability() goes on to switch the feature off in the state even if the
// cancel did not work.
QCoro::Task<void> WaterBloc::cancelReminders()
{
    try {
        QCoro::Task<void> cancelled = _d.reminders->cancelReminder();
        co_await std::move(cancelled);
    } catch (...) {
    }
}

// Sets the timer that moves the view to the next day. The old timer is dropped first, so at most
// one is pending, and none is set while the feature is off or after closing.
void WaterBloc::scheduleDayBoundary()
{
    _dayTimer.reset();
    if (!state().featureEnabled || isClosed() || !_d.timers)
        return;
    const DateTime at = now();
    const DateTime midnight = DayBoundary::forDate(at.toLocal()).endExclusive();
    const qint64 us = midnight.microsecondsSinceEpoch() - at.microsecondsSinceEpoch();
    // The extra 250 ms puts the call just past midnight, so that now() already falls in the new
    // day: set at 23:59:00, it fires after 60.25 seconds. A boundary already reached is retried in
    // a second.
    const Duration delay = us <= 0 ? Duration(std::chrono::seconds(1))
                                   : Duration(std::chrono::microseconds(us) + std::chrono::milliseconds(250));
    // A weak reference lets the bloc go while the timer is pending; `this` is used only after the
    // lock succeeds.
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

// Loads the settings, the chosen day and the full log, then plans reminders. Without a date it
// loads today.
QCoro::Task<void> WaterBloc::start(std::optional<DateTime> date)
{
    // One load at a time: a start that arrives during another is dropped together with its date.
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
        // Copied after the reads, so changes made to other fields during them, such as
        // featureEnabled, survive.
        WaterMachineState ready = state();
        ready.status = WaterStatus::ready;
        ready.selectedDate = day;
        ready.hydrationSettings = settings;
        ready.waterEntries = std::move(dayEntries);
        ready.waterHistoryEntries = history;
        emitState(std::move(ready));
        // With the feature off the data is still shown, but no reminder is planned and no day
        // timer is set.
        if (state().featureEnabled) {
            QCoro::Task<void> planned = planReminders(std::move(history), std::move(settings));
            co_await std::move(planned);
            scheduleDayBoundary();
        }
    } catch (...) {
        // A failed read leaves the earlier lists in place under the failure status. Reminder
        // trouble does not lead here, as planReminders() keeps it to itself.
        WaterMachineState failed = state();
        failed.status = WaterStatus::failure;
        failed.message = u"اطلاعات آب بارگذاری نشد."_s;
        emitState(std::move(failed));
    }
}

// Switches the feature on or off. Turning it on loads today afresh; turning it off stops the timer
// and the reminders and withdraws the undo offers, but keeps the log and settings in the state.
QCoro::Task<void> WaterBloc::availability(bool enabled)
{
    const auto keep = shared_from_this();
    if (enabled) {
        WaterMachineState next = state();
        // Must be in the state before the load starts, because start() reads it to decide on
        // reminders and the timer.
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

// Moves the view to the new day, whichever day was selected, and plans that day's reminders.
QCoro::Task<void> WaterBloc::dayBoundary()
{
    if (!state().featureEnabled)
        co_return;
    const auto keep = shared_from_this();
    try {
        const DateTime day = now();
        QCoro::Task<HydrationSettings> readingSettings = _d.repository->getSettings();
        HydrationSettings settings = co_await std::move(readingSettings);
        // The log is kept current by every change: the new day is cut from it.
        WaterMachineState next = state();
        next.status = WaterStatus::ready;
        next.selectedDate = day;
        next.hydrationSettings = settings;
        next.waterEntries = onDayOf(next.waterHistoryEntries, day);
        next.message.reset();
        // The offer to undo yesterday's add ends with the day; the one to restore a deleted drink
        // stays.
        next.undoableWaterEntryId.reset();
        next.undoableWaterAmountMl.reset();
        emitState(std::move(next));
        QCoro::Task<void> planned = planReminders(state().waterHistoryEntries, std::move(settings));
        co_await std::move(planned);
    } catch (...) {
        // The view keeps the old day until the next load.
    }
    // Outside the try, so the next midnight gets its timer even when this change of day failed.
    scheduleDayBoundary();
}

// Runs a write between the saving and failure states. The step emits its own success state, and
// true means only that it did not throw, not that something was stored. `step` is taken by value
// because a coroutine lambda reads its captures from the lambda object, which therefore has to
// live until the run ends.
QCoro::Task<bool> WaterBloc::mutation(std::function<QCoro::Task<void>()> step, QString failureMessage,
                                      std::function<void(WaterMachineState &)> alsoOnFailure)
{
    const auto keep = shared_from_this();
    WaterMachineState saving = state();
    saving.status = WaterStatus::saving;
    saving.message.reset();
    emitState(std::move(saving));
    try {
        QCoro::Task<void> running = step();
        co_await std::move(running);
        co_return true;
    } catch (...) {
    }
    WaterMachineState failed = state();
    failed.status = WaterStatus::failure;
    failed.message = std::move(failureMessage);
    // Lets the caller withdraw undo offers in the same emission that shows the failure.
    if (alsoOnFailure)
        alsoOnFailure(failed);
    emitState(std::move(failed));
    co_return false;
}

// Cuts the shown day from the log in `next`, so the caller must have put its change into
// waterHistoryEntries first.
void WaterBloc::showLogged(WaterMachineState next, DateTime date)
{
    next.status = WaterStatus::ready;
    next.selectedDate = date;
    next.waterEntries = onDayOf(next.waterHistoryEntries, date);
    emitState(std::move(next));
}

// Reads the log and settings from the state, so it must run after the step has emitted them;
// earlier it would plan without the change.
QCoro::Task<void> WaterBloc::replanAfterChange()
{
    if (!state().featureEnabled)
        co_return;
    QCoro::Task<void> planned = planReminders(state().waterHistoryEntries, state().hydrationSettings);
    co_await std::move(planned);
}

// Stores a new or edited intake, then updates the log in memory without reading it again. Only a
// new one can be undone afterwards.
QCoro::Task<void> WaterBloc::saveAndRefresh(WaterIntake intake, bool isNew, QString success)
{
    const auto keep = shared_from_this();
    const auto step = [this, intake, isNew, success]() -> QCoro::Task<void> {
        QCoro::Task<void> saved = ownWrite(_d.repository->saveIntake(intake));
        co_await std::move(saved);
        const DateTime at = now();
        // A drink from today brings the view back to today, even if last Tuesday was open. One
        // dated to another day leaves the selected day as it is.
        const DateTime date = sameDay(intake.consumedAt, at) ? at : state().selectedDate.value_or(intake.consumedAt);
        WaterMachineState ready = state();
        // A new id is in no list yet.
        placeIn(ready.waterHistoryEntries, intake, !isNew);
        ready.message = success;
        // A save ends the offer to restore an earlier deletion.
        ready.undoableDeletedWaterEntry.reset();
        if (isNew) {
            ready.undoableWaterEntryId = intake.id;
            ready.undoableWaterAmountMl = intake.amountMl;
        } else {
            ready.undoableWaterEntryId.reset();
            ready.undoableWaterAmountMl.reset();
        }
        showLogged(std::move(ready), date);
    };
    // On failure the earlier add can no longer be undone either, but the deleted intake, if there
    // is one, stays on offer.
    QCoro::Task<bool> saving = mutation(step, u"ثبت مصرف آب انجام نشد."_s, [](WaterMachineState &failed) {
        failed.undoableWaterEntryId.reset();
        failed.undoableWaterAmountMl.reset();
    });
    // Reminders follow only a successful save, and their outcome does not touch the success
    // already shown.
    if (co_await std::move(saving)) {
        QCoro::Task<void> planned = replanAfterChange();
        co_await std::move(planned);
    }
}

QCoro::Task<void> WaterBloc::remove(WaterIntake intake)
{
    const auto keep = shared_from_this();
    const auto step = [this, intake]() -> QCoro::Task<void> {
        QCoro::Task<void> deleted = ownWrite(_d.repository->deleteIntake(intake.id));
        co_await std::move(deleted);
        WaterMachineState ready = state();
        dropFrom(ready.waterHistoryEntries, intake.id);
        // The whole intake is kept, not just its id, so undoDelete() can store it again with the
        // same id, amount, time and source.
        ready.undoableDeletedWaterEntry = intake;
        ready.message = u"رکورد آب حذف شد."_s;
        ready.undoableWaterEntryId.reset();
        ready.undoableWaterAmountMl.reset();
        const DateTime date = state().selectedDate.value_or(now());
        showLogged(std::move(ready), date);
    };
    // A failed deletion withdraws the restore offer, including one left by an earlier deletion.
    QCoro::Task<bool> removing = mutation(step, u"حذف رکورد آب انجام نشد."_s,
                                          [](WaterMachineState &failed) { failed.undoableDeletedWaterEntry.reset(); });
    if (co_await std::move(removing)) {
        QCoro::Task<void> planned = replanAfterChange();
        co_await std::move(planned);
    }
}

// Deletes the intake added last. Success and failure both clear the id, so a repeated request
// finds nothing to undo and returns.
QCoro::Task<void> WaterBloc::undoAdd()
{
    const std::optional<QString> id = state().undoableWaterEntryId;
    if (!id)
        co_return;
    const auto keep = shared_from_this();
    const auto step = [this, id = *id]() -> QCoro::Task<void> {
        QCoro::Task<void> deleted = ownWrite(_d.repository->deleteIntake(id));
        co_await std::move(deleted);
        const DateTime at = now();
        const std::optional<DateTime> selected = state().selectedDate;
        // If today is selected, the date is refreshed to the current moment; any other selected
        // day stays open.
        const DateTime date = !selected || sameDay(selected, at) ? at : *selected;
        WaterMachineState ready = state();
        dropFrom(ready.waterHistoryEntries, id);
        ready.message = u"ثبت آب بازگردانده شد."_s;
        ready.undoableWaterEntryId.reset();
        ready.undoableWaterAmountMl.reset();
        showLogged(std::move(ready), date);
    };
    QCoro::Task<bool> undoing = mutation(step, u"بازگردانی ثبت آب انجام نشد."_s, [](WaterMachineState &failed) {
        failed.undoableWaterEntryId.reset();
        failed.undoableWaterAmountMl.reset();
    });
    if (co_await std::move(undoing)) {
        QCoro::Task<void> planned = replanAfterChange();
        co_await std::move(planned);
    }
}

// Stores the last deleted intake again under its old id and leaves the selected day open. Does
// nothing when none is kept.
QCoro::Task<void> WaterBloc::undoDelete()
{
    const std::optional<WaterIntake> kept = state().undoableDeletedWaterEntry;
    if (!kept)
        co_return;
    const auto keep = shared_from_this();
    const auto step = [this, intake = *kept]() -> QCoro::Task<void> {
        QCoro::Task<void> saved = ownWrite(_d.repository->saveIntake(intake));
        co_await std::move(saved);
        WaterMachineState ready = state();
        placeIn(ready.waterHistoryEntries, intake, true);
        ready.message = u"رکورد آب بازگردانده شد."_s;
        ready.undoableDeletedWaterEntry.reset();
        ready.undoableWaterEntryId.reset();
        ready.undoableWaterAmountMl.reset();
        const DateTime date = state().selectedDate.value_or(now());
        showLogged(std::move(ready), date);
    };
    // No fields are cleared on failure, so the deleted intake stays in the state and the request
    // can be repeated, as the message says.
    QCoro::Task<bool> restoring = mutation(step, u"بازگردانی رکورد آب انجام نشد. دوباره تلاش کن."_s);
    if (co_await std::move(restoring)) {
        QCoro::Task<void> planned = replanAfterChange();
        co_await std::move(planned);
    }
}

// Checks, asks for permission, stores and then plans, in that order, so refused settings are
// neither stored nor planned.
QCoro::Task<void> WaterBloc::changeSettings(HydrationSettings settings)
{
    if (const std::optional<QString> refused = validate(settings)) {
        emitMessage(*refused);
        co_return;
    }
    const auto keep = shared_from_this();
    // Tells a real save from a permission refusal, where the step returns normally and mutation()
    // still reports true. The step may hold it by reference because this frame waits for it to
    // finish.
    bool stored = false;
    const auto step = [this, settings, &stored]() -> QCoro::Task<void> {
        // Permission matters only when reminders are wanted, so turning them off works without it.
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
        stored = true;
    };
    QCoro::Task<bool> saving = mutation(step, u"تنظیمات آب ذخیره نشد."_s);
    if (!co_await std::move(saving))
        co_return;
    if (!stored)
        co_return;
    // Also needed when reminders were just turned off: the plan is then empty, and applying it
    // cancels the ones still scheduled.
    QCoro::Task<void> planned = planReminders(state().waterHistoryEntries, settings);
    co_await std::move(planned);
}

} // namespace vevuvi
