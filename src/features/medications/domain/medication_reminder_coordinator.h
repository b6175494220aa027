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

    // Plans every reminder again from the plans, their settings (by medication id; none
    // stored means the defaults) and the doses already logged. False when a reminder the
    // settings ask for could not be set up.
    virtual QCoro::Task<bool> sync(QList<MedicationDoseLog> doseLogs, DateTime now, QList<MedicationPlan> plans,
                                   QHash<QString, MedicationReminderSettings> settingsByMedication) = 0;
    // sync() after a change of one medication's doses: only that medication's reminders are
    // planned again, the others' stay as they are pending.
    virtual QCoro::Task<bool> syncMedication(QString medicationId, QList<MedicationDoseLog> doseLogs, DateTime now,
                                             QList<MedicationPlan> plans,
                                             QHash<QString, MedicationReminderSettings> settingsByMedication)
    {
        Q_UNUSED(medicationId);
        return sync(std::move(doseLogs), now, std::move(plans), std::move(settingsByMedication));
    }
    // Whether a snooze reminder of the occurrence was scheduled.
    virtual QCoro::Task<bool> snooze(DateTime now, MedicationDoseOccurrence occurrence,
                                     MedicationReminderSettings settings) = 0;
    // Cancels the pending reminders of one dose occurrence (only its snooze when asked).
    virtual QCoro::Task<void> cancelOccurrence(QString occurrenceId, bool snoozeOnly = false) = 0;
    virtual QCoro::Task<void> cancelAllForMedication(QString medicationId) = 0;
    // Cancels every medication reminder (sign-out, account switch).
    virtual QCoro::Task<void> suspendAll() = 0;
    // Whether reminders in alarm mode can be set up here.
    virtual bool alarmSupported() const = 0;
};

} // namespace vevuvi
