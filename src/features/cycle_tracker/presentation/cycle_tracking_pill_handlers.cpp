// The tracking machine's pill handlers: the plan, stopping, the end of a program and the doses.
#include "features/cycle_tracker/presentation/cycle_tracking_bloc.h"

#include "core/extensions/string_x.h"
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

// Syncs the plan with the medications first, because the sync returns the medicationId that must
// be in the plan when the settings are saved. An exception from the sync therefore leaves the
// settings unsaved.
QCoro::Task<> CycleTrackingBloc::pillPlanSaved(CyclePillPlanSaved event)
{
    // The sync is what supplies the plan's medicationId, so without the medication port the
    // request is dropped, with no message.
    if (!state().settings || state().isBusy() || !_d.medications)
        co_return;
    // Taken by value: state() can change while the coroutine is suspended, and the new settings
    // must be built from the ones the guard checked.
    const CycleSettings settings = *state().settings;
    const QString userId = state().userId;
    const Dependencies d = _d;
    // Emitted before the first co_await, so a second request that arrives during the waits meets
    // the isBusy guard.
    emitPatch({.status = CycleTrackingStatus::saving, .clearMessage = true});
    try {
        CycleContraceptivePillPlan plan = event.plan;
        // A refused permission does not stop the save; the plan goes on with its reminder turned
        // off.
        if (plan.reminderMode() == CyclePillReminderMode::notification) {
            const bool allowed = co_await notificationsPermitted();
            // The machine can be closed during a wait, so this check follows each one before the
            // handler saves or emits anything further.
            if (isClosed())
                co_return;
            if (!allowed)
                plan = plan.copyWith({.reminderMode = CyclePillReminderMode::off});
        }
        const CyclePillMedicationSyncResult synced = co_await d.medications->syncContraceptivePill(plan);
        if (isClosed())
            co_return;
        // Covers the case where permission was given but the reminders could not be set up on this
        // device: the plan is then stored with its reminder off, so the saved mode agrees with
        // what the sync reported.
        if (!synced.remindersSynced)
            plan = plan.copyWith({.reminderMode = CyclePillReminderMode::off});
        plan = plan.copyWith({.medicationId = synced.medicationId});
        // The plan has its own reminder mode, so the general contraception reminder is switched
        // off here. Method and start day are taken from the plan, which keeps the settings and the
        // plan in agreement.
        const CycleSettings next = settings.copyWith({.contraceptionMethod = plan.method(),
                                                      .pillPlan = plan,
                                                      .contraceptionStartedOn = plan.startedOn(),
                                                      .contraceptionReminderEnabled = false});
        co_await d.repository->saveSettings(next);
        if (isClosed())
            co_return;
        // Works from next, since state() holds the former settings until the ready step below.
        const Recomputed r = co_await recompute(next);
        if (isClosed())
            co_return;
        // The selected day wins, then the state's today, then today(): with the 12th selected on
        // the 15th, the dose is read for the 12th.
        const DateTime workingDay = state().selectedDate.value_or(state().today.value_or(today()));
        const std::optional<CyclePillDoseSnapshot> dose = co_await pillDoseQuietly(next, workingDay);
        if (isClosed())
            co_return;
        const QList<CycleMedicationOption> options = co_await medicationOptionsQuietly();
        if (isClosed())
            co_return;
        co_await syncNotificationsQuietly(state().cycles, r.prediction, next, userId);
        if (isClosed())
            co_return;
        // An empty forecast or dose travels with its clear flag, so a result that no longer exists
        // does not leave the former one in the state.
        emitPatch({.status = CycleTrackingStatus::ready,
                   .settings = next,
                   .prediction = r.prediction,
                   .bodyMoodForecast = r.forecast,
                   .medicationOptions = options,
                   .pillDoseSnapshot = dose,
                   .message = synced.remindersSynced
                                  ? u"برنامه قرص ذخیره شد و با داروها همگام شد."_s
                                  : u"برنامه قرص ذخیره شد، اما یادآوری روی این دستگاه آماده نشد و خاموش ماند."_s,
                   .feedbackSerial = state().feedbackSerial + 1,
                   .clearBodyMoodForecast = !r.forecast.has_value(),
                   .clearPillDoseSnapshot = !dose.has_value(),
                   .clearUndo = true});
    } catch (...) {
        fail(u"ذخیره برنامه قرص انجام نشد."_s);
    }
}

// Keeps the plan in the settings, adds a stop day and turns its reminder off. The medication is
// stopped before the settings are saved, so an exception from the port leaves the stored plan as
// it was.
QCoro::Task<> CycleTrackingBloc::pillStopped(CyclePillStopped event)
{
    if (!state().settings || !state().settings->pillPlan() || state().isBusy())
        co_return;
    const CycleSettings settings = *state().settings;
    const Dependencies d = _d;
    emitPatch({.status = CycleTrackingStatus::saving, .clearMessage = true});
    try {
        // Built first: a stop before the start is refused before the medication is archived.
        const CycleContraceptivePillPlan plan = settings.pillPlan()->copyWith(
            {.stoppedOn = calendarDay(event.date), .reminderMode = CyclePillReminderMode::off});
        // The id comes from the stored plan and is trimmed, so an id made of blanks counts as
        // none.
        const QString medicationId = cycle_tracking_helpers::medicationIdOf(settings.pillPlan());
        // A plan without an id, or a machine without the port, skips this step and is still
        // stopped in the settings.
        if (!medicationId.isEmpty() && d.medications) {
            co_await d.medications->stopContraceptivePill(medicationId);
            if (isClosed())
                co_return;
        }
        const CycleSettings next = settings.copyWith({.pillPlan = plan, .contraceptionReminderEnabled = false});
        co_await d.repository->saveSettings(next);
        if (isClosed())
            co_return;
        const Recomputed r = co_await recompute(next);
        if (isClosed())
            co_return;
        // The dose snapshot is cleared without a new read, unlike in pillPlanSaved, which fetches
        // the dose again.
        emitPatch(
            {.status = CycleTrackingStatus::ready,
             .settings = next,
             .prediction = r.prediction,
             .bodyMoodForecast = r.forecast,
             .message =
                 u"توقف مصرف ثبت شد؛ یادآوری‌های آینده لغو شدند و تاریخچه حفظ شد."_s,
             .feedbackSerial = state().feedbackSerial + 1,
             .clearBodyMoodForecast = !r.forecast.has_value(),
             .clearPillDoseSnapshot = true,
             .clearUndo = true});
    } catch (...) {
        fail(u"توقف مصرف قرص ثبت نشد."_s);
    }
}

// Ends the plan by syncing it with endsOn set, where pillStopped calls the port's separate stop.
// remindersSynced is not consulted, because the plan is already sent with its reminder off.
QCoro::Task<> CycleTrackingBloc::pillProgramEnded(CyclePillProgramEnded event)
{
    if (!state().settings || !state().settings->pillPlan() || state().isBusy() || !_d.medications)
        co_return;
    const CycleSettings settings = *state().settings;
    const Dependencies d = _d;
    emitPatch({.status = CycleTrackingStatus::saving, .clearMessage = true});
    try {
        const DateTime endDay = calendarDay(event.date);
        // The exception is caught below, so a refused day ends in the failure text with nothing
        // synced or saved. The comparison is strict: an end equal to the start passes.
        if (endDay.isBefore(settings.pillPlan()->startedOn()))
            throw std::invalid_argument("Pill program cannot end before it starts.");
        CycleContraceptivePillPlan plan =
            settings.pillPlan()->copyWith({.endsOn = endDay, .reminderMode = CyclePillReminderMode::off});
        const CyclePillMedicationSyncResult synced = co_await d.medications->syncContraceptivePill(plan);
        if (isClosed())
            co_return;
        plan = plan.copyWith({.medicationId = synced.medicationId});
        const CycleSettings next = settings.copyWith({.pillPlan = plan, .contraceptionReminderEnabled = false});
        co_await d.repository->saveSettings(next);
        if (isClosed())
            co_return;
        const Recomputed r = co_await recompute(next);
        if (isClosed())
            co_return;
        emitPatch(
            {.status = CycleTrackingStatus::ready,
             .settings = next,
             .prediction = r.prediction,
             .bodyMoodForecast = r.forecast,
             .message =
                 u"پایان این برنامه ثبت شد؛ تاریخچه حفظ می‌شود و یادآوری جدیدی بعد از پایان برنامه ساخته نمی‌شود."_s,
             .feedbackSerial = state().feedbackSerial + 1,
             .clearBodyMoodForecast = !r.forecast.has_value(),
             .clearPillDoseSnapshot = true,
             .clearUndo = true});
    } catch (...) {
        fail(u"پایان برنامه قرص ثبت نشد."_s);
    }
}

// Records the dose for the selected day and then reads it back, so the snapshot shows what the
// port reports and not just the event's value. The settings stay unchanged, so no recompute
// follows.
QCoro::Task<> CycleTrackingBloc::pillDoseStatusChanged(CyclePillDoseStatusChanged event)
{
    const DateTime now = state().today.value_or(today());
    const DateTime day = state().selectedDate.value_or(now);
    const std::optional<CycleSettings> settings = state().settings;
    const QString medicationId = settings ? cycle_tracking_helpers::medicationIdOf(settings->pillPlan()) : QString();
    // A day after today is dropped without a message: with today the 15th, a dose on the 14th can
    // be recorded and one on the 16th cannot.
    if (day.isAfter(now) || medicationId.isEmpty() || state().isBusy() || !_d.medications)
        co_return;
    const std::shared_ptr<CycleMedicationSyncPort> medications = _d.medications;
    emitPatch({.status = CycleTrackingStatus::saving, .clearMessage = true});
    try {
        co_await medications->setContraceptivePillDoseStatus(day, medicationId, event.status);
        if (isClosed())
            co_return;
        const std::optional<CyclePillDoseSnapshot> dose = co_await pillDoseQuietly(settings, day);
        if (isClosed())
            co_return;
        // A status other than taken gets the not-taken message, which fits as long as the screens
        // send only taken or skipped.
        emitPatch({.status = CycleTrackingStatus::ready,
                   .pillDoseSnapshot = dose,
                   .message = event.status == CyclePillDoseStatus::taken
                                  ? u"مصرف قرص ثبت شد."_s
                                  : u"مصرف‌نشدن این نوبت ثبت شد."_s,
                   .feedbackSerial = state().feedbackSerial + 1,
                   .clearPillDoseSnapshot = !dose.has_value()});
    } catch (...) {
        fail(u"ثبت وضعیت قرص انجام نشد."_s);
    }
}

// Has no busy guard, unlike the other pill handlers, so it can run while a save is under way; it
// changes only the message and its serial.
QCoro::Task<> CycleTrackingBloc::pillDoseSnoozed(CyclePillDoseSnoozed event)
{
    const std::optional<CycleSettings> settings = state().settings;
    const QString medicationId = settings ? cycle_tracking_helpers::medicationIdOf(settings->pillPlan()) : QString();
    if (medicationId.isEmpty() || !_d.medications)
        co_return;
    const DateTime day = state().selectedDate.value_or(state().today.value_or(today()));
    const std::shared_ptr<CycleMedicationSyncPort> medications = _d.medications;
    try {
        // A false result gets its own message, whereas an exception ends in the empty catch and
        // shows nothing.
        const bool snoozed = co_await medications->snoozeContraceptivePillDose(day, medicationId, event.minutes);
        if (isClosed())
            co_return;
        // The status stays: a snooze during a save must not end its busy step.
        emitPatch({.message = snoozed ? StringX::persianNumber(event.minutes)
                                            + u" دقیقه بعد دوباره یادآوری می‌کنم."_s
                                      : u"یادآوری دوباره روی این دستگاه آماده نشد."_s,
                   .feedbackSerial = state().feedbackSerial + 1});
    } catch (...) {
        // Leaves the state as it was.
    }
}

} // namespace vevuvi
