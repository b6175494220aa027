/*
 * Declares the state machine behind the cycle tracker's screens, which takes events in through
 * onEvent and gives states out through emitState. Handlers receive their data by value and reach
 * the outside world through the services in Dependencies. Changes to periods and day logs share
 * one path, mutate followed by reload, while the helpers named Quietly supply optional parts of
 * the state and do not throw on a failed service call.
 */
#pragma once

#include "core/shared/state_machine.h"
#include "features/cycle_tracker/domain/cycle_mode_policy.h"
#include "features/cycle_tracker/presentation/cycle_tracking_event.h"
#include "features/cycle_tracker/presentation/cycle_tracking_state.h"

#include <functional>
#include <memory>

namespace vevuvi {

// Forward declarations are enough because the services appear here only inside shared_ptr, which
// accepts incomplete types. Users of this header are thus not rebuilt when a service header
// changes; the source file includes the full definitions.
class BiometricLockService;
class CalculateCycleAnalytics;
class CalculateCycleBodyMoodForecast;
class CalculateCycleLifeAnalytics;
class CalculateCyclePrediction;
class CalculateCycleStatistics;
class ClearCycleData;
class ClockService;
class CycleHealthNoticeEvaluator;
class CycleLoggingService;
class CycleMedicationSyncPort;
class CycleNotificationCoordinator;
class CycleRepository;
class EnsureCycleProfile;
class GetCycleDayLog;
class NotificationPermission;
class UpdateCycleTrackingFields;

// The cycle tracker's one state machine. Handlers run side by side; each checks and emits its
// busy step before its first wait and stops after a wait once the machine is closed.
class CycleTrackingBloc final : public Bloc<CycleTrackingState, CycleTrackingEvent> {
    Q_OBJECT

public:
    using Event = CycleTrackingEvent;

    // Shared pointers, so a handler can copy the set, or the one it needs, into its own frame and
    // keep the services alive across waits.
    struct Dependencies {
        std::shared_ptr<CycleRepository> repository;
        std::shared_ptr<EnsureCycleProfile> ensureProfile;
        std::shared_ptr<GetCycleDayLog> getDayLog;
        std::shared_ptr<CycleLoggingService> logging;
        std::shared_ptr<UpdateCycleTrackingFields> updateTrackingFields;
        std::shared_ptr<const CalculateCyclePrediction> prediction;
        std::shared_ptr<const CalculateCycleAnalytics> analytics;
        // May be null: the forecast is then left empty.
        std::shared_ptr<CalculateCycleBodyMoodForecast> bodyMoodForecast;
        // May be null: reload then drops any stored life analytics.
        std::shared_ptr<CalculateCycleLifeAnalytics> lifeAnalytics;
        std::shared_ptr<const CalculateCycleStatistics> statistics;
        std::shared_ptr<CycleNotificationCoordinator> notifications;
        // Delete-all goes through it when given, else straight to the repository.
        std::shared_ptr<ClearCycleData> clearData;
        std::shared_ptr<const CycleHealthNoticeEvaluator> healthNotices;
        // May be null: the option list stays as it is, no pill dose is loaded and medicine names
        // are not added to a catalogue.
        std::shared_ptr<CycleMedicationSyncPort> medications;
        std::shared_ptr<NotificationPermission> notificationPermission;
        std::shared_ptr<BiometricLockService> biometricLock;
        // Source of the current time for today(), so a fixed clock makes date logic repeatable in
        // tests.
        std::shared_ptr<ClockService> clock;
    };

    explicit CycleTrackingBloc(Dependencies dependencies);

protected:
    QCoro::Task<> onEvent(CycleTrackingEvent event) override;

private:
    using Action = std::function<QCoro::Task<CycleMutationResult>(QString userId)>;

    // Handlers take events by value, not by reference, because a coroutine keeps running after its
    // first suspension, when a referenced argument might be gone.
    QCoro::Task<> started(CycleTrackingStarted event);
    QCoro::Task<> dateChanged(CycleTrackingDateChanged event);
    // Serves both the start and the end event; an empty date means the selected day.
    QCoro::Task<> periodRequested(std::optional<DateTime> date, bool start);
    QCoro::Task<> pastPeriodSubmitted(CyclePastPeriodSubmitted event);
    QCoro::Task<> pastPeriodUpdated(CyclePastPeriodUpdated event);
    QCoro::Task<> daySubmitted(CycleDayTrackingSubmitted event);
    QCoro::Task<> trackingFieldsChanged(CycleTrackingFieldsChanged event);
    QCoro::Task<> calendarSystemChanged(CycleCalendarSystemChanged event);
    QCoro::Task<> calendarRangeRequested(CycleCalendarRangeRequested event);
    QCoro::Task<> undoRequested();
    QCoro::Task<> predictionSettingsChanged(CyclePredictionSettingsChanged event);
    QCoro::Task<> notificationSettingsChanged(CycleNotificationSettingsChanged event);
    QCoro::Task<> privacySettingsChanged(CyclePrivacySettingsChanged event);
    QCoro::Task<> contraceptionSettingsChanged(CycleContraceptionSettingsChanged event);
    QCoro::Task<> pillPlanSaved(CyclePillPlanSaved event);
    QCoro::Task<> pillStopped(CyclePillStopped event);
    QCoro::Task<> pillProgramEnded(CyclePillProgramEnded event);
    QCoro::Task<> pillDoseStatusChanged(CyclePillDoseStatusChanged event);
    QCoro::Task<> pillDoseSnoozed(CyclePillDoseSnoozed event);
    QCoro::Task<> healthNoticeSettingsChanged(CycleHealthNoticeSettingsChanged event);
    QCoro::Task<> modeChanged(CycleModeChanged event);
    QCoro::Task<> pregnancyDatesChanged(CyclePregnancyDatesChanged event);
    QCoro::Task<> analyticsRequested();
    QCoro::Task<> lifeAnalyticsRequested();
    QCoro::Task<> deleteAllRequested();

    // Runs one change of periods or day logs, then reloads; nothing while busy or before start.
    QCoro::Task<> mutate(QString message, Action action, DateTime date);
    // Lets exceptions through, so call it inside a try block that ends in fail.
    QCoro::Task<> reload(DateTime date, QString message, std::optional<CycleUndoSnapshot> undo);
    void fail(const QString &message);
    // Applies the patch to the state as it is now, not as it was when the handler began, so fields
    // that another handler changed meanwhile survive unless the patch names them.
    void emitPatch(const CycleTrackingStatePatch &patch) { emitState(state().copyWith(patch)); }
    DateTime today() const;

    QCoro::Task<QList<CycleDayLog>> visibleLogs(QString userId, DateTime date);
    // With allowed set to false the result is empty and the service is not called.
    QCoro::Task<std::optional<CycleBodyMoodForecast>>
    forecastQuietly(QList<MenstrualCycle> cycles, DateTime day, bool allowed, std::optional<CyclePrediction> prediction,
                    std::optional<CycleSettings> settings, QString userId);
    QCoro::Task<QList<CycleMedicationOption>> medicationOptionsQuietly();
    // Empty unless the plan names a medication and expects a dose on that day.
    QCoro::Task<std::optional<CyclePillDoseSnapshot>> pillDoseQuietly(std::optional<CycleSettings> settings,
                                                                      DateTime day);
    // Pairs the two values because the forecast is calculated from the prediction, so they should
    // be replaced together.
    struct Recomputed {
        std::optional<CyclePrediction> prediction;
        std::optional<CycleBodyMoodForecast> forecast;
    };
    // The prediction and the working day's forecast under new settings.
    QCoro::Task<Recomputed> recompute(CycleSettings settings);
    QCoro::Task<bool> notificationsPermitted();
    // Takes cycles and prediction as arguments because callers sync before they emit them into the
    // state.
    QCoro::Task<> syncNotificationsQuietly(QList<MenstrualCycle> cycles, std::optional<CyclePrediction> prediction,
                                           CycleSettings settings, QString userId);

    Dependencies _d;
    CycleModePolicy _modePolicy;
};

} // namespace vevuvi
