#pragma once

#include "features/medications/domain/medication_reminder_coordinator.h"
#include "features/medications/domain/medication_repository.h"

namespace vevuvi {

// No medications, settings or logs.
class EmptyMedicationRepository final : public MedicationRepository {
public:
    QCoro::Task<QList<MedicationPlan>> getPlans(bool includeArchived = false) override;
    QCoro::Task<QList<MedicationReminderSettings>> getReminderSettings() override;
    QCoro::Task<QList<MedicationDoseLog>> getDoseLogs(std::optional<DateTime> from = std::nullopt,
                                                      std::optional<DateTime> to = std::nullopt) override;
    // Nothing is kept.
    QCoro::Task<void> saveDoseLog(MedicationDoseLog log) override;
    QCoro::Task<void> deleteDoseLog(QString logId) override;
};

// Plans and cancels nothing.
class IdleMedicationReminderCoordinator final : public MedicationReminderCoordinator {
public:
    QCoro::Task<void> sync(QList<MedicationDoseLog> doseLogs, DateTime now, QList<MedicationPlan> plans,
                           QHash<QString, MedicationReminderSettings> settingsByMedication) override;
    QCoro::Task<void> cancelOccurrence(QString occurrenceId, bool snoozeOnly = false) override;
};

} // namespace vevuvi
