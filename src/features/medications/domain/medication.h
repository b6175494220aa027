#pragma once

#include "core/datetime/date_time.h"
#include "core/shared/enum_names.h"

#include <QList>
#include <QString>
#include <QTime>

#include <optional>

namespace vevuvi {

enum class MedicationDoseStatus { taken, skipped };

constexpr auto enumNameTable(MedicationDoseStatus)
{
    return enumNames(u"taken", u"skipped");
}

// A medication with its schedule, as the reminders read it.
struct MedicationPlan {
    QString medicationId;
    QString name;
    bool archived = false;
    // The local times of day a dose is due.
    QList<QTime> doseTimes;

    bool operator==(const MedicationPlan &) const = default;
};

// How one medication reminds.
struct MedicationReminderSettings {
    QString medicationId;
    bool enabled = true;

    bool operator==(const MedicationReminderSettings &) const = default;
};

// One dose due on one day.
struct MedicationDoseOccurrence {
    QString id;
    QString medicationId;
    DateTime scheduledAt;

    bool operator==(const MedicationDoseOccurrence &) const = default;
};

// What happened to one dose occurrence; its id is the occurrence's.
struct MedicationDoseLog {
    QString id;
    QString occurrenceId;
    MedicationDoseStatus status = MedicationDoseStatus::taken;
    // The occurrence's time, when the dose belongs to a schedule.
    std::optional<DateTime> scheduledAt;
    std::optional<DateTime> takenAt;
    // When the log was written.
    DateTime loggedAt;

    bool operator==(const MedicationDoseLog &) const = default;
};

// The doses the plans make due on a day.
struct MedicationScheduleResolver {
    // The occurrences on the local day of `day`, sorted by time. An occurrence's id names the
    // medication, the day and the time, so it is the same every time it is asked for.
    static QList<MedicationDoseOccurrence> occurrencesForDay(const DateTime &day, const QList<MedicationPlan> &plans);
};

struct MedicationDoseLogFactory {
    // The log of an occurrence: its id, occurrence id and scheduled time are the occurrence's,
    // taken at `now` when the status is taken, logged at `now`.
    static MedicationDoseLog forOccurrence(const MedicationDoseOccurrence &occurrence, MedicationDoseStatus status,
                                           const DateTime &now);
};

} // namespace vevuvi
