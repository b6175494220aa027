#pragma once

#include "features/medications/domain/medication_reminder_coordinator.h"

namespace vevuvi {

// Plans and cancels nothing; a sync answers that every reminder is in place.
class IdleMedicationReminderCoordinator final : public MedicationReminderCoordinator {
public:
    QCoro::Task<bool> sync(QList<MedicationDoseLog> doseLogs, DateTime now, QList<MedicationPlan> plans,
                           QHash<QString, MedicationReminderSettings> settingsByMedication) override;
    QCoro::Task<bool> snooze(DateTime now, MedicationDoseOccurrence occurrence,
                             MedicationReminderSettings settings) override;
    QCoro::Task<void> cancelOccurrence(QString occurrenceId, bool snoozeOnly = false) override;
    QCoro::Task<void> cancelAllForMedication(QString medicationId) override;
    QCoro::Task<void> suspendAll() override;
    bool alarmSupported() const override { return false; }
};

} // namespace vevuvi
