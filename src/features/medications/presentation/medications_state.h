#pragma once

#include "core/datetime/date_time.h"
#include "features/medications/domain/medication.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace vevuvi {

enum class MedicationsStatus { initial, loading, ready, saving, failure };

// What the medications screens show: every plan (archived ones too), the selected day's doses
// and logs, the last 90 days of logs and every stored reminder setting. No equality: every
// state published is a new one.
struct MedicationsState {
    MedicationsStatus status = MedicationsStatus::initial;
    // Always a local midnight.
    DateTime selectedDay;
    // Active before archived, then by name.
    QList<MedicationPlan> plans;
    QList<MedicationDoseOccurrence> occurrences;
    // Logs whose effective time falls on the selected day.
    QList<MedicationDoseLog> dayLogs;
    // Today and the 89 days before it, newest first.
    QList<MedicationDoseLog> recentLogs;
    QHash<QString, MedicationReminderSettings> reminderSettingsByMedicationId;
    // The logs of a newly selected day are being read.
    bool isDayLoading = false;
    // Shown once by the page.
    std::optional<QString> message;
    // Grows with each new message, so the same text after a clear is told again.
    quint64 messageNumber = 0;

    static MedicationsState initial(const DateTime &now);

    QList<std::optional<QString>> oneShotMessages() const { return {message}; }
    QList<MedicationPlan> activePlans() const;
    QList<MedicationPlan> archivedPlans() const;
    std::optional<MedicationDoseLog> logForOccurrence(const QString &occurrenceId) const;
    // The stored settings, else the defaults (never stored).
    MedicationReminderSettings reminderSettingsFor(const QString &medicationId) const;
    bool isBusy() const { return status == MedicationsStatus::loading || status == MedicationsStatus::saving; }
};

} // namespace vevuvi
