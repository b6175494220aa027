/*
 * Declares a repository that holds no state, so its instances are interchangeable and calls can
 * come in any order.
 */
#pragma once

#include "features/medications/domain/medication_reminder_coordinator.h"
#include "features/medications/domain/medication_repository.h"

namespace vevuvi {

// No medications, settings or logs; writes keep nothing.
class EmptyMedicationRepository final : public MedicationRepository {
public:
    // Default arguments follow the static type of the caller's pointer or reference. This one
    // applies to calls through this class, while calls through the base use the base's own.
    QCoro::Task<QList<MedicationPlan>> getPlans(bool includeArchived = false) override;
    QCoro::Task<std::optional<MedicationPlan>> getPlan(QString medicationId) override;
    // Taken by value, so the coroutine owns its copy and does not depend on the caller's object.
    QCoro::Task<void> savePlan(MedicationPlan plan) override;
    QCoro::Task<void> setArchived(QString medicationId, bool archived) override;
    QCoro::Task<void> deleteMedication(QString medicationId) override;
    QCoro::Task<QList<MedicationDoseLog>> getDoseLogs(std::optional<DateTime> from = std::nullopt,
                                                      std::optional<DateTime> to = std::nullopt) override;
    QCoro::Task<void> saveDoseLog(MedicationDoseLog log) override;
    QCoro::Task<void> deleteDoseLog(QString logId) override;
    QCoro::Task<QList<MedicationReminderSettings>> getReminderSettings() override;
    QCoro::Task<void> saveReminderSettings(MedicationReminderSettings settings) override;
};

} // namespace vevuvi
