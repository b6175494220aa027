/*
 * Starts the page's state on today's local midnight and answers lookups on it by scanning its
 * lists or its settings hash; nothing here changes an existing state.
 */
#include "features/medications/presentation/medications_state.h"

#include "features/medications/domain/medication_schedule_resolver.h"

namespace vevuvi {

MedicationsState MedicationsState::initial(const DateTime &now)
{
    MedicationsState state;
    state.selectedDay = medication_days::startOfDay(now);
    return state;
}

QList<MedicationPlan> MedicationsState::activePlans() const
{
    QList<MedicationPlan> active;
    for (const MedicationPlan &plan : plans) {
        if (!plan.medication.archived)
            active.append(plan);
    }
    return active;
}

// Together with activePlans() this splits plans in two without loss, each part keeping the order
// of the full list.
QList<MedicationPlan> MedicationsState::archivedPlans() const
{
    QList<MedicationPlan> archived;
    for (const MedicationPlan &plan : plans) {
        if (plan.medication.archived)
            archived.append(plan);
    }
    return archived;
}

std::optional<MedicationDoseLog> MedicationsState::logForOccurrence(const QString &occurrenceId) const
{
    for (const MedicationDoseLog &log : dayLogs) {
        // The id of a log is optional: one without it matches no occurrence, and it is tested
        // before it is read. The first match wins.
        if (log.occurrenceId && *log.occurrenceId == occurrenceId)
            return log;
    }
    return std::nullopt;
}

MedicationReminderSettings MedicationsState::reminderSettingsFor(const QString &medicationId) const
{
    const auto found = reminderSettingsByMedicationId.constFind(medicationId);
    return found != reminderSettingsByMedicationId.constEnd() ? *found
                                                              : MedicationReminderSettings::defaults(medicationId);
}

} // namespace vevuvi
