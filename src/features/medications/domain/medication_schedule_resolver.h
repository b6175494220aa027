#pragma once

#include "features/medications/domain/medication.h"

#include <QDate>
#include <QList>
#include <QString>

namespace vevuvi {

// Local calendar days: a day is the local midnight of its date.
namespace medication_days {

// The local date of the instant.
QDate localDate(const DateTime &moment);
// The local midnight of the instant's local date.
DateTime startOfDay(const DateTime &moment);
// The local midnight `days` calendar days after the instant's local date (23 or 25 hours
// apart across a clock change).
DateTime addDays(const DateTime &moment, qint64 days);
// The local midnight of the date.
DateTime startOf(const QDate &date);

} // namespace medication_days

// The doses the plans make due on a day, and the ids that find each dose again.
class MedicationScheduleResolver {
public:
    // The doses of the local day of `day`, sorted by time: archived medications and days the
    // schedule is not active on give none.
    static QList<MedicationDoseOccurrence> occurrencesForDay(const DateTime &day, const QList<MedicationPlan> &plans);
    // "<schedule id>:<yyyyMMdd>:<HHmm>" from the local date of `day` and the dose time as
    // written, never from the resolved instant (a dose time a clock change skips resolves an
    // hour later and keeps its id).
    static QString occurrenceIdFor(const QString &scheduleId, const DateTime &day, MedicationTime time);
    static QString occurrenceIdFor(const QString &scheduleId, const QDate &date, MedicationTime time);
    // The local instant of a dose time on a day.
    static DateTime doseInstant(const QDate &date, MedicationTime time);
};

} // namespace vevuvi
