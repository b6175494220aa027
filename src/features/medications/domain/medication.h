#pragma once

#include "core/shared/enum_names.h"

#include <QString>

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

    bool operator==(const MedicationPlan &) const = default;
};

// How one medication reminds.
struct MedicationReminderSettings {
    QString medicationId;
    bool enabled = true;

    bool operator==(const MedicationReminderSettings &) const = default;
};

// What happened to one dose occurrence; its id is the occurrence's.
struct MedicationDoseLog {
    QString id;
    QString occurrenceId;
    MedicationDoseStatus status = MedicationDoseStatus::taken;

    bool operator==(const MedicationDoseLog &) const = default;
};

} // namespace vevuvi
