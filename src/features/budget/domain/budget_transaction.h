#pragma once

#include "core/datetime/date_time.h"

#include <QString>

namespace vevuvi {

enum class BudgetTransactionType { expense, income, transfer };

// A budget transaction as the shell passes it to the transaction page and the insights read it.
struct BudgetTransaction {
    QString id;
    BudgetTransactionType type = BudgetTransactionType::expense;
    DateTime occurredAt;

    friend bool operator==(const BudgetTransaction &, const BudgetTransaction &) = default;
};

} // namespace vevuvi
