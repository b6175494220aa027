/*
 * Implements the medication repository without any storage: reads give empty results and writes
 * drop their argument. None of the methods awaits anything or reports an error, so a caller cannot
 * tell from a completed write that something was kept.
 */
#include "features/medications/data/empty_medication_services.h"

namespace vevuvi {

QCoro::Task<QList<MedicationPlan>> EmptyMedicationRepository::getPlans(bool)
{
    co_return QList<MedicationPlan>{};
}

// Returns no plan for any id, even one just passed to savePlan.
QCoro::Task<std::optional<MedicationPlan>> EmptyMedicationRepository::getPlan(QString)
{
    co_return std::nullopt;
}

QCoro::Task<void> EmptyMedicationRepository::savePlan(MedicationPlan)
{
    // The co_return makes this a coroutine even though it does nothing. Without it the function
    // would have to return a Task object itself.
    co_return;
}

QCoro::Task<void> EmptyMedicationRepository::setArchived(QString, bool)
{
    co_return;
}

QCoro::Task<void> EmptyMedicationRepository::deleteMedication(QString)
{
    co_return;
}

QCoro::Task<QList<MedicationDoseLog>> EmptyMedicationRepository::getDoseLogs(std::optional<DateTime>,
                                                                             std::optional<DateTime>)
{
    co_return QList<MedicationDoseLog>{};
}

QCoro::Task<void> EmptyMedicationRepository::saveDoseLog(MedicationDoseLog)
{
    co_return;
}

QCoro::Task<void> EmptyMedicationRepository::deleteDoseLog(QString)
{
    co_return;
}

QCoro::Task<QList<MedicationReminderSettings>> EmptyMedicationRepository::getReminderSettings()
{
    co_return QList<MedicationReminderSettings>{};
}

QCoro::Task<void> EmptyMedicationRepository::saveReminderSettings(MedicationReminderSettings)
{
    co_return;
}

} // namespace vevuvi
