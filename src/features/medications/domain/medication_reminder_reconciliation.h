#pragma once

#include <QCoroTask>

#include <memory>

namespace vevuvi {

class ClockService;
class MedicationReminderCoordinator;
class MedicationRepository;

// Plans the medication reminders again from the stored plans (archived ones included), their
// reminder settings by medication and the dose logs from yesterday's local midnight on.
QCoro::Task<void> reconcileMedicationReminders(std::shared_ptr<MedicationRepository> medications,
                                               std::shared_ptr<MedicationReminderCoordinator> reminders,
                                               std::shared_ptr<ClockService> clock);

} // namespace vevuvi
