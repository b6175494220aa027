/*
 * Brings the planned cycle reminders in line with the stored data in one coroutine. Control runs
 * strictly in sequence, each step awaited before the next: suspend, read settings and profile,
 * then either cancel and stop or load cycles and day logs, compute a prediction and hand it to the
 * coordinator. The use cases in the parts only supply data here; the coordinator does the changing
 * of reminders.
 */
#include "features/cycle_tracker/domain/cycle_reminder_reconciliation.h"

#include "core/shared/clock_service.h"
#include "features/cycle_tracker/domain/cycle_notification_coordinator.h"
#include "features/cycle_tracker/domain/cycle_tracking_queries.h"
#include "features/cycle_tracker/domain/cycle_use_cases.h"

namespace vevuvi {

QCoro::Task<void> reconcileCycleReminders(CycleReminderParts parts, QString userId)
{
    userId = userId.trimmed();
    if (userId.isEmpty()) {
        QCoro::Task<void> suspended = parts.reminders->suspendAll();
        co_await std::move(suspended);
        co_return;
    }
    // Another account's reminders go first: the sync below only replaces this user's.
    QCoro::Task<void> suspended = parts.reminders->suspendAll();
    co_await std::move(suspended);
    // One clock reading serves both the prediction and the sync, so they agree on the day even if
    // the awaited reads run past midnight.
    const DateTime now = parts.clock->now();
    const CycleSettings settings = co_await parts.getCycleSettings->call(userId);
    const std::optional<CycleProfile> profile = co_await parts.getCycleProfile->call(userId);
    if (profile && profile->mode() == CycleTrackingMode::pregnancy) {
        QCoro::Task<void> cancelled = parts.reminders->cancelAllForUser(userId);
        co_await std::move(cancelled);
        co_return;
    }
    const QList<MenstrualCycle> cycles = co_await parts.getMenstrualCycles->call(userId);
    const QList<CycleDayLog> dayLogs = co_await parts.getCycleDayLogs->call(userId);
    CyclePrediction prediction = parts.calculateCyclePrediction->call(cycles, now, dayLogs, profile, settings);
    QCoro::Task<void> planned =
        parts.reminders->sync(ongoingPeriod(cycles), std::move(prediction), settings, now, userId);
    co_await std::move(planned);
}

} // namespace vevuvi
