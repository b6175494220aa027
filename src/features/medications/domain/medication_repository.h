#pragma once

#include "core/datetime/date_time.h"
#include "features/medications/domain/medication.h"

#include <QCoroTask>
#include <QList>

#include <optional>

namespace vevuvi {

// The active account's medications, their schedules, dose logs and reminder settings. Every
// write announces itself as a medication WellnessDataChangedEvent once it is stored.
class MedicationRepository {
public:
    virtual ~MedicationRepository() = default;

    // Active plans before archived ones, each by name; a medication without a schedule, or a
    // schedule without its medication, makes no plan.
    virtual QCoro::Task<QList<MedicationPlan>> getPlans(bool includeArchived = false) = 0;
    // Archived or not.
    virtual QCoro::Task<std::optional<MedicationPlan>> getPlan(QString medicationId) = 0;
    // The medication, then its schedule ("plan_saved").
    virtual QCoro::Task<void> savePlan(MedicationPlan plan) = 0;
    // A stored plan saved again with the flag and now as its update time; an unknown id does nothing.
    virtual QCoro::Task<void> setArchived(QString medicationId, bool archived) = 0;
    // The medication with its schedules, logs and settings ("medication_deleted").
    virtual QCoro::Task<void> deleteMedication(QString medicationId) = 0;

    // The logs whose effective time lies within the bounds (both included, either open),
    // latest first.
    virtual QCoro::Task<QList<MedicationDoseLog>> getDoseLogs(std::optional<DateTime> from = std::nullopt,
                                                              std::optional<DateTime> to = std::nullopt) = 0;
    // The logs of the local calendar day of `day`, latest first.
    virtual QCoro::Task<QList<MedicationDoseLog>> getDoseLogsOfDay(DateTime day);
    // Replaces a log of the same id ("dose_log_saved").
    virtual QCoro::Task<void> saveDoseLog(MedicationDoseLog log) = 0;
    // "dose_log_deleted".
    virtual QCoro::Task<void> deleteDoseLog(QString logId) = 0;

    virtual QCoro::Task<QList<MedicationReminderSettings>> getReminderSettings() = 0;
    // Under the medication's id ("reminder_settings_saved").
    virtual QCoro::Task<void> saveReminderSettings(MedicationReminderSettings settings) = 0;
};

} // namespace vevuvi
