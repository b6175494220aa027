#pragma once

#include "core/shared/value.h"
#include "features/budget/domain/budget_records.h"

namespace vevuvi {

// The stored maps of the seven budget records. fromMap throws FormatError with the kind's
// message for a record that lacks what it must have, and TypeError for a value of the wrong
// kind (text where a number belongs): readers skip the first, the second fails the read.
// toMap writes every key in its fixed order; times as local ISO 8601 text without a zone.

struct BudgetAccountModel {
    static BudgetAccount fromMap(const ValueMap &map);
    static ValueMap toMap(const BudgetAccount &account);
};

struct BudgetCategoryModel {
    static BudgetCategory fromMap(const ValueMap &map);
    static ValueMap toMap(const BudgetCategory &category);
};

struct BudgetTransactionModel {
    static BudgetTransaction fromMap(const ValueMap &map);
    static ValueMap toMap(const BudgetTransaction &transaction);
};

struct MonthlyBudgetModel {
    static MonthlyBudget fromMap(const ValueMap &map);
    static ValueMap toMap(const MonthlyBudget &budget);
};

struct CategoryBudgetLimitModel {
    static CategoryBudgetLimit fromMap(const ValueMap &map);
    static ValueMap toMap(const CategoryBudgetLimit &limit);
};

struct BudgetCommitmentModel {
    static BudgetCommitment fromMap(const ValueMap &map);
    static ValueMap toMap(const BudgetCommitment &commitment);
};

struct FinancialGoalModel {
    static FinancialGoal fromMap(const ValueMap &map);
    static ValueMap toMap(const FinancialGoal &goal);
};

} // namespace vevuvi
