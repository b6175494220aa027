#include "features/medications/data/empty_medication_services.h"

namespace vevuvi {

QCoro::Task<QList<MedicationPlan>> EmptyMedicationRepository::getPlans(bool)
{
    co_return QList<MedicationPlan>{};
}

QCoro::Task<QList<MedicationReminderSettings>> EmptyMedicationRepository::getReminderSettings()
{
    co_return QList<MedicationReminderSettings>{};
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

QCoro::Task<void> IdleMedicationReminderCoordinator::sync(QList<MedicationDoseLog>, DateTime, QList<MedicationPlan>,
                                                          QHash<QString, MedicationReminderSettings>)
{
    co_return;
}

QCoro::Task<void> IdleMedicationReminderCoordinator::cancelOccurrence(QString, bool)
{
    co_return;
}

} // namespace vevuvi
