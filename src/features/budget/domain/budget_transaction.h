#pragma once

#include <QString>

namespace vevuvi {

enum class BudgetTransactionType { expense, income, transfer };

// A budget transaction as the shell passes it to the transaction page.
struct BudgetTransaction {
    QString id;
    BudgetTransactionType type = BudgetTransactionType::expense;

    friend bool operator==(const BudgetTransaction &, const BudgetTransaction &) = default;
};

} // namespace vevuvi
