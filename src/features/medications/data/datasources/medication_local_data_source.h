#pragma once

#include "features/medications/domain/medication.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace vevuvi {

// The four medication boxes of the active data scope. Reads leave out records that do not
// decode; every write is flushed before it returns. Store failures reach the caller.
class MedicationLocalDataSource {
public:
    virtual ~MedicationLocalDataSource() = default;

    virtual QList<Medication> getMedications() const = 0;
    virtual std::optional<Medication> getMedication(const QString &id) const = 0;
    virtual QList<MedicationSchedule> getSchedules() const = 0;
    // The schedules naming the medication, in key order.
    virtual QList<MedicationSchedule> getSchedulesOf(const QString &medicationId) const = 0;
    // The logs whose effective time lies within the bounds (both included, either open), in
    // the order of their effective time.
    virtual QList<MedicationDoseLog> getDoseLogs(const std::optional<DateTime> &from,
                                                 const std::optional<DateTime> &to) const = 0;
    // The logs whose effective time falls on the local date.
    virtual QList<MedicationDoseLog> getDoseLogsOn(const QDate &date) const = 0;
    virtual QList<MedicationReminderSettings> getReminderSettings() const = 0;

    virtual void saveMedication(const Medication &medication) = 0;
    virtual void saveSchedule(const MedicationSchedule &schedule) = 0;
    virtual void saveDoseLog(const MedicationDoseLog &log) = 0;
    virtual void deleteDoseLog(const QString &id) = 0;
    // Under the settings' medication id.
    virtual void saveReminderSettings(const MedicationReminderSettings &settings) = 0;
    // The medication's dose logs and schedules as stored (readable or not), its settings and
    // then the medication itself.
    virtual void deleteMedicationCascade(const QString &medicationId) = 0;
};

} // namespace vevuvi
