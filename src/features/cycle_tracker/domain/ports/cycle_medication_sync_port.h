#pragma once

#include "features/cycle_tracker/domain/cycle_models.h"
#include "features/cycle_tracker/domain/cycle_pill_plan.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace vevuvi {

// The day's pill dose as the medications feature logged it.
struct CyclePillDoseSnapshot {
    CyclePillDoseStatus status = CyclePillDoseStatus::pending;

    bool operator==(const CyclePillDoseSnapshot &) const = default;
};

// The medication that mirrors the pill programme, and whether its reminders could be set up
// (or are off).
struct CyclePillMedicationSyncResult {
    QString medicationId;
    bool remindersSynced = false;

    bool operator==(const CyclePillMedicationSyncResult &) const = default;
};

// A medication that is not archived, as the day log offers it.
struct CycleMedicationOption {
    QString id;
    QString name;

    bool operator==(const CycleMedicationOption &) const = default;
};

// How the cycle tracker reaches the medications feature, which owns the pill's medication, its
// reminders and its dose log. Failures of the medications side reach the caller.
class CycleMedicationSyncPort {
public:
    virtual ~CycleMedicationSyncPort() = default;

    virtual QCoro::Task<CyclePillMedicationSyncResult> syncContraceptivePill(CycleContraceptivePillPlan plan) = 0;
    virtual QCoro::Task<void> stopContraceptivePill(QString medicationId) = 0;
    virtual QCoro::Task<std::optional<CyclePillDoseSnapshot>> loadContraceptivePillDose(DateTime day,
                                                                                        QString medicationId) = 0;
    virtual QCoro::Task<void> setContraceptivePillDoseStatus(DateTime day, QString medicationId,
                                                             CyclePillDoseStatus status) = 0;
    // Whether a snooze was scheduled.
    virtual QCoro::Task<bool> snoozeContraceptivePillDose(DateTime day, QString medicationId, int minutes) = 0;
    virtual QCoro::Task<QList<CycleMedicationOption>> loadActiveMedications() = 0;
    // Makes sure each named medication exists.
    virtual QCoro::Task<void> ensureCatalogEntries(QStringList medicationNames, DateTime date) = 0;
};

} // namespace vevuvi
