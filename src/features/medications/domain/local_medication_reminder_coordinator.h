#pragma once

#include "core/shared/shared_future.h"
#include "features/medications/domain/medication_reminder_coordinator.h"

#include <QString>

#include <chrono>
#include <functional>
#include <memory>

namespace vevuvi {

class MedicationAlarmCoordinator;
class NotificationService;

// The medication reminders as local notifications. Every sync plans all reminders again and
// changes, in one batch, only the pending medication notifications that differ from the plan.
// The notification service here cannot repeat, so a repeating item is laid out as one-shot
// copies on the following calendar days at the same clock time. Every notification's id comes
// from its key text and its payload names the medication (and the dose, where it belongs to
// one), so cancelling finds them by payload. Syncs and cancels run one at a time in the order
// asked; a sync asked while another waits replaces that one's inputs and shares its result.
class LocalMedicationReminderCoordinator final : public MedicationReminderCoordinator {
public:
    static const QString entityType;
    static const QString route;
    static constexpr int dailyCopies = 14;
    static constexpr int weeklyCopies = 8;
    static constexpr std::chrono::minutes snoozeDelay{10};

    LocalMedicationReminderCoordinator(std::shared_ptr<NotificationService> service,
                                       std::shared_ptr<MedicationAlarmCoordinator> alarms);
    ~LocalMedicationReminderCoordinator() override;
    LocalMedicationReminderCoordinator(const LocalMedicationReminderCoordinator &) = delete;
    LocalMedicationReminderCoordinator &operator=(const LocalMedicationReminderCoordinator &) = delete;

    QCoro::Task<bool> sync(QList<MedicationDoseLog> doseLogs, DateTime now, QList<MedicationPlan> plans,
                           QHash<QString, MedicationReminderSettings> settingsByMedication) override;
    QCoro::Task<bool> syncMedication(QString medicationId, QList<MedicationDoseLog> doseLogs, DateTime now,
                                     QList<MedicationPlan> plans,
                                     QHash<QString, MedicationReminderSettings> settingsByMedication) override;
    QCoro::Task<bool> snooze(DateTime now, MedicationDoseOccurrence occurrence,
                             MedicationReminderSettings settings) override;
    QCoro::Task<void> cancelOccurrence(QString occurrenceId, bool snoozeOnly = false) override;
    QCoro::Task<void> cancelAllForMedication(QString medicationId) override;
    // Also drops a sync still waiting for its turn, so a sign-out is not followed by the
    // previous account's reminders.
    QCoro::Task<void> suspendAll() override;
    bool alarmSupported() const override;

    QCoro::Task<void> openBatteryOptimizationSettings();
    QCoro::Task<void> openFullScreenSettings();
    QCoro::Task<void> openExactAlarmSettings();

    // The key of copy `index` of a repeating item.
    static QString copyKey(const QString &itemKey, int index);
    static QString snoozeKey(const QString &occurrenceId);

private:
    struct SyncRequest {
        QList<MedicationDoseLog> doseLogs;
        DateTime now;
        QList<MedicationPlan> plans;
        QHash<QString, MedicationReminderSettings> settings;
        // Set when only this medication's notifications are planned again.
        std::optional<QString> onlyMedication;
    };
    struct WaitingSync {
        SyncRequest request;
        SharedFuture<bool> result;
        bool dropped = false;
    };
    // The operations in order: each waits for the one before it.
    struct Queue {
        SharedFuture<void> tail;
        std::shared_ptr<WaitingSync> waitingSync;
    };

    // Runs `work` once every earlier operation has ended; its failure reaches the caller after
    // the next operation was let go.
    QCoro::Task<bool> queueSync(SyncRequest request);
    static QCoro::Task<void> inTurn(std::shared_ptr<Queue> queue, std::function<QCoro::Task<void>()> work);
    static QCoro::Task<bool> runSync(std::shared_ptr<NotificationService> service,
                                     std::shared_ptr<MedicationAlarmCoordinator> alarms, SyncRequest request);

    std::shared_ptr<NotificationService> _service;
    std::shared_ptr<MedicationAlarmCoordinator> _alarms;
    std::shared_ptr<Queue> _queue;
};

} // namespace vevuvi
