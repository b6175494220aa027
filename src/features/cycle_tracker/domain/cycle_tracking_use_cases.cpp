/*
 * Small coroutine use cases over the cycle repository: one lookup by day, one settings change and
 * one wipe. Each copies the shared repository pointer into its own frame before awaiting, so the
 * repository outlives the use case object if that is destroyed meanwhile.
 */
#include "features/cycle_tracker/domain/cycle_tracking_use_cases.h"

#include "features/cycle_tracker/domain/cycle_day.h"
#include "features/cycle_tracker/domain/cycle_repository.h"

namespace vevuvi {

GetCycleDayLog::GetCycleDayLog(std::shared_ptr<CycleRepository> repository) : _repository(std::move(repository)) {}

QCoro::Task<std::optional<CycleDayLog>> GetCycleDayLog::call(QString userId, DateTime date)
{
    const std::shared_ptr<CycleRepository> repository = _repository;
    const DateTime day = calendarDay(date);
    const QList<CycleDayLog> logs = co_await repository->getDayLogs(userId);
    for (const CycleDayLog &log : logs) {
        // Zero days apart means the same calendar day; the first such log in repository order is
        // returned.
        if (calendarDaysBetween(log.date(), day) == 0)
            co_return log;
    }
    co_return std::nullopt;
}

UpdateCycleTrackingFields::UpdateCycleTrackingFields(std::shared_ptr<CycleRepository> repository)
    : _repository(std::move(repository))
{
}

QCoro::Task<CycleSettings> UpdateCycleTrackingFields::call(CycleSettings settings, QList<CycleTrackingField> fields)
{
    const std::shared_ptr<CycleRepository> repository = _repository;
    // Seeding the list keeps bleeding tracked even when the caller leaves it out. Any further
    // bleeding entry is skipped as a repeat, and the others keep the order of their first
    // appearance.
    QList<CycleTrackingField> ordered{CycleTrackingField::bleeding};
    for (CycleTrackingField field : fields) {
        if (!ordered.contains(field))
            ordered.append(field);
    }
    CycleSettings next = settings.copyWith({.enabledTrackingFields = ordered});
    co_await repository->saveSettings(next);
    co_return next;
}

ClearCycleData::ClearCycleData(std::shared_ptr<CycleRepository> repository) : _repository(std::move(repository)) {}

QCoro::Task<void> ClearCycleData::call(QString userId)
{
    const std::shared_ptr<CycleRepository> repository = _repository;
    co_await repository->clearUserCycleData(userId);
}

} // namespace vevuvi
