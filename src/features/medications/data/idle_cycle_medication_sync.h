#pragma once

#include "features/cycle_tracker/domain/ports/cycle_medication_sync_port.h"

namespace vevuvi {

// Mirrors no pill programme: a sync hands back the plan's medication id (or "") and counts
// its reminders as set up only when they are off; every other operation does nothing, finds
// no dose, schedules no snooze and offers no medication.
class IdleCycleMedicationSync final : public CycleMedicationSyncPort {
public:
    QCoro::Task<CyclePillMedicationSyncResult> syncContraceptivePill(CycleContraceptivePillPlan plan) override;
    QCoro::Task<void> stopContraceptivePill(QString medicationId) override;
    QCoro::Task<std::optional<CyclePillDoseSnapshot>> loadContraceptivePillDose(DateTime day,
                                                                                QString medicationId) override;
    QCoro::Task<void> setContraceptivePillDoseStatus(DateTime day, QString medicationId,
                                                     CyclePillDoseStatus status) override;
    QCoro::Task<bool> snoozeContraceptivePillDose(DateTime day, QString medicationId, int minutes) override;
    QCoro::Task<QList<CycleMedicationOption>> loadActiveMedications() override;
    QCoro::Task<void> ensureCatalogEntries(QStringList medicationNames, DateTime date) override;
};

} // namespace vevuvi
