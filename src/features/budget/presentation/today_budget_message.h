#pragma once

#include "features/budget/domain/budget_calculator.h"
#include "features/budget/domain/budget_records.h"

#include <QList>
#include <QString>

#include <optional>

namespace vevuvi {

// What Today's budget card says deserves attention now.
struct TodayBudgetMessage {
    QString title;
    bool emphasised = false;
    // The line is about a scheduled payment (due, overdue or tomorrow).
    bool aboutPayment = false;

    bool operator==(const TodayBudgetMessage &) const = default;
};

// The active payment due first, if any.
std::optional<BudgetCommitment> nextBudgetCommitment(const QList<BudgetCommitment> &commitments);

// A payment due by tomorrow first, then spending over or ahead of the month's budget, else a
// calm line; the days to the payment are counted in calendar days.
TodayBudgetMessage todayBudgetMessage(const BudgetSummary &summary, const QList<BudgetCommitment> &commitments,
                                      const DateTime &now);

// Today's expense of the month's transactions, every currency together.
qint64 todayBudgetExpense(const QList<BudgetTransaction> &monthTransactions, const DateTime &now);

} // namespace vevuvi
