/*
 * Answers reads of transactions, in the base class, and of commitments with empty lists, awaiting
 * nothing.
 */
#include "features/budget/data/empty_budget_repository.h"

namespace vevuvi {

QCoro::Task<QList<BudgetTransaction>> BudgetRepository::getTransactions()
{
    co_return QList<BudgetTransaction>{};
}

QCoro::Task<QList<BudgetCommitment>> EmptyBudgetRepository::getCommitments()
{
    co_return QList<BudgetCommitment>{};
}

} // namespace vevuvi
