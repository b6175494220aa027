#pragma once

#include "features/budget/domain/budget_repository.h"

namespace vevuvi {

// No scheduled payments.
class EmptyBudgetRepository final : public BudgetRepository {
public:
    QCoro::Task<QList<BudgetCommitment>> getCommitments() override;
};

} // namespace vevuvi
