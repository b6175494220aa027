// The tracking machine's settings handlers: calendar, fields, notices, mode, pregnancy, analytics,
// prediction, notifications, privacy and contraception.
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

// Limited and provisional grants count as allowed, and so does a platform where no permission is
// required; any other status counts as refused.
bool notificationsAllowed(AppPermissionStatus status)
{
    return status == AppPermissionStatus::granted || status == AppPermissionStatus::limited
           || status == AppPermissionStatus::provisional || status == AppPermissionStatus::notRequired;
}

} // namespace

// Saves just the calendar choice. A request for the calendar already in use ends in the guard,
// with no save and no message, and the prediction in the state is left as it is.
QCoro::Task<> CycleTrackingBloc::calendarSystemChanged(CycleCalendarSystemChanged event)
{
    if (!state().settings || state().settings->calendarSystem() == event.calendarSystem || state().isBusy())
        co_return;
    // Built from the current settings before the saving step, but put into the state only after
    // the save has succeeded, so the screen does not switch calendars on a save that throws.
    const CycleSettings next = state().settings->copyWith({.calendarSystem = event.calendarSystem});
    emitPatch({.status = CycleTrackingStatus::saving, .clearMessage = true});
    const std::shared_ptr<CycleRepository> repository = _d.repository;
    try {
        co_await repository->saveSettings(next);
        if (isClosed())
            co_return;
        // The serial rises by one together with the message, so the same text shown twice in a row
        // still gives two different states, for example 4 and then 5.
        emitPatch({.status = CycleTrackingStatus::ready,
                   .settings = next,
                   .message = event.calendarSystem == CycleCalendarSystem::persian ? u"تقویم شمسی فعال شد."_s
                                                                                   : u"تقویم میلادی فعال شد."_s,
                   .feedbackSerial = state().feedbackSerial + 1,
                   .clearUndo = true});
    } catch (...) {
        fail(u"تغییر تقویم ذخیره نشد."_s);
    }
}

// The use case receives the current settings with the new fields and returns the settings to show,
// so this handler does not call the repository itself.
QCoro::Task<> CycleTrackingBloc::trackingFieldsChanged(CycleTrackingFieldsChanged event)
{
    if (!state().settings || state().isBusy())
        co_return;
    const CycleSettings settings = *state().settings;
    emitPatch({.status = CycleTrackingStatus::saving, .clearMessage = true});
    // The coroutine holds its own shared pointer, so the use case stays alive through the wait
    // whatever happens to the machine's dependencies.
    const std::shared_ptr<UpdateCycleTrackingFields> update = _d.updateTrackingFields;
    try {
        const CycleSettings next = co_await update->call(settings, event.fields);
        if (isClosed())
            co_return;
        emitPatch({.status = CycleTrackingStatus::ready,
                   .settings = next,
                   .message = u"ثبت‌های دلخواه ذخیره شد."_s,
                   .feedbackSerial = state().feedbackSerial + 1,
                   .clearUndo = true});
    } catch (...) {
        fail(u"ذخیره تنظیمات ثبت‌ها ناموفق بود."_s);
    }
}

// Saves the switch, then evaluates the notices when it is on. Settings and notices reach the state
// together in the ready step, so the switch is not shown as on before its notices are there.
QCoro::Task<> CycleTrackingBloc::healthNoticeSettingsChanged(CycleHealthNoticeSettingsChanged event)
{
    if (!state().settings || state().isBusy())
        co_return;
    const CycleSettings next = state().settings->copyWith({.healthNoticesEnabled = event.enabled});
    const QString userId = state().userId;
    // These are the cycles at the time of the request; the evaluation uses them even if state()
    // changes while the logs are being read.
    const QList<MenstrualCycle> cycles = state().cycles;
    emitPatch({.status = CycleTrackingStatus::saving, .clearMessage = true});
    const Dependencies d = _d;
    try {
        co_await d.repository->saveSettings(next);
        if (isClosed())
            co_return;
        // Stays empty when the notices are switched off, so the logs are not read and the ready
        // step replaces the former notices with an empty list.
        QList<CycleHealthNotice> notices;
        if (event.enabled) {
            const QList<CycleDayLog> logs = co_await d.repository->getDayLogs(userId);
            if (isClosed())
                co_return;
            notices = d.healthNotices->evaluate(cycles, logs);
        }
        emitPatch({.status = CycleTrackingStatus::ready,
                   .settings = next,
                   .healthNotices = notices,
                   .message = event.enabled ? u"یادآوری‌های ایمنی سلامت فعال شدند."_s
                                            : u"یادآوری‌های ایمنی سلامت خاموش شدند."_s,
                   .feedbackSerial = state().feedbackSerial + 1});
    } catch (...) {
        fail(u"تنظیم یادآوری‌های سلامت ذخیره نشد."_s);
    }
}

// Lets _modePolicy derive both the new profile and the new settings, then computes, saves and
// adjusts the notifications, in that order. Prediction and forecast are worked out before either
// save, so an exception from the log read or the prediction leaves profile and settings unsaved.
QCoro::Task<> CycleTrackingBloc::modeChanged(CycleModeChanged event)
{
    if (state().userId.isEmpty() || state().isBusy())
        co_return;
    const QString userId = state().userId;
    // Settings are not required here, unlike in most handlers of this group: a user who has none
    // starts from a CycleSettings built with just the id. Only the user id must be present.
    const CycleSettings settings = state().settings.value_or(CycleSettings(userId));
    const DateTime day = today();
    const Dependencies d = _d;
    // Taken before the saving step, so the guard holds until the step is emitted.
    std::optional<CycleProfile> profile = state().profile;
    emitPatch({.status = CycleTrackingStatus::saving, .clearMessage = true});
    try {
        // ensureProfile runs only when the state has no profile, and after the saving step, so the
        // busy guard covers its wait too.
        if (!profile) {
            profile = co_await d.ensureProfile->call(userId);
            if (isClosed())
                co_return;
        }
        const bool pregnancy = event.mode == CycleTrackingMode::pregnancy;
        const CycleProfile nextProfile = _modePolicy.profileForMode(*profile, event.mode, day);
        const CycleSettings nextSettings = _modePolicy.settingsForMode(settings, event.mode);
        const QList<CycleDayLog> logs = co_await d.repository->getDayLogs(userId);
        if (isClosed())
            co_return;
        const QList<MenstrualCycle> cycles = state().cycles;
        // Left empty in pregnancy mode, which makes clearPrediction true in the ready step and so
        // removes a prediction shown before the change.
        std::optional<CyclePrediction> prediction;
        if (!pregnancy)
            prediction = d.prediction->call(cycles, day, logs, nextProfile, nextSettings);
        // The prediction is made for today, but the forecast is made for the selected day when
        // there is one. The negated pregnancy flag tells forecastQuietly which mode applies.
        const std::optional<CycleBodyMoodForecast> forecast = co_await forecastQuietly(
            cycles, state().selectedDate.value_or(day), !pregnancy, prediction, nextSettings, userId);
        if (isClosed())
            co_return;
        co_await d.repository->saveProfile(nextProfile);
        if (isClosed())
            co_return;
        co_await d.repository->saveSettings(nextSettings);
        if (isClosed())
            co_return;
        // With no prediction to plan from, pregnancy mode cancels the user's notifications instead
        // of syncing them. Both saves have finished by now, so the notifications follow the mode
        // that was stored.
        if (pregnancy)
            co_await d.notifications->cancelAllForUser(userId);
        else
            co_await syncNotificationsQuietly(cycles, prediction, nextSettings, userId);
        if (isClosed())
            co_return;
        emitPatch({.status = CycleTrackingStatus::ready,
                   .profile = nextProfile,
                   .settings = nextSettings,
                   .prediction = prediction,
                   .bodyMoodForecast = forecast,
                   .message = u"حالت پیگیری پریود به‌روزرسانی شد."_s,
                   .feedbackSerial = state().feedbackSerial + 1,
                   .clearPrediction = !prediction.has_value(),
                   .clearBodyMoodForecast = !forecast.has_value()});
    } catch (...) {
        fail(u"تغییر حالت پریود ذخیره نشد."_s);
    }
}

// Writes the mode and the dates straight into the profile without _modePolicy, and leaves the
// settings unchanged. Nothing is predicted here; the ready step clears the prediction and the
// forecast.
QCoro::Task<> CycleTrackingBloc::pregnancyDatesChanged(CyclePregnancyDatesChanged event)
{
    if (state().userId.isEmpty() || state().isBusy())
        co_return;
    const QString userId = state().userId;
    const Dependencies d = _d;
    std::optional<CycleProfile> profile = state().profile;
    emitPatch({.status = CycleTrackingStatus::saving, .clearMessage = true});
    try {
        if (!profile) {
            profile = co_await d.ensureProfile->call(userId);
            if (isClosed())
                co_return;
        }
        // A missing due date must be sent as the clear flag, or an earlier estimate could stay
        // behind. With a start of 1 March and no due date, the profile ends up with the start
        // alone.
        const CycleProfile next =
            profile->copyWith(d.clock->now(), {.mode = CycleTrackingMode::pregnancy,
                                               .pregnancyStartedOn = calendarDay(event.pregnancyStartedOn),
                                               .estimatedDueDate = calendarDay(event.estimatedDueDate),
                                               .clearEstimatedDueDate = !event.estimatedDueDate.has_value()});
        co_await d.repository->saveProfile(next);
        if (isClosed())
            co_return;
        // Comes after the save, so the reminders remain in place when the profile could not be
        // stored.
        co_await d.notifications->cancelAllForUser(userId);
        if (isClosed())
            co_return;
        emitPatch({.status = CycleTrackingStatus::ready,
                   .profile = next,
                   .message = u"حالت بارداری فعال شد. پیش‌بینی پریود متوقف شد."_s,
                   .feedbackSerial = state().feedbackSerial + 1,
                   .clearPrediction = true,
                   .clearBodyMoodForecast = true});
    } catch (...) {
        fail(u"اطلاعات حالت بارداری ذخیره نشد."_s);
    }
}

// Uses its own analyticsLoading flag in place of the busy status, so analytics can load while a
// save runs. A second request during a load is dropped.
QCoro::Task<> CycleTrackingBloc::analyticsRequested()
{
    if (state().userId.isEmpty() || state().analyticsLoading)
        co_return;
    emitPatch({.analyticsLoading = true, .clearMessage = true});
    const Dependencies d = _d;
    try {
        const QList<CycleDayLog> logs = co_await d.repository->getDayLogs(state().userId);
        if (isClosed())
            co_return;
        // The logs are stored beside the result, so a reader of both sees the same data the
        // calculation used. The cycles are read after the wait and are therefore the current ones.
        emitPatch(
            {.analytics = (*d.analytics)(state().cycles, logs), .analyticsLogs = logs, .analyticsLoading = false});
    } catch (...) {
        // The loading flag has to be reset on failure as well, or the guard at the top would drop
        // later requests.
        emitPatch({.analyticsLoading = false,
                   .message = u"تحلیل پریود بارگذاری نشد."_s,
                   .feedbackSerial = state().feedbackSerial + 1});
    }
}

// Works like analyticsRequested but with a separate flag, so the two can load at the same time.
// Without the lifeAnalytics dependency the request ends before the flag is raised, which keeps the
// screen from waiting for a result.
QCoro::Task<> CycleTrackingBloc::lifeAnalyticsRequested()
{
    if (state().userId.isEmpty() || state().lifeAnalyticsLoading || !_d.lifeAnalytics)
        co_return;
    // The reference is the state's today and not the selected day, so browsing to another day does
    // not change the analysis.
    const DateTime reference = state().today.value_or(today());
    emitPatch({.lifeAnalyticsLoading = true, .clearMessage = true});
    const std::shared_ptr<CalculateCycleLifeAnalytics> life = _d.lifeAnalytics;
    try {
        const CycleLifeAnalyticsSnapshot snapshot = co_await life->call(state().cycles, reference, state().userId);
        if (isClosed())
            co_return;
        emitPatch({.lifeAnalytics = snapshot, .lifeAnalyticsLoading = false});
    } catch (...) {
        // The patch leaves lifeAnalytics out, so a snapshot loaded earlier is not replaced by the
        // failure.
        emitPatch({.lifeAnalyticsLoading = false,
                   .message = u"ارتباط پریود با داده‌های تارنل بارگذاری نشد."_s,
                   .feedbackSerial = state().feedbackSerial + 1});
    }
}

// Saves to two places: the display switches go into the settings and the typical cycle length into
// the profile. Prediction and forecast are computed from both new objects before either is saved.
QCoro::Task<> CycleTrackingBloc::predictionSettingsChanged(CyclePredictionSettingsChanged event)
{
    if (!state().settings || state().isBusy())
        co_return;
    const QString userId = state().userId;
    const CycleSettings settings = *state().settings;
    const DateTime day = state().today.value_or(today());
    const Dependencies d = _d;
    std::optional<CycleProfile> profile = state().profile;
    emitPatch({.status = CycleTrackingStatus::saving, .clearMessage = true});
    try {
        if (!profile) {
            profile = co_await d.ensureProfile->call(userId);
            if (isClosed())
                co_return;
        }
        // While contraception suppresses the likelihood estimate, the stored window choice is kept
        // whatever the event says, so it is still there when the suppression ends. With the stored
        // window on and the event's off, the result is on if suppressed and off if not. Without
        // suppression, predictions off and window on also gives off.
        const bool suppressed = settings.suppressesPregnancyLikelihoodOn(day);
        const bool fertileWindow = suppressed ? settings.showEstimatedFertileWindow()
                                              : event.showPredictions && event.showEstimatedFertileWindow;
        // This request can keep the fertile reminder or turn it off, but not turn it on: the
        // stored reminder must already be on. Switching predictions off and on again therefore
        // leaves it off until notificationSettingsChanged enables it.
        const bool fertileReminder = !suppressed && event.showPredictions && event.showEstimatedFertileWindow
                                     && settings.fertileWindowReminderEnabled();
        const CycleSettings nextSettings = settings.copyWith({.showPredictions = event.showPredictions,
                                                              .showEstimatedFertileWindow = fertileWindow,
                                                              .fertileWindowReminderEnabled = fertileReminder});
        // An empty length needs the clear flag to take effect: 30 stores 30, and a later empty
        // value removes it.
        const CycleProfile nextProfile =
            profile->copyWith(d.clock->now(), {.typicalCycleLengthDays = event.typicalCycleLengthDays,
                                               .clearTypicalCycleLength = !event.typicalCycleLengthDays.has_value()});
        const QList<CycleDayLog> logs = co_await d.repository->getDayLogs(userId);
        if (isClosed())
            co_return;
        const QList<MenstrualCycle> cycles = state().cycles;
        // The new profile has the mode of the former one, since only the cycle length is changed
        // above, so this request cannot start or end a pregnancy.
        const bool pregnancy = cycle_tracking_helpers::inPregnancy(nextProfile);
        std::optional<CyclePrediction> prediction;
        if (!pregnancy)
            prediction = d.prediction->call(cycles, day, logs, nextProfile, nextSettings);
        const std::optional<CycleBodyMoodForecast> forecast = co_await forecastQuietly(
            cycles, state().selectedDate.value_or(day), !pregnancy, prediction, nextSettings, userId);
        if (isClosed())
            co_return;
        co_await d.repository->saveProfile(nextProfile);
        if (isClosed())
            co_return;
        co_await d.repository->saveSettings(nextSettings);
        if (isClosed())
            co_return;
        // In pregnancy mode the notifications are left alone, because modeChanged and
        // pregnancyDatesChanged cancel them when the mode is entered.
        if (!pregnancy)
            co_await syncNotificationsQuietly(cycles, prediction, nextSettings, userId);
        if (isClosed())
            co_return;
        emitPatch({.status = CycleTrackingStatus::ready,
                   .profile = nextProfile,
                   .settings = nextSettings,
                   .prediction = prediction,
                   .bodyMoodForecast = forecast,
                   .message = event.showPredictions ? u"تنظیمات پیش‌بینی ذخیره شد."_s
                                                    : u"پیش‌بینی‌ها خاموش شدند."_s,
                   .feedbackSerial = state().feedbackSerial + 1,
                   .clearPrediction = !prediction.has_value(),
                   .clearBodyMoodForecast = !forecast.has_value(),
                   .clearUndo = true});
    } catch (...) {
        fail(u"تنظیمات پیش‌بینی ذخیره نشد."_s);
    }
}

// Settles the permission before anything is saved, so a refusal leaves the stored reminders as
// they were. The prediction is not computed again; the sync uses the one already in the state.
QCoro::Task<> CycleTrackingBloc::notificationSettingsChanged(CycleNotificationSettingsChanged event)
{
    if (!state().settings || state().isBusy())
        co_return;
    const QString userId = state().userId;
    const CycleSettings settings = *state().settings;
    const DateTime day = state().today.value_or(today());
    const Dependencies d = _d;
    emitPatch({.status = CycleTrackingStatus::saving, .clearMessage = true});
    try {
        // A request that turns all four reminders off skips the permission step, so switching off
        // works without permission. Hiding sensitive content or changing a time does not count as
        // turning something on.
        const bool anyOn = event.periodReminderEnabled || event.dailyLogReminderEnabled
                           || event.periodEndCheckReminderEnabled || event.fertileWindowReminderEnabled;
        if (anyOn) {
            bool allowed = false;
            // A missing permission dependency counts as a refusal. request() runs only when
            // check() does not allow notifications, so a user who has already agreed is not asked
            // again.
            if (d.notificationPermission) {
                allowed = notificationsAllowed((co_await d.notificationPermission->check()).status);
                if (isClosed())
                    co_return;
                if (!allowed) {
                    allowed = notificationsAllowed((co_await d.notificationPermission->request()).status);
                    if (isClosed())
                        co_return;
                }
            }
            // The status must go back to ready before this early return, or the saving step would
            // never end and the busy guard would drop later requests. The patch carries no
            // settings, so the state keeps the former ones.
            if (!allowed) {
                emitPatch(
                    {.status = CycleTrackingStatus::ready,
                     .message =
                         u"برای فعال‌کردن یادآوری‌های پریود، اجازه اعلان لازم است."_s,
                     .feedbackSerial = state().feedbackSerial + 1});
                co_return;
            }
        }
        // The fertile reminder is stored as off, even if the event asks for it, when the window is
        // hidden or the estimate is suppressed today. The other reminder values are stored as
        // sent.
        const bool fertileReminder = event.fertileWindowReminderEnabled && settings.showEstimatedFertileWindow()
                                     && !settings.suppressesPregnancyLikelihoodOn(day);
        const CycleSettings next =
            settings.copyWith({.hideSensitiveNotificationContent = event.hideSensitiveNotificationContent,
                               .periodReminderEnabled = event.periodReminderEnabled,
                               .periodReminderDaysBefore = event.periodReminderDaysBefore,
                               .dailyLogReminderEnabled = event.dailyLogReminderEnabled,
                               .dailyLogReminderHour = event.dailyLogReminderHour,
                               .dailyLogReminderMinute = event.dailyLogReminderMinute,
                               .periodEndCheckReminderEnabled = event.periodEndCheckReminderEnabled,
                               .fertileWindowReminderEnabled = fertileReminder});
        co_await d.repository->saveSettings(next);
        if (isClosed())
            co_return;
        // The reminders are stored in pregnancy mode too, but not scheduled; the sync is left out
        // until the mode has changed.
        if (!cycle_tracking_helpers::inPregnancy(state().profile))
            co_await syncNotificationsQuietly(state().cycles, state().prediction, next, userId);
        if (isClosed())
            co_return;
        emitPatch({.status = CycleTrackingStatus::ready,
                   .settings = next,
                   .message = anyOn ? u"یادآوری‌های پریود ذخیره شدند."_s
                                    : u"یادآوری‌های پریود خاموش شدند."_s,
                   .feedbackSerial = state().feedbackSerial + 1});
    } catch (...) {
        fail(u"تنظیم یادآوری‌های پریود ناموفق بود."_s);
    }
}

// Saves both privacy choices together. When the lock cannot be turned on, the app switcher choice
// in the same request is not saved either.
QCoro::Task<> CycleTrackingBloc::privacySettingsChanged(CyclePrivacySettingsChanged event)
{
    if (!state().settings || state().isBusy())
        co_return;
    const CycleSettings settings = *state().settings;
    const Dependencies d = _d;
    emitPatch({.status = CycleTrackingStatus::saving, .clearMessage = true});
    try {
        // Only the step from off to on is tested. Keeping the lock on or turning it off skips the
        // query, so the lock can still be switched off on a device that has lost the ability to
        // authenticate.
        if (event.biometricLockEnabled && !settings.biometricLockEnabled()) {
            // The system password prompt stands in where no biometric is enrolled.
            bool possible = false;
            // Without the lock service the value stays false, so the request is refused and the
            // lock is not stored as on.
            if (d.biometricLock) {
                possible = (co_await d.biometricLock->getCapability()).canAuthenticate();
                if (isClosed())
                    co_return;
            }
            if (!possible) {
                emitPatch({.status = CycleTrackingStatus::ready,
                           .message = u"قفل بیومتریک روی این دستگاه در دسترس نیست."_s,
                           .feedbackSerial = state().feedbackSerial + 1});
                co_return;
            }
        }
        const CycleSettings next = settings.copyWith(
            {.biometricLockEnabled = event.biometricLockEnabled, .obscureInAppSwitcher = event.obscureInAppSwitcher});
        co_await d.repository->saveSettings(next);
        if (isClosed())
            co_return;
        emitPatch({.status = CycleTrackingStatus::ready,
                   .settings = next,
                   .message = u"تنظیمات حریم خصوصی ذخیره شد."_s,
                   .feedbackSerial = state().feedbackSerial + 1});
    } catch (...) {
        fail(u"ذخیره تنظیمات حریم خصوصی ناموفق بود."_s);
    }
}

// Computes prediction and forecast for settings that are saved but not yet in the state, which is
// why they come as a parameter. It saves and emits nothing; the caller puts the result into its
// ready step. An exception from the log read or the prediction passes on to the caller's catch.
QCoro::Task<CycleTrackingBloc::Recomputed> CycleTrackingBloc::recompute(CycleSettings settings)
{
    const Dependencies d = _d;
    const QString userId = state().userId;
    const DateTime day = state().today.value_or(today());
    const QList<CycleDayLog> logs = co_await d.repository->getDayLogs(userId);
    Recomputed result;
    // A close during the read gives an empty result, so callers must test isClosed() again before
    // they use it.
    if (isClosed())
        co_return result;
    // Cycles and profile are read after the wait, so the calculation uses the current ones and not
    // those from the start of the call.
    const QList<MenstrualCycle> cycles = state().cycles;
    const std::optional<CycleProfile> profile = state().profile;
    result.prediction = d.prediction->call(cycles, day, logs, profile, settings);
    // Prediction and forecast can be for different days: with today the 15th and the 20th
    // selected, the prediction is made for the 15th and the forecast for the 20th.
    const DateTime workingDay = state().selectedDate.value_or(day);
    result.forecast = co_await forecastQuietly(cycles, workingDay, !cycle_tracking_helpers::inPregnancy(profile),
                                               result.prediction, settings, userId);
    co_return result;
}

// Checks first and prompts only when the check does not allow notifications. The prompt can stay
// open for a while and this method does not look at isClosed(), so the caller must do so
// afterwards. Without the permission dependency the answer is no.
QCoro::Task<bool> CycleTrackingBloc::notificationsPermitted()
{
    if (!_d.notificationPermission)
        co_return false;
    const std::shared_ptr<NotificationPermission> permission = _d.notificationPermission;
    const PermissionResult checked = co_await permission->check();
    if (notificationsAllowed(checked.status))
        co_return true;
    const PermissionResult asked = co_await permission->request();
    co_return notificationsAllowed(asked.status);
}

// Stops the old pill medication if the new method is not a pill, settles the reminder, saves,
// recomputes and syncs the notifications. For a pill method only the choice is stored here; the
// plan and its medication come with pillPlanSaved.
QCoro::Task<> CycleTrackingBloc::contraceptionSettingsChanged(CycleContraceptionSettingsChanged event)
{
    if (!state().settings || state().isBusy())
        co_return;
    const CycleSettings settings = *state().settings;
    const QString userId = state().userId;
    const Dependencies d = _d;
    const QString failedText = u"تنظیمات روش پیشگیری ذخیره نشد."_s;
    emitPatch({.status = CycleTrackingStatus::saving, .clearMessage = true});
    const bool pill = isPillMethod(event.method);
    const bool none = event.method == CycleContraceptionMethod::none;
    try {
        const QString medicationId = cycle_tracking_helpers::medicationIdOf(settings.pillPlan());
        // Runs only when a stored plan with an id is left for a method that is not a pill;
        // changing from one pill method to another does not stop the medication. It comes before
        // the save, so an exception here keeps the former method stored.
        if (settings.pillPlan() && !pill && !medicationId.isEmpty() && d.medications) {
            co_await d.medications->stopContraceptivePill(medicationId);
            if (isClosed())
                co_return;
        }
        // This reminder serves methods other than pills and none, since a pill plan has its own
        // reminder mode. A refused permission turns it off but lets the method be saved, whereas
        // notificationSettingsChanged gives up the whole request.
        bool reminder = event.reminderEnabled && !pill && !none;
        if (reminder) {
            reminder = co_await notificationsPermitted();
            if (isClosed())
                co_return;
        }
        // Hour and minute are passed on even when the reminder ends up off, so the chosen time is
        // not lost with a refused permission.
        CycleSettings::Changes changes{.contraceptionMethod = event.method,
                                       .contraceptionReminderEnabled = reminder,
                                       .contraceptionReminderHour = event.reminderHour,
                                       .contraceptionReminderMinute = event.reminderMinute};
        if (!pill)
            changes.pillPlan = std::nullopt;
        changes.contraceptionStartedOn = none ? std::nullopt : calendarDay(event.startedOn);
        // A next action day is passed on only for methods that are neither a pill nor none,
        // whatever the event carries. The start day above is passed on for pills as well.
        changes.nextContraceptionActionDate = none || pill ? std::nullopt : calendarDay(event.nextActionDate);
        const CycleSettings next = settings.copyWith(changes);
        co_await d.repository->saveSettings(next);
        if (isClosed())
            co_return;
        const Recomputed r = co_await recompute(next);
        if (isClosed())
            co_return;
        co_await syncNotificationsQuietly(state().cycles, r.prediction, next, userId);
        if (isClosed())
            co_return;
        QString message = u"تنظیمات روش پیشگیری ذخیره شد."_s;
        // The pill case is tested first, so its hint to complete the plan wins over the
        // suppression message when both would apply. The suppression is judged on the new
        // settings, for today.
        if (pill)
            message = u"روش قرصی انتخاب شد؛ برنامه مصرف و یادآوری را از تنظیم برنامه قرص کامل کن."_s;
        else if (next.suppressesPregnancyLikelihoodOn(state().today.value_or(today())))
            message =
                u"تنظیمات روش پیشگیری ذخیره شد؛ تخمین احتمال بارداری فعلاً نمایش داده نمی‌شود."_s;
        // The dose snapshot is cleared only when the new method is not a pill; with a pill method
        // the one in the state stays.
        emitPatch({.status = CycleTrackingStatus::ready,
                   .settings = next,
                   .prediction = r.prediction,
                   .bodyMoodForecast = r.forecast,
                   .message = message,
                   .feedbackSerial = state().feedbackSerial + 1,
                   .clearBodyMoodForecast = !r.forecast.has_value(),
                   .clearPillDoseSnapshot = !pill});
    } catch (...) {
        fail(failedText);
    }
}

} // namespace vevuvi
