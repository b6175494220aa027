#include "features/budget/domain/budget_commitment_reminder_coordinator.h"

namespace vevuvi {

QCoro::Task<void> BudgetCommitmentReminderCoordinator::syncAll(QList<BudgetCommitment> commitments, DateTime now)
{
    for (BudgetCommitment &commitment : commitments) {
        QCoro::Task<void> planned = sync(std::move(commitment), now);
        co_await std::move(planned);
    }
}

QCoro::Task<void> IdleBudgetCommitmentReminderCoordinator::sync(BudgetCommitment, DateTime)
{
    co_return;
}

QCoro::Task<void> IdleBudgetCommitmentReminderCoordinator::cancel(QString)
{
    co_return;
}

QCoro::Task<void> IdleBudgetCommitmentReminderCoordinator::suspendAll()
{
    co_return;
}

} // namespace vevuvi
