#pragma once

#include "core/shared/value.h"
#include "features/medications/domain/medication.h"

namespace vevuvi {

// The stored maps of the four medication records. fromMap builds the record by the readers'
// lenient rules or throws (TypeError for an identity of the wrong kind, FormatError for a dose
// log or settings record that lacks what it must have); it never gives a partial record.
// toMap writes every key in its fixed order, null where a field is absent; times as UTC ISO
// 8601, read back as local time.

struct MedicationModel {
    static Medication fromMap(const ValueMap &map);
    static ValueMap toMap(const Medication &medication);
};

struct MedicationScheduleModel {
    static MedicationSchedule fromMap(const ValueMap &map);
    static ValueMap toMap(const MedicationSchedule &schedule);
};

struct MedicationDoseLogModel {
    static MedicationDoseLog fromMap(const ValueMap &map);
    static ValueMap toMap(const MedicationDoseLog &log);
};

struct MedicationReminderSettingsModel {
    static MedicationReminderSettings fromMap(const ValueMap &map);
    static ValueMap toMap(const MedicationReminderSettings &settings);
};

} // namespace vevuvi
