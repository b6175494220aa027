#pragma once

#include "features/budget/domain/budget_records.h"

#include <QCoroTask>
#include <QList>

namespace vevuvi {

class BudgetRepository {
public:
    virtual ~BudgetRepository() = default;

    // The account's scheduled payments.
    virtual QCoro::Task<QList<BudgetCommitment>> getCommitments() = 0;
    // Every stored transaction. This form has none.
    virtual QCoro::Task<QList<BudgetTransaction>> getTransactions();
};

} // namespace vevuvi
