#include "features/medications/data/empty_medication_services.h"

namespace vevuvi {

QCoro::Task<bool> IdleMedicationReminderCoordinator::sync(QList<MedicationDoseLog>, DateTime, QList<MedicationPlan>,
                                                          QHash<QString, MedicationReminderSettings>)
{
    co_return true;
}

QCoro::Task<bool> IdleMedicationReminderCoordinator::snooze(DateTime, MedicationDoseOccurrence,
                                                            MedicationReminderSettings)
{
    co_return false;
}

QCoro::Task<void> IdleMedicationReminderCoordinator::cancelOccurrence(QString, bool)
{
    co_return;
}

QCoro::Task<void> IdleMedicationReminderCoordinator::cancelAllForMedication(QString)
{
    co_return;
}

QCoro::Task<void> IdleMedicationReminderCoordinator::suspendAll()
{
    co_return;
}

} // namespace vevuvi
