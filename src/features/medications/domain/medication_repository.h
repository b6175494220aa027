#pragma once

#include "core/datetime/date_time.h"
#include "features/medications/domain/medication.h"

#include <QCoroTask>
#include <QList>

#include <optional>

namespace vevuvi {

// The account's medications, their reminder settings and dose logs.
class MedicationRepository {
public:
    virtual ~MedicationRepository() = default;

    // Sorted; a medication without a schedule is left out.
    virtual QCoro::Task<QList<MedicationPlan>> getPlans(bool includeArchived = false) = 0;
    virtual QCoro::Task<QList<MedicationReminderSettings>> getReminderSettings() = 0;
    // The logs in the range (either end open when none), sorted.
    virtual QCoro::Task<QList<MedicationDoseLog>> getDoseLogs(std::optional<DateTime> from = std::nullopt,
                                                              std::optional<DateTime> to = std::nullopt) = 0;
    // Stores the log (publishing "dose_log_saved").
    virtual QCoro::Task<void> saveDoseLog(MedicationDoseLog log) = 0;
    // Deletes the log (publishing "dose_log_deleted").
    virtual QCoro::Task<void> deleteDoseLog(QString logId) = 0;
};

} // namespace vevuvi
