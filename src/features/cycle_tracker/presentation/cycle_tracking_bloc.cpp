/*
 * Turns cycle tracker events into state changes: onEvent picks a handler by the event's type, and
 * the handler calls the domain services in _d and emits patches onto the current state. A session
 * begins with started, which stores the user id that mutate, dateChanged and others test before
 * they work. Period and day edits go through mutate, which runs one service call and then reload;
 * undo ends in reload too. The helpers named Quietly swallow exceptions and fall back, so the
 * optional parts cannot fail a load, while other failures end in fail. Since handlers interleave
 * at their waits, they check isClosed after resuming.
 */
#include "features/cycle_tracker/presentation/cycle_tracking_bloc.h"

#include "core/permissions/notification_permission.h"
#include "core/security/biometric_lock_service.h"
#include "core/shared/clock_service.h"
#include "features/cycle_tracker/domain/cycle_analytics_calculator.h"
#include "features/cycle_tracker/domain/cycle_body_mood_forecast.h"
#include "features/cycle_tracker/domain/cycle_day.h"
#include "features/cycle_tracker/domain/cycle_health_notice_evaluator.h"
#include "features/cycle_tracker/domain/cycle_life_analytics.h"
#include "features/cycle_tracker/domain/cycle_logging_service.h"
#include "features/cycle_tracker/domain/cycle_notification_coordinator.h"
#include "features/cycle_tracker/domain/cycle_repository.h"
#include "features/cycle_tracker/domain/cycle_statistics_calculator.h"
#include "features/cycle_tracker/domain/cycle_tracking_use_cases.h"
#include "features/cycle_tracker/domain/cycle_use_cases.h"
#include "features/cycle_tracker/domain/ports/cycle_medication_sync_port.h"
#include "features/cycle_tracker/presentation/cycle_tracking_bloc_helpers.h"

#include <exception>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// General texts for failures that bring no message of their own: the first is used by started, the
// second by mutate and by the last catch in onEvent.
const QString loadFailedText = u"اطلاعات پریود بارگذاری نشد."_s;
const QString saveFailedText = u"ذخیره اطلاعات پریود ناموفق بود."_s;
// Reach on either side of the chosen day: for the 15th, visibleLogs asks for the 12th to the 18th.
constexpr int visibleSpanDays = 3;

// Wraps the list in a throwaway state so that the rule for what counts as an ongoing period stays
// in one place, CycleTrackingState.
std::optional<MenstrualCycle> ongoingOf(const QList<MenstrualCycle> &cycles)
{
    return CycleTrackingState{.cycles = cycles}.ongoingPeriod();
}

} // namespace

// Concurrent mode lets a new event start while an earlier handler is suspended, which is why the
// writing handlers test isBusy themselves instead of relying on a queue.
CycleTrackingBloc::CycleTrackingBloc(Dependencies dependencies)
    : Bloc(CycleTrackingState{}, BlocMode::concurrent), _d(std::move(dependencies))
{
}

// Goes through the injected clock rather than the system time, then through calendarDay, so it can
// be compared and stored like the other day values here.
DateTime CycleTrackingBloc::today() const
{
    return calendarDay(_d.clock->now());
}

// Takes the event by value so that it lives in this coroutine's frame while a handler is awaited.
// A new event type needs a branch here, because an unmatched one falls through without any effect.
QCoro::Task<> CycleTrackingBloc::onEvent(CycleTrackingEvent event)
{
    // Every failure ends as a state; none reaches the report function.
    try {
        // get_if returns null for a type the variant does not hold, so exactly one branch can
        // match. Events that own larger data are moved into their handler, as the event is not
        // read again.
        if (auto *e = std::get_if<CycleTrackingStarted>(&event))
            co_await started(std::move(*e));
        else if (auto *e = std::get_if<CycleTrackingDateChanged>(&event))
            co_await dateChanged(std::move(*e));
        else if (auto *e = std::get_if<CyclePeriodStartRequested>(&event))
            co_await periodRequested(e->date, true);
        else if (auto *e = std::get_if<CyclePeriodEndRequested>(&event))
            co_await periodRequested(e->date, false);
        else if (auto *e = std::get_if<CyclePastPeriodSubmitted>(&event))
            co_await pastPeriodSubmitted(std::move(*e));
        else if (auto *e = std::get_if<CyclePastPeriodUpdated>(&event))
            co_await pastPeriodUpdated(std::move(*e));
        else if (auto *e = std::get_if<CycleDayTrackingSubmitted>(&event))
            co_await daySubmitted(std::move(*e));
        else if (auto *e = std::get_if<CycleTrackingFieldsChanged>(&event))
            co_await trackingFieldsChanged(std::move(*e));
        else if (auto *e = std::get_if<CycleCalendarSystemChanged>(&event))
            co_await calendarSystemChanged(*e);
        else if (auto *e = std::get_if<CycleCalendarRangeRequested>(&event))
            co_await calendarRangeRequested(*e);
        else if (std::holds_alternative<CycleTrackingUndoRequested>(event))
            co_await undoRequested();
        else if (auto *e = std::get_if<CyclePredictionSettingsChanged>(&event))
            co_await predictionSettingsChanged(*e);
        else if (auto *e = std::get_if<CycleNotificationSettingsChanged>(&event))
            co_await notificationSettingsChanged(*e);
        else if (auto *e = std::get_if<CyclePrivacySettingsChanged>(&event))
            co_await privacySettingsChanged(*e);
        else if (auto *e = std::get_if<CycleContraceptionSettingsChanged>(&event))
            co_await contraceptionSettingsChanged(*e);
        else if (auto *e = std::get_if<CyclePillPlanSaved>(&event))
            co_await pillPlanSaved(std::move(*e));
        else if (auto *e = std::get_if<CyclePillStopped>(&event))
            co_await pillStopped(*e);
        else if (auto *e = std::get_if<CyclePillProgramEnded>(&event))
            co_await pillProgramEnded(*e);
        else if (auto *e = std::get_if<CyclePillDoseStatusChanged>(&event))
            co_await pillDoseStatusChanged(*e);
        else if (auto *e = std::get_if<CyclePillDoseSnoozed>(&event))
            co_await pillDoseSnoozed(*e);
        else if (auto *e = std::get_if<CycleHealthNoticeSettingsChanged>(&event))
            co_await healthNoticeSettingsChanged(*e);
        else if (auto *e = std::get_if<CycleModeChanged>(&event))
            co_await modeChanged(*e);
        else if (auto *e = std::get_if<CyclePregnancyDatesChanged>(&event))
            co_await pregnancyDatesChanged(*e);
        else if (std::holds_alternative<CycleAnalyticsRequested>(event))
            co_await analyticsRequested();
        else if (std::holds_alternative<CycleDeleteAllDataRequested>(event))
            co_await deleteAllRequested();
        else if (std::holds_alternative<CycleLifeAnalyticsRequested>(event))
            co_await lifeAnalyticsRequested();
    } catch (...) {
        // Reached when a handler lets an exception out instead of choosing its own text.
        fail(saveFailedText);
    }
}

// Leaves the loaded data in place and changes only the status and the feedback. The serial goes up
// by one, so the same message twice in a row still produces a different state.
void CycleTrackingBloc::fail(const QString &message)
{
    emitPatch(
        {.status = CycleTrackingStatus::failure, .message = message, .feedbackSerial = state().feedbackSerial + 1});
}

QCoro::Task<QList<CycleDayLog>> CycleTrackingBloc::visibleLogs(QString userId, DateTime date)
{
    // A local copy of the pointer keeps the repository alive while the coroutine is suspended.
    const std::shared_ptr<CycleRepository> repository = _d.repository;
    co_return co_await repository->getDayLogs(userId, addCalendarDays(date, -visibleSpanDays),
                                              addCalendarDays(date, visibleSpanDays));
}

QCoro::Task<std::optional<CycleBodyMoodForecast>>
CycleTrackingBloc::forecastQuietly(QList<MenstrualCycle> cycles, DateTime day, bool allowed,
                                   std::optional<CyclePrediction> prediction, std::optional<CycleSettings> settings,
                                   QString userId)
{
    // Callers pass allowed as false in pregnancy. Missing settings, predictions switched off or no
    // forecast service also end here, before settings is dereferenced below.
    if (!allowed || !settings || !settings->showPredictions() || !_d.bodyMoodForecast)
        co_return std::nullopt;
    const std::shared_ptr<CalculateCycleBodyMoodForecast> forecast = _d.bodyMoodForecast;
    try {
        co_return co_await forecast->call(std::move(cycles), day, std::move(prediction), *settings, userId);
    } catch (...) {
        // The forecast is an extra, so a failure counts as having none and the surrounding load
        // goes on.
        co_return std::nullopt;
    }
}

QCoro::Task<QList<CycleMedicationOption>> CycleTrackingBloc::medicationOptionsQuietly()
{
    // Taken before the wait, so the list already on display is what comes back when there is no
    // medication port or the load throws.
    const QList<CycleMedicationOption> current = state().medicationOptions;
    if (!_d.medications)
        co_return current;
    const std::shared_ptr<CycleMedicationSyncPort> medications = _d.medications;
    try {
        co_return co_await medications->loadActiveMedications();
    } catch (...) {
        co_return current;
    }
}

QCoro::Task<std::optional<CyclePillDoseSnapshot>>
CycleTrackingBloc::pillDoseQuietly(std::optional<CycleSettings> settings, DateTime day)
{
    // The order of these tests matters: settings must exist before the plan is read, and the plan
    // before it is dereferenced further down.
    if (!settings || !settings->pillPlan() || !_d.medications)
        co_return std::nullopt;
    const CycleContraceptivePillPlan &plan = *settings->pillPlan();
    // A missing id becomes an empty string, and trimming makes a blank one count as missing as
    // well. The port is therefore asked only with a usable id, and only on a day when the plan
    // expects a dose.
    const QString medicationId = plan.medicationId().value_or(QString()).trimmed();
    if (medicationId.isEmpty() || !plan.doseExpectedOn(day))
        co_return std::nullopt;
    const std::shared_ptr<CycleMedicationSyncPort> medications = _d.medications;
    try {
        co_return co_await medications->loadContraceptivePillDose(day, medicationId);
    } catch (...) {
        co_return std::nullopt;
    }
}

QCoro::Task<> CycleTrackingBloc::syncNotificationsQuietly(QList<MenstrualCycle> cycles,
                                                          std::optional<CyclePrediction> prediction,
                                                          CycleSettings settings, QString userId)
{
    if (!_d.notifications)
        co_return;
    const std::shared_ptr<CycleNotificationCoordinator> notifications = _d.notifications;
    try {
        // The ongoing period comes from the cycles passed in, not from state(), because started
        // and reload call this before they emit the fresh list. An exception is dropped: reminders
        // that cannot be synced do not undo a finished load or save.
        co_await notifications->sync(ongoingOf(cycles), std::move(prediction), std::move(settings), _d.clock->now(),
                                     userId);
    } catch (...) {
    }
}

QCoro::Task<> CycleTrackingBloc::started(CycleTrackingStarted event)
{
    const DateTime now = today();
    // Without a date in the event the selection falls on today. The two values stay separate: the
    // prediction is made from today, while the day log, forecast and pill dose belong to the
    // selected day.
    const DateTime selected = event.selectedDate ? calendarDay(*event.selectedDate) : now;
    const QString userId = event.userId;
    // Emitted before the first wait, so handlers that start during the load already find the user
    // id. An undo snapshot from an earlier session is dropped here, since it may belong to another
    // user.
    emitPatch({.status = CycleTrackingStatus::loading,
               .userId = userId,
               .selectedDate = selected,
               .today = now,
               .clearUndo = true,
               .clearMessage = true});
    // The copy holds shared ownership of the services for as long as this coroutine runs, across
    // its waits.
    const Dependencies d = _d;
    try {
        const CycleProfile profile = co_await d.ensureProfile->call(userId);
        // The machine can be closed during a wait, so this test follows the waits below too;
        // without it a late result would be emitted into a closed machine.
        if (isClosed())
            co_return;
        const CycleSettings settings = co_await d.repository->getSettings(userId);
        if (isClosed())
            co_return;
        const QList<MenstrualCycle> cycles = co_await d.repository->getCycles(userId);
        if (isClosed())
            co_return;
        const std::optional<CycleDayLog> dayLog = co_await d.getDayLog->call(userId, selected);
        if (isClosed())
            co_return;
        const QList<CycleDayLog> visible = co_await visibleLogs(userId, selected);
        if (isClosed())
            co_return;
        // The whole history, unlike the few days in visible, because the prediction and the health
        // notices work on all logs.
        const QList<CycleDayLog> allLogs = co_await d.repository->getDayLogs(userId);
        if (isClosed())
            co_return;
        // This one flag steers three steps: it skips the prediction, disallows the forecast and
        // makes the notification step cancel instead of sync.
        const bool pregnancy = cycle_tracking_helpers::inPregnancy(profile);
        std::optional<CyclePrediction> prediction;
        if (!pregnancy)
            prediction = d.prediction->call(cycles, now, allLogs, profile, settings);
        const std::optional<CycleBodyMoodForecast> forecast =
            co_await forecastQuietly(cycles, selected, !pregnancy, prediction, settings, userId);
        if (isClosed())
            co_return;
        const CycleStatistics statistics = (*d.statistics)(cycles);
        const QList<CycleMedicationOption> options = co_await medicationOptionsQuietly();
        if (isClosed())
            co_return;
        const std::optional<CyclePillDoseSnapshot> dose = co_await pillDoseQuietly(settings, selected);
        if (isClosed())
            co_return;
        const QList<CycleHealthNotice> notices =
            settings.healthNoticesEnabled() ? d.healthNotices->evaluate(cycles, allLogs) : QList<CycleHealthNotice>{};
        // In pregnancy the user's scheduled notifications are withdrawn. An exception from that
        // call reaches the catch below, whereas the sync helper swallows its own.
        if (pregnancy) {
            co_await d.notifications->cancelAllForUser(userId);
        } else {
            co_await syncNotificationsQuietly(cycles, prediction, settings, userId);
        }
        if (isClosed())
            co_return;
        // All results go out in one patch, so the screen does not see new cycles beside an old
        // prediction. The clear flags mark values that are now absent, since an empty optional in
        // a patch cannot by itself be told apart from a field left out.
        emitPatch({.status = CycleTrackingStatus::ready,
                   .profile = profile,
                   .settings = settings,
                   .cycles = cycles,
                   .visibleLogs = visible,
                   .dayLog = dayLog,
                   .prediction = prediction,
                   .statistics = statistics,
                   .healthNotices = notices,
                   .bodyMoodForecast = forecast,
                   .medicationOptions = options,
                   .pillDoseSnapshot = dose,
                   .clearDayLog = !dayLog.has_value(),
                   .clearPrediction = !prediction.has_value(),
                   .clearPillDoseSnapshot = !dose.has_value()});
    } catch (...) {
        fail(loadFailedText);
    }
}

// Rereads the user's data after a change and emits it as one ready state, with date as the new
// selection. It catches nothing itself: an exception passes to the caller, which picks the failure
// text. Passing no undo snapshot removes the stored one.
QCoro::Task<> CycleTrackingBloc::reload(DateTime date, QString message, std::optional<CycleUndoSnapshot> undo)
{
    const Dependencies d = _d;
    const QString userId = state().userId;
    const QList<MenstrualCycle> cycles = co_await d.repository->getCycles(userId);
    if (isClosed())
        co_return;
    const std::optional<CycleDayLog> dayLog = co_await d.getDayLog->call(userId, date);
    if (isClosed())
        co_return;
    const QList<CycleDayLog> visible = co_await visibleLogs(userId, date);
    if (isClosed())
        co_return;
    const DateTime now = today();
    // Settings and profile come from the state, not the repository, so this step relies on
    // handlers having put changes to them there. Default settings stand in when none are loaded.
    const CycleSettings settings = state().settings.value_or(CycleSettings(userId));
    const std::optional<CycleProfile> profile = state().profile;
    const QList<CycleDayLog> allLogs = co_await d.repository->getDayLogs(userId);
    if (isClosed())
        co_return;
    const bool pregnancy = cycle_tracking_helpers::inPregnancy(profile);
    // No period is predicted in pregnancy.
    std::optional<CyclePrediction> prediction;
    if (!pregnancy)
        prediction = d.prediction->call(cycles, now, allLogs, profile, settings);
    const CycleStatistics statistics = (*d.statistics)(cycles);
    const std::optional<CycleBodyMoodForecast> forecast =
        co_await forecastQuietly(cycles, date, !pregnancy, prediction, settings, userId);
    if (isClosed())
        co_return;

    // The calendar's logs are read again only if a range was requested earlier; the same stored
    // bounds are used, so the month on display picks up the change.
    QList<CycleDayLog> calendarLogs = state().calendarLogs;
    if (state().calendarRangeStart && state().calendarRangeEnd) {
        calendarLogs =
            co_await d.repository->getDayLogs(userId, *state().calendarRangeStart, *state().calendarRangeEnd);
        if (isClosed())
            co_return;
    }
    std::optional<CycleAnalyticsSnapshot> analytics = state().analytics;
    QList<CycleDayLog> analyticsLogs = state().analyticsLogs;
    // Analytics are refreshed only when they were loaded before, which spares the work for a user
    // who has not opened them. The logs just read are reused, so figures and list agree.
    if (analytics || !analyticsLogs.isEmpty()) {
        analyticsLogs = allLogs;
        analytics = (*d.analytics)(cycles, allLogs);
    }
    // Starts empty and is filled only when a result was already present and the service exists. If
    // it stays empty, the patch below clears the stored value.
    std::optional<CycleLifeAnalyticsSnapshot> lifeAnalytics;
    if (state().lifeAnalytics && d.lifeAnalytics) {
        lifeAnalytics = co_await d.lifeAnalytics->call(cycles, now, userId);
        if (isClosed())
            co_return;
    }
    const QList<CycleHealthNotice> notices =
        settings.healthNoticesEnabled() ? d.healthNotices->evaluate(cycles, allLogs) : QList<CycleHealthNotice>{};
    const QList<CycleMedicationOption> options = co_await medicationOptionsQuietly();
    if (isClosed())
        co_return;
    const std::optional<CyclePillDoseSnapshot> dose = co_await pillDoseQuietly(settings, date);
    if (isClosed())
        co_return;
    // Runs after the new prediction is known, so reminders follow the changed cycles rather than
    // the old ones.
    if (pregnancy) {
        co_await d.notifications->cancelAllForUser(userId);
    } else {
        co_await syncNotificationsQuietly(cycles, prediction, settings, userId);
    }
    if (isClosed())
        co_return;
    // The serial is read from the state at this moment, not at the start, because another handler
    // may have raised it during the waits. The message and the undo snapshot arrive together with
    // the data they describe.
    emitPatch({.status = CycleTrackingStatus::ready,
               .selectedDate = date,
               .today = now,
               .cycles = cycles,
               .visibleLogs = visible,
               .calendarLogs = calendarLogs,
               .dayLog = dayLog,
               .prediction = prediction,
               .statistics = statistics,
               .analytics = analytics,
               .analyticsLogs = analyticsLogs,
               .analyticsLoading = false,
               .lifeAnalytics = lifeAnalytics,
               .lifeAnalyticsLoading = false,
               .healthNotices = notices,
               .bodyMoodForecast = forecast,
               .medicationOptions = options,
               .pillDoseSnapshot = dose,
               .undoSnapshot = undo,
               .message = message,
               .feedbackSerial = state().feedbackSerial + 1,
               .clearDayLog = !dayLog.has_value(),
               .clearPrediction = !prediction.has_value(),
               .clearAnalytics = !analytics.has_value(),
               .clearLifeAnalytics = !lifeAnalytics.has_value(),
               .clearPillDoseSnapshot = !dose.has_value(),
               .clearUndo = !undo.has_value()});
}

// The action is a parameter, so it lives in this coroutine's frame until the service call has
// finished. The message is shown only if both the action and the reload succeed.
QCoro::Task<> CycleTrackingBloc::mutate(QString message, Action action, DateTime date)
{
    if (state().userId.isEmpty() || state().isBusy())
        co_return;
    // Must come before the first wait: a second edit that arrives while the action is suspended
    // then finds the state busy and is turned away.
    emitPatch({.status = CycleTrackingStatus::saving, .clearMessage = true});
    try {
        const CycleMutationResult result = co_await action(state().userId);
        if (isClosed())
            co_return;
        // The snapshot returned by the change becomes the stored undo step and replaces the
        // previous one; a result without a snapshot leaves nothing to undo.
        co_await reload(date, message, result.undoSnapshot);
    } catch (const CycleLoggingException &error) {
        // This catch has to stand before the general one. A logging exception carries its own text
        // for the user, for instance why a change was refused, and that text is shown unchanged.
        fail(error.message());
    } catch (...) {
        fail(saveFailedText);
    }
}

QCoro::Task<> CycleTrackingBloc::periodRequested(std::optional<DateTime> requested, bool start)
{
    // The date is the requested one, else the selected day, else the clock's current time, and
    // calendarDay is applied to whichever is chosen.
    const DateTime date = calendarDay(requested ? *requested : state().selectedDate.value_or(_d.clock->now()));
    const std::optional<CycleSettings> &settings = state().settings;
    // Bleeding on a day when a pill plan is active is logged under the hormonal context, and the
    // message speaks of bleeding instead of a period. The plan is tested for the logged date, not
    // for today.
    const bool hormonal = settings && settings->pillPlan() && settings->pillPlan()->activeOn(date);
    const CycleBleedingContext context =
        hormonal ? CycleBleedingContext::hormonalRegimen : CycleBleedingContext::naturalCycle;
    QString message;
    if (start)
        message = hormonal ? u"شروع خونریزی این دوره ثبت شد."_s : u"شروع پریود ثبت شد."_s;
    else
        message = hormonal ? u"پایان خونریزی این دوره ثبت شد."_s : u"پایان پریود ثبت شد."_s;
    const std::shared_ptr<CycleLoggingService> logging = _d.logging;
    // Named, not a temporary of the co_await expression.
    Action action = [logging, date, context, start](QString userId) {
        return start ? logging->startPeriod(userId, date, context) : logging->endPeriod(userId, date, context);
    };
    co_await mutate(message, std::move(action), date);
}

QCoro::Task<> CycleTrackingBloc::pastPeriodSubmitted(CyclePastPeriodSubmitted event)
{
    // A past period may be submitted without an end; the text then mentions only the start.
    const QString message =
        event.endDate
            ? u"پریود قبلی ثبت شد و پیش‌بینی به‌روزرسانی شد."_s
            : u"شروع پریود قبلی ثبت شد و پیش‌بینی به‌روزرسانی شد."_s;
    const std::shared_ptr<CycleLoggingService> logging = _d.logging;
    Action action = [logging, event](QString userId) {
        return logging->savePastPeriod(userId, event.startDate, event.endDate);
    };
    // The selection moves to today rather than to the past period, with the day kept in the state
    // preferred over a fresh reading of the clock.
    const DateTime date = state().today.value_or(today());
    co_await mutate(message, std::move(action), date);
}

QCoro::Task<> CycleTrackingBloc::pastPeriodUpdated(CyclePastPeriodUpdated event)
{
    const std::shared_ptr<CycleLoggingService> logging = _d.logging;
    Action action = [logging, event](QString userId) {
        return logging->updatePeriod(userId, event.cycleId, event.startDate, event.endDate, event.periodEndStatus);
    };
    const QString message = u"بازه پریود ویرایش شد."_s;
    // After an edit the selection moves to the new start date, so the changed range is in view.
    const DateTime date = calendarDay(event.startDate);
    co_await mutate(message, std::move(action), date);
}

QCoro::Task<> CycleTrackingBloc::daySubmitted(CycleDayTrackingSubmitted event)
{
    // The same test as in mutate, made here as well because the catalogue call below comes before
    // mutate and should not run for a refused edit.
    if (state().userId.isEmpty() || state().isBusy())
        co_return;
    // Fixed before the first wait, so the entry goes to the day that was selected on submission
    // even if the selection changes meanwhile.
    const DateTime date = state().selectedDate.value_or(today());
    bool catalogueFailed = false;
    const QStringList names = event.input.observations().medications;
    if (!names.isEmpty() && _d.medications) {
        const std::shared_ptr<CycleMedicationSyncPort> medications = _d.medications;
        // Adding the medicine names to the catalogue is secondary: a failure is remembered only
        // for the wording of the message, and the day is still saved.
        try {
            co_await medications->ensureCatalogEntries(names, date);
        } catch (...) {
            catalogueFailed = true;
        }
        if (isClosed())
            co_return;
    }
    // Input without any observation means the day's entry was emptied, so the text says it was
    // cleared.
    QString message = u"ثبت این روز پاک شد."_s;
    if (event.input.observations().hasAnyObservation())
        message = catalogueFailed
                      ? u"ثبت روزانه ذخیره شد؛ همگام‌سازی دارو انجام نشد."_s
                      : u"ثبت روزانه ذخیره شد."_s;
    const std::shared_ptr<CycleLoggingService> logging = _d.logging;
    const CycleDayInput input = event.input;
    Action action = [logging, date, input](QString userId) { return logging->saveDayTracking(userId, date, input); };
    co_await mutate(message, std::move(action), date);
}

QCoro::Task<> CycleTrackingBloc::undoRequested()
{
    // Also refused while busy: an undo during a save would write an older snapshot over it.
    if (!state().undoSnapshot || state().isBusy())
        co_return;
    // Copied out before the state changes, because the emitted patches and the reload replace what
    // state() holds.
    const CycleUndoSnapshot snapshot = *state().undoSnapshot;
    emitPatch({.status = CycleTrackingStatus::saving, .clearMessage = true});
    const std::shared_ptr<CycleLoggingService> logging = _d.logging;
    try {
        co_await logging->undo(snapshot);
        if (isClosed())
            co_return;
        // Passing no snapshot makes undo a single step: once it succeeds, a second request finds
        // nothing and returns.
        co_await reload(state().selectedDate.value_or(today()), u"آخرین تغییر برگردانده شد."_s, std::nullopt);
    } catch (...) {
        fail(u"بازگردانی آخرین تغییر ناموفق بود."_s);
    }
}

QCoro::Task<> CycleTrackingBloc::dateChanged(CycleTrackingDateChanged event)
{
    if (state().userId.isEmpty())
        co_return;
    const DateTime date = calendarDay(event.date);
    // The new selection shows at once, before its data arrives. The undo step is dropped, so it is
    // offered only while the user stays on the day reached by the change.
    emitPatch({.status = CycleTrackingStatus::loading,
               .selectedDate = date,
               .today = today(),
               .clearUndo = true,
               .clearMessage = true});
    const Dependencies d = _d;
    const QString userId = state().userId;
    try {
        const std::optional<CycleDayLog> dayLog = co_await d.getDayLog->call(userId, date);
        if (isClosed())
            co_return;
        const QList<CycleDayLog> visible = co_await visibleLogs(userId, date);
        if (isClosed())
            co_return;
        // Only data tied to the day is fetched. Cycles, prediction and settings are taken from the
        // state, since choosing another day does not alter them.
        const std::optional<CyclePillDoseSnapshot> dose = co_await pillDoseQuietly(state().settings, date);
        if (isClosed())
            co_return;
        const std::optional<CycleBodyMoodForecast> forecast =
            co_await forecastQuietly(state().cycles, date, !cycle_tracking_helpers::inPregnancy(state().profile),
                                     state().prediction, state().settings, userId);
        if (isClosed())
            co_return;
        // Leaves the selected date out, as the first patch has already set it.
        emitPatch({.status = CycleTrackingStatus::ready,
                   .visibleLogs = visible,
                   .dayLog = dayLog,
                   .bodyMoodForecast = forecast,
                   .pillDoseSnapshot = dose,
                   .clearDayLog = !dayLog.has_value(),
                   .clearPillDoseSnapshot = !dose.has_value()});
    } catch (...) {
        fail(u"ثبت‌های این روز بارگذاری نشد."_s);
    }
}

QCoro::Task<> CycleTrackingBloc::calendarRangeRequested(CycleCalendarRangeRequested event)
{
    if (state().userId.isEmpty())
        co_return;
    const DateTime start = calendarDay(event.start);
    const DateTime end = calendarDay(event.end);
    // A reversed range is ignored without a message; equal bounds pass and ask for a single day.
    if (end.isBefore(start))
        co_return;
    const std::shared_ptr<CycleRepository> repository = _d.repository;
    try {
        const QList<CycleDayLog> logs = co_await repository->getDayLogs(state().userId, start, end);
        if (isClosed())
            co_return;
        // The bounds are stored with the logs so that reload can query the same range after an
        // edit. No status is set, so loading a month does not disturb a save in progress.
        emitPatch({.calendarLogs = logs, .calendarRangeStart = start, .calendarRangeEnd = end});
    } catch (...) {
        fail(u"اطلاعات این ماه بارگذاری نشد."_s);
    }
}

QCoro::Task<> CycleTrackingBloc::deleteAllRequested()
{
    if (state().userId.isEmpty() || state().isBusy())
        co_return;
    const QString userId = state().userId;
    const Dependencies d = _d;
    emitPatch({.status = CycleTrackingStatus::saving, .clearMessage = true});
    try {
        // Cancelling comes first: if it throws, the data is still there and the failure is
        // reported, rather than reminders remaining for deleted data.
        co_await d.notifications->cancelAllForUser(userId);
        if (isClosed())
            co_return;
        if (d.clearData)
            co_await d.clearData->call(userId);
        else
            co_await d.repository->clearUserCycleData(userId);
        if (isClosed())
            co_return;
        const DateTime day = today();
        // Builds the empty state directly instead of calling reload. The user id stays, so
        // tracking can go on with default settings, and the undo step goes because restoring it
        // would bring deleted data back.
        emitPatch({.status = CycleTrackingStatus::ready,
                   .selectedDate = day,
                   .today = day,
                   .settings = CycleSettings(userId),
                   .cycles = QList<MenstrualCycle>{},
                   .visibleLogs = QList<CycleDayLog>{},
                   .calendarLogs = QList<CycleDayLog>{},
                   .healthNotices = QList<CycleHealthNotice>{},
                   .message = u"تمام داده‌های پریود از این حساب حذف شد."_s,
                   .feedbackSerial = state().feedbackSerial + 1,
                   .clearProfile = true,
                   .clearDayLog = true,
                   .clearPrediction = true,
                   .clearStatistics = true,
                   .clearAnalytics = true,
                   .clearAnalyticsLogs = true,
                   .clearLifeAnalytics = true,
                   .clearBodyMoodForecast = true,
                   .clearUndo = true});
    } catch (...) {
        fail(u"حذف کامل داده‌های پریود ناموفق بود."_s);
    }
}

} // namespace vevuvi
