#pragma once

#include "features/budget/domain/budget_records.h"

#include <optional>

namespace vevuvi {

// Checks a record before it is saved. Each failing field gets one Persian message (a later
// failing check on the same field replaces an earlier one); any failure throws a
// ValidationException with the record's message and the field messages. Reads no store.
class BudgetValidator {
public:
    void validateAccount(const BudgetAccount &account) const;
    void validateCategory(const BudgetCategory &category) const;
    // `account` pays or receives; `toAccount` is the transfer's target when found.
    void validateTransaction(const BudgetTransaction &transaction, const std::optional<BudgetCategory> &category,
                             const std::optional<BudgetAccount> &toAccount, const DateTime &now,
                             const BudgetAccount &account) const;
    void validateMonthlyBudget(const MonthlyBudget &budget) const;
    void validateCategoryBudgetLimit(const CategoryBudgetLimit &limit, const BudgetCategory &category) const;
    void validateCommitment(const BudgetCommitment &commitment, const BudgetAccount &account,
                            const BudgetCategory &category) const;
    void validateFinancialGoal(const FinancialGoal &goal) const;
};

} // namespace vevuvi
