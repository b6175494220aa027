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

#include <exception>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

const QString loadFailedText = u"اطلاعات پریود بارگذاری نشد."_s;
const QString saveFailedText = u"ذخیره اطلاعات پریود ناموفق بود."_s;
constexpr int visibleSpanDays = 3;

bool notificationsAllowed(AppPermissionStatus status)
{
    return status == AppPermissionStatus::granted || status == AppPermissionStatus::limited
           || status == AppPermissionStatus::provisional || status == AppPermissionStatus::notRequired;
}

QString medicationIdOf(const std::optional<CycleContraceptivePillPlan> &plan)
{
    return plan ? plan->medicationId().value_or(QString()).trimmed() : QString();
}

bool inPregnancy(const std::optional<CycleProfile> &profile)
{
    return profile && profile->mode() == CycleTrackingMode::pregnancy;
}

std::optional<MenstrualCycle> ongoingOf(const QList<MenstrualCycle> &cycles)
{
    return CycleTrackingState{.cycles = cycles}.ongoingPeriod();
}

} // namespace

CycleTrackingBloc::CycleTrackingBloc(Dependencies dependencies)
    : Bloc(CycleTrackingState{}, BlocMode::concurrent), _d(std::move(dependencies))
{
}

DateTime CycleTrackingBloc::today() const
{
    return calendarDay(_d.clock->now());
}

QCoro::Task<> CycleTrackingBloc::onEvent(CycleTrackingEvent event)
{
    // Every failure ends as a state; none reaches the report function.
    try {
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
        fail(saveFailedText);
    }
}

void CycleTrackingBloc::fail(const QString &message)
{
    emitPatch(
        {.status = CycleTrackingStatus::failure, .message = message, .feedbackSerial = state().feedbackSerial + 1});
}

QCoro::Task<QList<CycleDayLog>> CycleTrackingBloc::visibleLogs(QString userId, DateTime date)
{
    const std::shared_ptr<CycleRepository> repository = _d.repository;
    co_return co_await repository->getDayLogs(userId, addCalendarDays(date, -visibleSpanDays),
                                              addCalendarDays(date, visibleSpanDays));
}

QCoro::Task<std::optional<CycleBodyMoodForecast>>
CycleTrackingBloc::forecastQuietly(QList<MenstrualCycle> cycles, DateTime day, bool allowed,
                                   std::optional<CyclePrediction> prediction, std::optional<CycleSettings> settings,
                                   QString userId)
{
    if (!allowed || !settings || !settings->showPredictions() || !_d.bodyMoodForecast)
        co_return std::nullopt;
    const std::shared_ptr<CalculateCycleBodyMoodForecast> forecast = _d.bodyMoodForecast;
    try {
        co_return co_await forecast->call(std::move(cycles), day, std::move(prediction), *settings, userId);
    } catch (...) {
        co_return std::nullopt;
    }
}

QCoro::Task<QList<CycleMedicationOption>> CycleTrackingBloc::medicationOptionsQuietly()
{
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
    if (!settings || !settings->pillPlan() || !_d.medications)
        co_return std::nullopt;
    const CycleContraceptivePillPlan &plan = *settings->pillPlan();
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
        co_await notifications->sync(ongoingOf(cycles), std::move(prediction), std::move(settings), _d.clock->now(),
                                     userId);
    } catch (...) {
    }
}

QCoro::Task<> CycleTrackingBloc::started(CycleTrackingStarted event)
{
    const DateTime now = today();
    const DateTime selected = event.selectedDate ? calendarDay(*event.selectedDate) : now;
    const QString userId = event.userId;
    emitPatch({.status = CycleTrackingStatus::loading,
               .userId = userId,
               .selectedDate = selected,
               .today = now,
               .clearUndo = true,
               .clearMessage = true});
    const Dependencies d = _d;
    try {
        const CycleProfile profile = co_await d.ensureProfile->call(userId);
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
        const QList<CycleDayLog> allLogs = co_await d.repository->getDayLogs(userId);
        if (isClosed())
            co_return;
        const bool pregnancy = inPregnancy(profile);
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
        if (pregnancy) {
            co_await d.notifications->cancelAllForUser(userId);
        } else {
            co_await syncNotificationsQuietly(cycles, prediction, settings, userId);
        }
        if (isClosed())
            co_return;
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
    const CycleSettings settings = state().settings.value_or(CycleSettings(userId));
    const std::optional<CycleProfile> profile = state().profile;
    const QList<CycleDayLog> allLogs = co_await d.repository->getDayLogs(userId);
    if (isClosed())
        co_return;
    const bool pregnancy = inPregnancy(profile);
    // No period is predicted in pregnancy.
    std::optional<CyclePrediction> prediction;
    if (!pregnancy)
        prediction = d.prediction->call(cycles, now, allLogs, profile, settings);
    const CycleStatistics statistics = (*d.statistics)(cycles);
    const std::optional<CycleBodyMoodForecast> forecast =
        co_await forecastQuietly(cycles, date, !pregnancy, prediction, settings, userId);
    if (isClosed())
        co_return;

    QList<CycleDayLog> calendarLogs = state().calendarLogs;
    if (state().calendarRangeStart && state().calendarRangeEnd) {
        calendarLogs =
            co_await d.repository->getDayLogs(userId, *state().calendarRangeStart, *state().calendarRangeEnd);
        if (isClosed())
            co_return;
    }
    std::optional<CycleAnalyticsSnapshot> analytics = state().analytics;
    QList<CycleDayLog> analyticsLogs = state().analyticsLogs;
    if (analytics || !analyticsLogs.isEmpty()) {
        analyticsLogs = allLogs;
        analytics = (*d.analytics)(cycles, allLogs);
    }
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
    if (pregnancy) {
        co_await d.notifications->cancelAllForUser(userId);
    } else {
        co_await syncNotificationsQuietly(cycles, prediction, settings, userId);
    }
    if (isClosed())
        co_return;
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

QCoro::Task<> CycleTrackingBloc::mutate(QString message, Action action, DateTime date)
{
    if (state().userId.isEmpty() || state().isBusy())
        co_return;
    emitPatch({.status = CycleTrackingStatus::saving, .clearMessage = true});
    try {
        const CycleMutationResult result = co_await action(state().userId);
        if (isClosed())
            co_return;
        co_await reload(date, message, result.undoSnapshot);
    } catch (const CycleLoggingException &error) {
        fail(error.message());
    } catch (...) {
        fail(saveFailedText);
    }
}

QCoro::Task<> CycleTrackingBloc::periodRequested(std::optional<DateTime> requested, bool start)
{
    const DateTime date = calendarDay(requested ? *requested : state().selectedDate.value_or(_d.clock->now()));
    const std::optional<CycleSettings> &settings = state().settings;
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
    const QString message =
        event.endDate
            ? u"پریود قبلی ثبت شد و پیش‌بینی به‌روزرسانی شد."_s
            : u"شروع پریود قبلی ثبت شد و پیش‌بینی به‌روزرسانی شد."_s;
    const std::shared_ptr<CycleLoggingService> logging = _d.logging;
    Action action = [logging, event](QString userId) {
        return logging->savePastPeriod(userId, event.startDate, event.endDate);
    };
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
    const DateTime date = calendarDay(event.startDate);
    co_await mutate(message, std::move(action), date);
}

QCoro::Task<> CycleTrackingBloc::daySubmitted(CycleDayTrackingSubmitted event)
{
    if (state().userId.isEmpty() || state().isBusy())
        co_return;
    const DateTime date = state().selectedDate.value_or(today());
    bool catalogueFailed = false;
    const QStringList names = event.input.observations().medications;
    if (!names.isEmpty() && _d.medications) {
        const std::shared_ptr<CycleMedicationSyncPort> medications = _d.medications;
        try {
            co_await medications->ensureCatalogEntries(names, date);
        } catch (...) {
            catalogueFailed = true;
        }
        if (isClosed())
            co_return;
    }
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
    const CycleUndoSnapshot snapshot = *state().undoSnapshot;
    emitPatch({.status = CycleTrackingStatus::saving, .clearMessage = true});
    const std::shared_ptr<CycleLoggingService> logging = _d.logging;
    try {
        co_await logging->undo(snapshot);
        if (isClosed())
            co_return;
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
        const std::optional<CyclePillDoseSnapshot> dose = co_await pillDoseQuietly(state().settings, date);
        if (isClosed())
            co_return;
        const std::optional<CycleBodyMoodForecast> forecast = co_await forecastQuietly(
            state().cycles, date, !inPregnancy(state().profile), state().prediction, state().settings, userId);
        if (isClosed())
            co_return;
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
    if (end.isBefore(start))
        co_return;
    const std::shared_ptr<CycleRepository> repository = _d.repository;
    try {
        const QList<CycleDayLog> logs = co_await repository->getDayLogs(state().userId, start, end);
        if (isClosed())
            co_return;
        emitPatch({.calendarLogs = logs, .calendarRangeStart = start, .calendarRangeEnd = end});
    } catch (...) {
        fail(u"اطلاعات این ماه بارگذاری نشد."_s);
    }
}

QCoro::Task<> CycleTrackingBloc::calendarSystemChanged(CycleCalendarSystemChanged event)
{
    if (!state().settings || state().settings->calendarSystem() == event.calendarSystem || state().isBusy())
        co_return;
    const CycleSettings next = state().settings->copyWith({.calendarSystem = event.calendarSystem});
    emitPatch({.status = CycleTrackingStatus::saving, .clearMessage = true});
    const std::shared_ptr<CycleRepository> repository = _d.repository;
    try {
        co_await repository->saveSettings(next);
        if (isClosed())
            co_return;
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

QCoro::Task<> CycleTrackingBloc::trackingFieldsChanged(CycleTrackingFieldsChanged event)
{
    if (!state().settings || state().isBusy())
        co_return;
    const CycleSettings settings = *state().settings;
    emitPatch({.status = CycleTrackingStatus::saving, .clearMessage = true});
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

QCoro::Task<> CycleTrackingBloc::healthNoticeSettingsChanged(CycleHealthNoticeSettingsChanged event)
{
    if (!state().settings || state().isBusy())
        co_return;
    const CycleSettings next = state().settings->copyWith({.healthNoticesEnabled = event.enabled});
    const QString userId = state().userId;
    const QList<MenstrualCycle> cycles = state().cycles;
    emitPatch({.status = CycleTrackingStatus::saving, .clearMessage = true});
    const Dependencies d = _d;
    try {
        co_await d.repository->saveSettings(next);
        if (isClosed())
            co_return;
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

QCoro::Task<> CycleTrackingBloc::modeChanged(CycleModeChanged event)
{
    if (state().userId.isEmpty() || state().isBusy())
        co_return;
    const QString userId = state().userId;
    const CycleSettings settings = state().settings.value_or(CycleSettings(userId));
    const DateTime day = today();
    const Dependencies d = _d;
    // Taken before the saving step, so the guard holds until the step is emitted.
    std::optional<CycleProfile> profile = state().profile;
    emitPatch({.status = CycleTrackingStatus::saving, .clearMessage = true});
    try {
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
        const CycleProfile next =
            profile->copyWith(d.clock->now(), {.mode = CycleTrackingMode::pregnancy,
                                               .pregnancyStartedOn = calendarDay(event.pregnancyStartedOn),
                                               .estimatedDueDate = calendarDay(event.estimatedDueDate),
                                               .clearEstimatedDueDate = !event.estimatedDueDate.has_value()});
        co_await d.repository->saveProfile(next);
        if (isClosed())
            co_return;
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
        emitPatch(
            {.analytics = (*d.analytics)(state().cycles, logs), .analyticsLogs = logs, .analyticsLoading = false});
    } catch (...) {
        emitPatch({.analyticsLoading = false,
                   .message = u"تحلیل پریود بارگذاری نشد."_s,
                   .feedbackSerial = state().feedbackSerial + 1});
    }
}

QCoro::Task<> CycleTrackingBloc::lifeAnalyticsRequested()
{
    if (state().userId.isEmpty() || state().lifeAnalyticsLoading || !_d.lifeAnalytics)
        co_return;
    const DateTime reference = state().today.value_or(today());
    emitPatch({.lifeAnalyticsLoading = true, .clearMessage = true});
    const std::shared_ptr<CalculateCycleLifeAnalytics> life = _d.lifeAnalytics;
    try {
        const CycleLifeAnalyticsSnapshot snapshot = co_await life->call(state().cycles, reference, state().userId);
        if (isClosed())
            co_return;
        emitPatch({.lifeAnalytics = snapshot, .lifeAnalyticsLoading = false});
    } catch (...) {
        emitPatch({.lifeAnalyticsLoading = false,
                   .message = u"ارتباط پریود با داده‌های تارنل بارگذاری نشد."_s,
                   .feedbackSerial = state().feedbackSerial + 1});
    }
}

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
        const bool suppressed = settings.suppressesPregnancyLikelihoodOn(day);
        const bool fertileWindow = suppressed ? settings.showEstimatedFertileWindow()
                                              : event.showPredictions && event.showEstimatedFertileWindow;
        const bool fertileReminder = !suppressed && event.showPredictions && event.showEstimatedFertileWindow
                                     && settings.fertileWindowReminderEnabled();
        const CycleSettings nextSettings = settings.copyWith({.showPredictions = event.showPredictions,
                                                              .showEstimatedFertileWindow = fertileWindow,
                                                              .fertileWindowReminderEnabled = fertileReminder});
        const CycleProfile nextProfile =
            profile->copyWith(d.clock->now(), {.typicalCycleLengthDays = event.typicalCycleLengthDays,
                                               .clearTypicalCycleLength = !event.typicalCycleLengthDays.has_value()});
        const QList<CycleDayLog> logs = co_await d.repository->getDayLogs(userId);
        if (isClosed())
            co_return;
        const QList<MenstrualCycle> cycles = state().cycles;
        const bool pregnancy = inPregnancy(nextProfile);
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
        const bool anyOn = event.periodReminderEnabled || event.dailyLogReminderEnabled
                           || event.periodEndCheckReminderEnabled || event.fertileWindowReminderEnabled;
        if (anyOn) {
            bool allowed = false;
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
            if (!allowed) {
                emitPatch(
                    {.status = CycleTrackingStatus::ready,
                     .message =
                         u"برای فعال‌کردن یادآوری‌های پریود، اجازه اعلان لازم است."_s,
                     .feedbackSerial = state().feedbackSerial + 1});
                co_return;
            }
        }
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
        if (!inPregnancy(state().profile))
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

QCoro::Task<> CycleTrackingBloc::privacySettingsChanged(CyclePrivacySettingsChanged event)
{
    if (!state().settings || state().isBusy())
        co_return;
    const CycleSettings settings = *state().settings;
    const Dependencies d = _d;
    emitPatch({.status = CycleTrackingStatus::saving, .clearMessage = true});
    try {
        if (event.biometricLockEnabled && !settings.biometricLockEnabled()) {
            // The system password prompt stands in where no biometric is enrolled.
            bool possible = false;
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

QCoro::Task<CycleTrackingBloc::Recomputed> CycleTrackingBloc::recompute(CycleSettings settings)
{
    const Dependencies d = _d;
    const QString userId = state().userId;
    const DateTime day = state().today.value_or(today());
    const QList<CycleDayLog> logs = co_await d.repository->getDayLogs(userId);
    Recomputed result;
    if (isClosed())
        co_return result;
    const QList<MenstrualCycle> cycles = state().cycles;
    const std::optional<CycleProfile> profile = state().profile;
    result.prediction = d.prediction->call(cycles, day, logs, profile, settings);
    const DateTime workingDay = state().selectedDate.value_or(day);
    result.forecast =
        co_await forecastQuietly(cycles, workingDay, !inPregnancy(profile), result.prediction, settings, userId);
    co_return result;
}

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
        const QString medicationId = medicationIdOf(settings.pillPlan());
        if (settings.pillPlan() && !pill && !medicationId.isEmpty() && d.medications) {
            co_await d.medications->stopContraceptivePill(medicationId);
            if (isClosed())
                co_return;
        }
        bool reminder = event.reminderEnabled && !pill && !none;
        if (reminder) {
            reminder = co_await notificationsPermitted();
            if (isClosed())
                co_return;
        }
        CycleSettings::Changes changes{.contraceptionMethod = event.method,
                                       .contraceptionReminderEnabled = reminder,
                                       .contraceptionReminderHour = event.reminderHour,
                                       .contraceptionReminderMinute = event.reminderMinute};
        if (!pill)
            changes.pillPlan = std::nullopt;
        changes.contraceptionStartedOn = none ? std::nullopt : calendarDay(event.startedOn);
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
        if (pill)
            message = u"روش قرصی انتخاب شد؛ برنامه مصرف و یادآوری را از تنظیم برنامه قرص کامل کن."_s;
        else if (next.suppressesPregnancyLikelihoodOn(state().today.value_or(today())))
            message =
                u"تنظیمات روش پیشگیری ذخیره شد؛ تخمین احتمال بارداری فعلاً نمایش داده نمی‌شود."_s;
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

QCoro::Task<> CycleTrackingBloc::pillPlanSaved(CyclePillPlanSaved event)
{
    if (!state().settings || state().isBusy() || !_d.medications)
        co_return;
    const CycleSettings settings = *state().settings;
    const QString userId = state().userId;
    const Dependencies d = _d;
    emitPatch({.status = CycleTrackingStatus::saving, .clearMessage = true});
    try {
        CycleContraceptivePillPlan plan = event.plan;
        if (plan.reminderMode() == CyclePillReminderMode::notification) {
            const bool allowed = co_await notificationsPermitted();
            if (isClosed())
                co_return;
            if (!allowed)
                plan = plan.copyWith({.reminderMode = CyclePillReminderMode::off});
        }
        const CyclePillMedicationSyncResult synced = co_await d.medications->syncContraceptivePill(plan);
        if (isClosed())
            co_return;
        if (!synced.remindersSynced)
            plan = plan.copyWith({.reminderMode = CyclePillReminderMode::off});
        plan = plan.copyWith({.medicationId = synced.medicationId});
        const CycleSettings next = settings.copyWith({.contraceptionMethod = plan.method(),
                                                      .pillPlan = plan,
                                                      .contraceptionStartedOn = plan.startedOn(),
                                                      .contraceptionReminderEnabled = false});
        co_await d.repository->saveSettings(next);
        if (isClosed())
            co_return;
        const Recomputed r = co_await recompute(next);
        if (isClosed())
            co_return;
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
        const QString medicationId = medicationIdOf(settings.pillPlan());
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

QCoro::Task<> CycleTrackingBloc::pillProgramEnded(CyclePillProgramEnded event)
{
    if (!state().settings || !state().settings->pillPlan() || state().isBusy() || !_d.medications)
        co_return;
    const CycleSettings settings = *state().settings;
    const Dependencies d = _d;
    emitPatch({.status = CycleTrackingStatus::saving, .clearMessage = true});
    try {
        const DateTime endDay = calendarDay(event.date);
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

QCoro::Task<> CycleTrackingBloc::pillDoseStatusChanged(CyclePillDoseStatusChanged event)
{
    const DateTime now = state().today.value_or(today());
    const DateTime day = state().selectedDate.value_or(now);
    const std::optional<CycleSettings> settings = state().settings;
    const QString medicationId = settings ? medicationIdOf(settings->pillPlan()) : QString();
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

QCoro::Task<> CycleTrackingBloc::pillDoseSnoozed(CyclePillDoseSnoozed event)
{
    const std::optional<CycleSettings> settings = state().settings;
    const QString medicationId = settings ? medicationIdOf(settings->pillPlan()) : QString();
    if (medicationId.isEmpty() || !_d.medications)
        co_return;
    const DateTime day = state().selectedDate.value_or(state().today.value_or(today()));
    const std::shared_ptr<CycleMedicationSyncPort> medications = _d.medications;
    try {
        const bool snoozed = co_await medications->snoozeContraceptivePillDose(day, medicationId, event.minutes);
        if (isClosed())
            co_return;
        // The status stays: a snooze during a save must not end its busy step.
        emitPatch({.message = snoozed ? QString::number(event.minutes)
                                            + u" دقیقه بعد دوباره یادآوری می‌کنم."_s
                                      : u"یادآوری دوباره روی این دستگاه آماده نشد."_s,
                   .feedbackSerial = state().feedbackSerial + 1});
    } catch (...) {
        // Leaves the state as it was.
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
