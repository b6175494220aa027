#include "features/cycle_tracker/domain/cycle_reminder_reconciliation.h"

#include "core/shared/clock_service.h"
#include "features/cycle_tracker/domain/cycle_notification_coordinator.h"
#include "features/cycle_tracker/domain/cycle_use_cases.h"

#include <algorithm>

namespace vevuvi {

QCoro::Task<void> reconcileCycleReminders(CycleReminderParts parts, QString userId)
{
    userId = userId.trimmed();
    if (userId.isEmpty()) {
        QCoro::Task<void> suspended = parts.reminders->suspendAll();
        co_await std::move(suspended);
        co_return;
    }
    const DateTime now = parts.clock->now();
    const CycleSettings settings = co_await parts.getCycleSettings->call(userId);
    const std::optional<CycleProfile> profile = co_await parts.getCycleProfile->call(userId);
    const QList<MenstrualCycle> cycles = co_await parts.getMenstrualCycles->call(userId);
    const QList<CycleDayLog> dayLogs = co_await parts.getCycleDayLogs->call(userId);
    CyclePrediction prediction = parts.calculateCyclePrediction->call(cycles, now, dayLogs, profile, settings);
    QCoro::Task<void> planned =
        parts.reminders->sync(ongoingPeriod(cycles), std::move(prediction), settings, now, userId);
    co_await std::move(planned);
}

std::optional<MenstrualCycle> ongoingPeriod(const QList<MenstrualCycle> &cycles)
{
    QList<MenstrualCycle> newestFirst = cycles;
    std::stable_sort(newestFirst.begin(), newestFirst.end(), [](const MenstrualCycle &a, const MenstrualCycle &b) {
        return b.startDate().isBefore(a.startDate());
    });
    for (const MenstrualCycle &cycle : newestFirst) {
        if (cycle.periodEndStatus() == PeriodEndStatus::ongoing && !cycle.nextCycleStartDate())
            return cycle;
    }
    return std::nullopt;
}

} // namespace vevuvi
