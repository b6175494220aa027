/*
 * Answers the cycle tracker's medication requests without storing or scheduling anything. Each
 * call stands alone, and only the pill sync derives its answer from its argument.
 */
#include "features/medications/data/idle_cycle_medication_sync.h"

namespace vevuvi {

QCoro::Task<CyclePillMedicationSyncResult>
IdleCycleMedicationSync::syncContraceptivePill(CycleContraceptivePillPlan plan)
{
    // A plan with no medication id and reminders off gives an empty id and true. Any other
    // reminder mode gives false, because no reminder is set up here and the caller should not take
    // it as done.
    CyclePillMedicationSyncResult result{.medicationId = plan.medicationId().value_or(QString()),
                                         .remindersSynced = plan.reminderMode() == CyclePillReminderMode::off};
    co_return result;
}

QCoro::Task<void> IdleCycleMedicationSync::stopContraceptivePill(QString)
{
    co_return;
}

QCoro::Task<std::optional<CyclePillDoseSnapshot>> IdleCycleMedicationSync::loadContraceptivePillDose(DateTime, QString)
{
    co_return std::nullopt;
}

QCoro::Task<void> IdleCycleMedicationSync::setContraceptivePillDoseStatus(DateTime, QString, CyclePillDoseStatus)
{
    co_return;
}

QCoro::Task<bool> IdleCycleMedicationSync::snoozeContraceptivePillDose(DateTime, QString, int)
{
    // False tells the caller that no snooze was scheduled, whatever number of minutes was asked
    // for.
    co_return false;
}

QCoro::Task<QList<CycleMedicationOption>> IdleCycleMedicationSync::loadActiveMedications()
{
    co_return QList<CycleMedicationOption>{};
}

QCoro::Task<void> IdleCycleMedicationSync::ensureCatalogEntries(QStringList, DateTime)
{
    co_return;
}

} // namespace vevuvi
