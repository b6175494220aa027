#pragma once

#include "core/shared/message_number.h"
#include "core/shared/state_machine.h"
#include "features/medications/domain/medication_repository.h"
#include "features/medications/presentation/medications_state.h"

#include <QCoroTask>
#include <QSet>

#include <functional>
#include <memory>

namespace vevuvi {

class ClockService;
class MedicationDoseLogFactory;
class MedicationPlanFactory;
class MedicationReminderCoordinator;
class MedicationScheduleResolver;
class NotificationPermission;

// The machine behind the medications screens: loads the plans, the selected day's doses and
// logs, the recent logs and the reminder settings; records doses, saves, archives and deletes
// medications, and plans every medication reminder again after each change that can move one.
// One per visit of the page; it holds no timers or subscriptions. Every operation first
// clears the last message, so the same failure twice is told twice.
class MedicationsCubit final : public Cubit<MedicationsState> {
public:
    struct Dependencies {
        std::shared_ptr<MedicationRepository> repository;
        std::shared_ptr<MedicationScheduleResolver> resolver;
        std::shared_ptr<MedicationPlanFactory> plans;
        std::shared_ptr<MedicationDoseLogFactory> doseLogs;
        std::shared_ptr<MedicationReminderCoordinator> reminders;
        // Null: notifications need no permission here.
        std::shared_ptr<NotificationPermission> permission;
        std::shared_ptr<ClockService> clock;
    };

    explicit MedicationsCubit(Dependencies dependencies);
    ~MedicationsCubit() override;

    DateTime now() const;

    QCoro::Task<void> start();
    QCoro::Task<void> selectDay(DateTime day);
    QCoro::Task<void> goToToday();
    // True when a log was written.
    QCoro::Task<bool> setDoseStatus(MedicationDoseOccurrence occurrence, MedicationDoseStatus status);
    QCoro::Task<void> clearDoseStatus(MedicationDoseOccurrence occurrence);
    QCoro::Task<void> snoozeOccurrence(MedicationDoseOccurrence occurrence);
    QCoro::Task<void> logAsNeeded(MedicationPlan plan);
    // True when the medication was saved, also when its reminder could not be switched on.
    QCoro::Task<bool> saveDraft(MedicationDraft draft, std::optional<MedicationPlan> existing,
                                MedicationReminderMode reminderMode);
    // True when the settings are stored and in effect.
    QCoro::Task<bool> saveReminderSettings(MedicationReminderSettings settings, bool showSuccessMessage = true);
    QCoro::Task<bool> setArchived(MedicationPlan plan, bool archived);
    QCoro::Task<bool> deleteMedication(MedicationPlan plan);
    QCoro::Task<bool> deleteHistoryLog(MedicationDoseLog log);
    // Nothing to open on this platform.
    QCoro::Task<void> openBatteryOptimizationSettings();
    QCoro::Task<void> openFullScreenSettings();
    QCoro::Task<void> openExactAlarmSettings();
    bool alarmSupported() const;

    // The occurrence ids whose status write is under way.
    const QSet<QString> &writesUnderWay() const noexcept { return _writing; }

private:
    void emitState(MedicationsState next)
    {
        next.messageNumber = nextMessageNumber(state(), next);
        Cubit::emitState(std::move(next));
    }
    void publish(MedicationsStatus status, std::optional<QString> message, bool clearMessage = false);

    QCoro::Task<void> load(DateTime day, bool showLoading = true, bool syncReminders = true);
    QCoro::Task<QList<MedicationDoseLog>> logsForDay(DateTime day);
    QCoro::Task<QList<MedicationDoseLog>> recentLogs();
    QCoro::Task<void> refreshLogs(std::optional<QString> message = std::nullopt);
    // Every medication's reminders, or only the one given.
    QCoro::Task<bool> syncRemindersForState(std::optional<QString> onlyMedication = std::nullopt);
    QCoro::Task<void> cancelQuietly(QCoro::Task<void> cancelling);
    // Publishes saving, runs the step and publishes the failure message if it throws; true when it ran through.
    QCoro::Task<bool> mutation(std::function<QCoro::Task<void>()> step, QString failureMessage);

    Dependencies _d;
    QSet<QString> _writing;
};

} // namespace vevuvi
