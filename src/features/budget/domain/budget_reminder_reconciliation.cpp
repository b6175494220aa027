/*
 * Reads the stored commitments, inactive ones included, and hands them with the current time to
 * the reminder coordinator, ending only when its planning has ended.
 */
#include "features/budget/domain/budget_reminder_reconciliation.h"

#include "core/shared/clock_service.h"
#include "features/budget/domain/budget_commitment_reminder_coordinator.h"
#include "features/budget/domain/budget_repository.h"

namespace vevuvi {

QCoro::Task<void> reconcileBudgetReminders(std::shared_ptr<BudgetRepository> repository,
                                           std::shared_ptr<BudgetCommitmentReminderCoordinator> reminders,
                                           std::shared_ptr<ClockService> clock)
{
    QList<BudgetCommitment> commitments = co_await repository->getCommitments();
    // Held in a named local, so no argument temporary lives inside the await.
    QCoro::Task<void> planned = reminders->syncAll(std::move(commitments), clock->now());
    co_await std::move(planned);
}

} // namespace vevuvi
