/*
 * Keeps the step screen's state current from two sources: full loads through the coordinator and
 * single live readings merged into what was loaded. Nearly every action ends in load(), which also
 * starts or cancels the subscription that feeds readings back in as events. Handlers overlap, so
 * after a co_await they check whether the bloc has closed, and loads also compare a shared
 * generation counter to let the newest one win. A start must set the user before refresh,
 * permission or tracking events have any effect.
 */
#include "features/fitness/presentation/fitness_steps_bloc.h"

#include "core/shared/clock_service.h"
#include "features/fitness/domain/analytics/fitness_time_range.h"
#include "features/fitness/domain/steps/step_tracking_coordinator.h"
#include "features/fitness/domain/usecases/ensure_fitness_settings.h"
#include "features/fitness/domain/usecases/save_fitness_settings.h"

#include <QPointer>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// Compares calendar days on both sides, so the time of day in a record does not matter. The first
// match wins if a day occurs twice.
std::optional<StepDailyRecord> recordOfDay(const QList<StepDailyRecord> &records, const DateTime &now)
{
    const DateTime today = fitnessCalendarDay(now);
    for (const StepDailyRecord &r : records) {
        if (fitnessCalendarDay(r.date) == today)
            return r;
    }
    return std::nullopt;
}

} // namespace

// Hours without a snapshot stay 0. The range check protects the array index, so a snapshot with
// hour 24 is skipped.
std::array<qint64, 24> FitnessStepsState::hourlyStepsFor(const DateTime &day) const
{
    std::array<qint64, 24> hours{};
    const DateTime key = fitnessCalendarDay(day);
    for (const StepCounterHourlySnapshot &h : hourlyHistory) {
        if (h.hour >= 0 && h.hour <= 23 && fitnessCalendarDay(h.date) == key)
            hours[std::size_t(h.hour)] = h.steps;
    }
    return hours;
}

std::optional<int> FitnessStepsState::busiestHour(const DateTime &now) const
{
    const auto hours = hourlyStepsFor(now);
    std::optional<int> best;
    for (int h = 0; h <= now.hour(); ++h) {
        // The strict comparison keeps the earliest hour on a tie: with 500 steps at 9 and 500 at
        // 12, the result is 9. Hours with 0 steps are never chosen.
        if (hours[std::size_t(h)] > 0 && (!best || hours[std::size_t(h)] > hours[std::size_t(*best)]))
            best = h;
    }
    return best;
}

// Gives 0 when no hour has steps yet, so callers need not handle a missing hour.
qint64 FitnessStepsState::busiestHourSteps(const DateTime &now) const
{
    const auto hour = busiestHour(now);
    return hour ? hourlyStepsFor(now)[std::size_t(*hour)] : 0;
}

qint64 FitnessStepsState::stepsThisHour(const DateTime &now) const
{
    return hourlyStepsFor(now)[std::size_t(now.hour())];
}

bool FitnessStepsState::hourlyDetailsComplete(const DateTime &now) const
{
    if (!today || today->steps == 0)
        return true;
    qint64 sum = 0;
    for (qint64 h : hourlyStepsFor(now))
        sum += h;
    // With 1000 steps today and hours of 400 and 500, the sum is 900 and the details are
    // incomplete. A sum above the day's total still counts as complete.
    return sum >= today->steps;
}

// A goal of 0 or less is treated like no goal, which also avoids dividing by zero. For a goal of
// 10000, 2500 steps give 0.25, and 12000 give 1.2, clamped to 1.
std::optional<double> FitnessStepsState::goalProgress() const
{
    if (!settings || !settings->personalStepGoal || *settings->personalStepGoal <= 0)
        return std::nullopt;
    const double steps = today ? double(today->steps) : 0.0;
    return std::clamp(steps / double(*settings->personalStepGoal), 0.0, 1.0);
}

FitnessStepsBloc::FitnessStepsBloc(Dependencies dependencies)
    : Bloc(FitnessStepsState{}, BlocMode::concurrent), _d(std::move(dependencies))
{
}

// Ends the live readings, so a closed bloc receives no further events from the counter.
void FitnessStepsBloc::onClose()
{
    _watching.cancel();
}

// Whoever calls this must see to it that a later state clears isBusy. load() does so on success
// and on failure; a superseded load leaves it to the newer one.
void FitnessStepsBloc::emitBusy()
{
    FitnessStepsState next = state();
    next.isBusy = true;
    next.errorMessage.reset();
    emitState(std::move(next));
}

// An empty argument leaves its field as it is, so busy is passed only where no load has cleared
// it. The raised token makes two states with the same text unequal, so a repeated message still
// counts as a change.
void FitnessStepsBloc::emitMessage(std::optional<QString> message, std::optional<QString> error,
                                   std::optional<bool> busy)
{
    FitnessStepsState next = state();
    if (message)
        next.message = message;
    if (error)
        next.errorMessage = error;
    if (busy)
        next.isBusy = *busy;
    next.messageToken += 1;
    emitState(std::move(next));
}

QCoro::Task<> FitnessStepsBloc::onEvent(Event event)
{
    // The copy shares ownership of the services for as long as this handler is suspended or
    // running.
    const Dependencies d = _d;
    if (const auto *started = std::get_if<FitnessStepsStarted>(&event)) {
        const QString user = started->userKey.trimmed();
        if (user.isEmpty())
            co_return;
        FitnessStepsState next = state();
        next.status = FitnessStepsStatus::loading;
        next.userId = user;
        next.isBusy = true;
        next.errorMessage.reset();
        emitState(std::move(next));
        // A failed activation does not stop the start; load() runs anyway and decides which status
        // is shown.
        try {
            co_await d.coordinator->activateAccount(user);
        } catch (...) {
        }
        if (!isClosed())
            co_await load();
        co_return;
    }
    if (std::holds_alternative<FitnessStepsOpenSettingsRequested>(event)) {
        try {
            co_await d.coordinator->openPermissionSettings();
        } catch (...) {
        }
        co_return;
    }
    if (std::holds_alternative<FitnessStepsMessageConsumed>(event)) {
        FitnessStepsState next = state();
        next.message.reset();
        next.errorMessage.reset();
        emitState(std::move(next));
        co_return;
    }
    // Readings and goal changes are handled before emitBusy() below, so neither puts the screen
    // into its busy state.
    if (auto *r = std::get_if<FitnessStepsReadingReceived>(&event)) {
        co_await reading(std::move(r->reading));
        co_return;
    }
    if (const auto *g = std::get_if<FitnessStepsGoalChanged>(&event)) {
        co_await goal(g->goal);
        co_return;
    }
    // The remaining events need a started user. Returning before emitBusy() matters, since nothing
    // would clear the flag afterwards.
    if (state().userId.isEmpty())
        co_return;
    emitBusy();
    if (std::holds_alternative<FitnessStepsRefreshRequested>(event)) {
        co_await load();
        co_return;
    }
    if (std::holds_alternative<FitnessStepsPermissionRequested>(event)) {
        bool enabled = false;
        try {
            enabled = co_await d.coordinator->enableTracking();
        } catch (...) {
            if (!isClosed())
                emitMessage(std::nullopt, u"فعال‌سازی گام‌شمار انجام نشد."_s, false);
            co_return;
        }
        if (isClosed())
            co_return;
        co_await load();
        // The error is added after load(), on top of the refreshed state, and only where a counter
        // is available; otherwise the availability itself tells the user why tracking is off.
        if (!isClosed() && !enabled && state().availability == StepCounterAvailability::available)
            emitMessage(std::nullopt, u"فعال‌سازی گام‌شمار انجام نشد."_s);
        co_return;
    }
    // Every other event has returned by now, so std::get cannot fail. A new event type needs its
    // own branch above, or this line throws.
    const bool enable = std::get<FitnessStepsTrackingChanged>(event).enabled;
    try {
        if (enable) {
            if (!co_await d.coordinator->enableTracking()) {
                // Enabling was refused without an error: the reload shows the actual tracking
                // state and clears isBusy, with no success message.
                if (!isClosed())
                    co_await load();
                co_return;
            }
        } else {
            co_await d.coordinator->disableTracking();
        }
    } catch (...) {
        if (!isClosed())
            emitMessage(std::nullopt, u"تغییر وضعیت ثبت گام‌ها انجام نشد."_s, false);
        co_return;
    }
    if (isClosed())
        co_return;
    co_await load();
    if (!isClosed())
        emitMessage(enable ? u"ثبت گام‌ها روشن شد."_s : u"ثبت گام‌ها متوقف شد."_s,
                    std::nullopt);
}

// Collects everything in local variables and emits once at the end, so listeners never see a
// half-loaded mixture. Each wait is followed by a check for a newer load before the results are
// used further.
QCoro::Task<bool> FitnessStepsBloc::load()
{
    const quint64 generation = ++_generation;
    const Dependencies d = _d;
    const QString user = state().userId;
    // If this load has number 1 and a refresh starts number 2 while it waits, 1 no longer equals
    // _generation and this load ends without emitting.
    const auto superseded = [this, generation] { return isClosed() || generation != _generation; };
    try {
        const StepCounterAvailability availability = co_await d.coordinator->availability(false);
        if (superseded())
            co_return false;
        const FitnessSettings settings = co_await d.ensureSettings->call(user);
        if (superseded())
            co_return false;
        // The notification goal has its own try, so a failure there does not fail the whole load.
        try {
            co_await d.coordinator->setNotificationGoal(settings.personalStepGoal);
        } catch (...) {
        }
        if (superseded())
            co_return false;
        bool tracking = false;
        if (availability == StepCounterAvailability::available) {
            tracking = co_await d.coordinator->isTracking();
            // Tracking counts as on only if it was on and could also be resumed.
            if (tracking)
                tracking = co_await d.coordinator->resumeTracking();
            if (superseded())
                co_return false;
            if (tracking) {
                // Both syncs run before the history is read below, so that read comes after what
                // they wrote.
                co_await d.coordinator->syncNativeHistory(user);
                co_await d.coordinator->syncToday(user);
                if (superseded())
                    co_return false;
                // The callback may run after the bloc is gone; QPointer then turns null and the
                // reading is ignored. A live one re-enters through add(), so it is handled like
                // any other event.
                QPointer<FitnessStepsBloc> self(this);
                _watching = d.coordinator->watch([self](const StepCounterReading &reading) {
                    if (self && !self->isClosed())
                        self->add(FitnessStepsReadingReceived{reading});
                });
            } else {
                _watching.cancel();
            }
        } else {
            _watching.cancel();
        }
        const QList<StepDailyRecord> history = co_await d.coordinator->history(user);
        if (superseded())
            co_return false;
        const QList<StepCounterHourlySnapshot> hourly = co_await d.coordinator->hourlyHistory(56);
        if (superseded())
            co_return false;
        // Read once, after the last wait, so today's record and the trend are worked out for the
        // same moment.
        const DateTime now = d.clock->now();
        FitnessStepsState next = state();
        next.status = availability == StepCounterAvailability::available ? FitnessStepsStatus::ready
                                                                         : FitnessStepsStatus::unavailable;
        next.availability = availability;
        // The current day's record or none, so a load after midnight shows no stale day.
        next.today = recordOfDay(history, now);
        next.history = history;
        next.hourlyHistory = hourly;
        next.trendSummary = d.trend->calculate(history, hourly, now);
        next.settings = settings;
        next.trackingEnabled = tracking;
        next.isBusy = false;
        emitState(std::move(next));
        co_return true;
    } catch (...) {
    }
    // Reached only after an exception. An outdated load stays silent here too, so its error cannot
    // cover the result of a newer one.
    if (superseded())
        co_return false;
    // Starts from the current state, so history and settings from an earlier load stay visible
    // beside the error.
    FitnessStepsState failed = state();
    failed.status = FitnessStepsStatus::failure;
    failed.isBusy = false;
    failed.errorMessage = u"گام‌شمار فعلاً در دسترس نیست."_s;
    failed.messageToken += 1;
    emitState(std::move(failed));
    co_return false;
}

// Merges one live reading into the loaded lists without a full load. It is ignored unless a user
// is set, a counter is available and tracking is on.
QCoro::Task<> FitnessStepsBloc::reading(StepCounterReading reading)
{
    const FitnessStepsState &current = state();
    if (current.userId.isEmpty() || current.availability != StepCounterAvailability::available
        || !current.trackingEnabled)
        co_return;
    // A reading older than the stored record is dropped before it is applied; one with the same
    // time passes.
    if (current.today && reading.recordedAt.isBefore(current.today->updatedAt))
        co_return;
    const Dependencies d = _d;
    // The user is copied before the first co_await, since the state may be replaced while this
    // handler waits.
    const QString user = current.userId;
    try {
        const StepDailyRecord record = co_await d.coordinator->applyReading(user, reading);
        const QList<StepCounterHourlySnapshot> hourlyToday = co_await d.coordinator->hourlyHistory(1);
        if (isClosed())
            co_return;
        const DateTime now = d.clock->now();
        const DateTime recordDay = fitnessCalendarDay(record.date);
        QList<StepDailyRecord> history;
        // Replaces the record of that day: days 1, 2 and 3 with a new record for day 3 become 1, 2
        // and the new 3. From here to the emit nothing is awaited, so no other handler can change
        // the lists in between.
        for (const StepDailyRecord &r : state().history) {
            if (fitnessCalendarDay(r.date) != recordDay)
                history.append(r);
        }
        history.append(record);
        std::stable_sort(history.begin(), history.end(),
                         [](const StepDailyRecord &a, const StepDailyRecord &b) { return a.date.isBefore(b.date); });
        const DateTime today = fitnessCalendarDay(now);
        QList<StepCounterHourlySnapshot> hourly;
        // Today's hours are swapped as a whole for the fresh ones, while earlier days are kept.
        // Sorting by day and then by hour restores the order after the append.
        for (const StepCounterHourlySnapshot &h : state().hourlyHistory) {
            if (fitnessCalendarDay(h.date) != today)
                hourly.append(h);
        }
        hourly.append(hourlyToday);
        std::stable_sort(hourly.begin(), hourly.end(),
                         [](const StepCounterHourlySnapshot &a, const StepCounterHourlySnapshot &b) {
                             const DateTime da = fitnessCalendarDay(a.date);
                             const DateTime db = fitnessCalendarDay(b.date);
                             return da != db ? da.isBefore(db) : a.hour < b.hour;
                         });
        // Checked again because another reading may have finished during the waits; an older
        // record must not overwrite its newer one.
        if (state().today && record.updatedAt.isBefore(state().today->updatedAt))
            co_return;
        FitnessStepsState next = state();
        // Looked up by the clock's day instead of taking the record directly: one dated yesterday
        // that arrives just after midnight goes into the history but does not become today's.
        next.today = recordOfDay(history, now);
        next.history = history;
        next.hourlyHistory = hourly;
        next.trendSummary = d.trend->calculate(history, hourly, now);
        emitState(std::move(next));
    } catch (...) {
        // A failed live reading is dropped.
    }
}

// Stores a new goal, or removes it when none is given. It needs loaded settings, because the
// change is made on a copy of them.
QCoro::Task<> FitnessStepsBloc::goal(std::optional<int> goal)
{
    if (!state().settings)
        co_return;
    // Both limits are allowed: 100 and 100000 pass, 99 is refused. A missing goal skips the check,
    // as it means removal.
    if (goal && (*goal < 100 || *goal > 100000)) {
        emitMessage(std::nullopt, u"هدف قدم باید بین ۱۰۰ تا ۱۰۰٬۰۰۰ باشد."_s);
        co_return;
    }
    const Dependencies d = _d;
    FitnessSettingsPatch patch;
    patch.personalStepGoal = goal;
    // A goal of 8000 sets the value with the clear flag false; no goal leaves the value empty with
    // the flag true, so exactly one of the two takes effect.
    patch.clearPersonalStepGoal = !goal;
    try {
        const FitnessSettings changed = state().settings->copyWith(d.clock->now(), patch);
        co_await d.saveSettings->call(changed);
        if (isClosed())
            co_return;
        // The goal is already stored at this point, so a failure to update the notification is
        // ignored and success is still reported.
        try {
            co_await d.coordinator->setNotificationGoal(goal);
        } catch (...) {
        }
        if (isClosed())
            co_return;
        // Built on the state as it is now, so steps or history that arrived during the save are
        // kept.
        FitnessStepsState next = state();
        next.settings = changed;
        next.message = goal ? u"هدف قدم ذخیره شد."_s : u"هدف قدم حذف شد."_s;
        next.errorMessage.reset();
        next.messageToken += 1;
        emitState(std::move(next));
    } catch (...) {
        if (!isClosed())
            emitMessage(std::nullopt, u"ذخیره هدف قدم انجام نشد."_s);
    }
}

} // namespace vevuvi
