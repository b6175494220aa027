/*
 * Reads plans, settings and recent logs one after another and hands them to the coordinator's
 * sync() in a single call.
 */
#include "features/medications/domain/medication_reminder_reconciliation.h"

#include "core/shared/clock_service.h"
#include "features/medications/domain/medication_reminder_coordinator.h"
#include "features/medications/domain/medication_repository.h"

#include "features/medications/domain/medication_schedule_resolver.h"

#include <QHash>

namespace vevuvi {

// The pointers are taken by value so the coroutine keeps all three objects alive while it is
// suspended.
QCoro::Task<void> reconcileMedicationReminders(std::shared_ptr<MedicationRepository> medications,
                                               std::shared_ptr<MedicationReminderCoordinator> reminders,
                                               std::shared_ptr<ClockService> clock)
{
    // Read once before the first await, so the log window and the planning use the same moment
    // even if the reads cross midnight.
    const DateTime now = clock->now();
    QList<MedicationPlan> plans = co_await medications->getPlans(true);
    const QList<MedicationReminderSettings> settings = co_await medications->getReminderSettings();
    // From yesterday's local midnight.
    const std::optional<DateTime> from = medication_days::addDays(now, -1);
    QList<MedicationDoseLog> logs = co_await medications->getDoseLogs(from, std::nullopt);
    // Should two entries name the same medication, the later one wins. Medications without an
    // entry stay absent, which sync() takes as the defaults.
    QHash<QString, MedicationReminderSettings> byMedication;
    for (const MedicationReminderSettings &entry : settings)
        byMedication.insert(entry.medicationId, entry);
    QCoro::Task<bool> planned = reminders->sync(std::move(logs), now, std::move(plans), std::move(byMedication));
    // The bool is not passed on; an exception from sync() does reach the caller.
    co_await std::move(planned);
}

} // namespace vevuvi
