#pragma once

#include "core/datetime/date_time.h"
#include "features/medications/domain/medication.h"

#include <QCoroTask>
#include <QHash>
#include <QList>

namespace vevuvi {

// Plans the medication reminders as local notifications.
class MedicationReminderCoordinator {
public:
    virtual ~MedicationReminderCoordinator() = default;

    // Re-plans every reminder from the plans, their settings (by medication id) and the
    // doses already logged.
    virtual QCoro::Task<void> sync(QList<MedicationDoseLog> doseLogs, DateTime now, QList<MedicationPlan> plans,
                                   QHash<QString, MedicationReminderSettings> settingsByMedication) = 0;
    // Cancels the pending reminder of one dose occurrence.
    virtual QCoro::Task<void> cancelOccurrence(QString occurrenceId, bool snoozeOnly = false) = 0;
};

} // namespace vevuvi
