/*
 * Expresses the day query through the range query: both bounds are inclusive, so the range ends
 * one microsecond before the next local midnight and leaves out a log stamped exactly then.
 */
#include "features/medications/domain/medication_repository.h"

#include "features/medications/domain/medication_schedule_resolver.h"

#include <chrono>

namespace vevuvi {

QCoro::Task<QList<MedicationDoseLog>> MedicationRepository::getDoseLogsOfDay(DateTime day)
{
    const DateTime from = medication_days::startOfDay(day);
    const DateTime to = medication_days::addDays(day, 1).subtract(std::chrono::microseconds(1));
    QCoro::Task<QList<MedicationDoseLog>> reading = getDoseLogs(from, to);
    co_return co_await std::move(reading);
}

} // namespace vevuvi
