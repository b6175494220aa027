#pragma once

#include "core/datetime/date_time.h"
#include "features/budget/domain/budget_records.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QString>

#include <optional>

namespace vevuvi {

// The computed figures of one Jalali month.
struct BudgetSummary {
    // Local midnight of day 1 of the month.
    DateTime month;
    QString currencyCode = defaultBudgetCurrency;
    // 0 without a budget.
    qint64 budgetAmount = 0;
    qint64 spentAmount = 0;
    // Budget minus spent; 0 without a budget, negative over it.
    qint64 remainingAmount = 0;
    int elapsedDays = 0;
    // Spent minus the budget's share of the elapsed days; positive is ahead of the pace.
    double paceDelta = 0.0;
    QMap<QString, qint64> accountBalances;
    qint64 totalBalance = 0;
    qint64 spendableBalance = 0;
    // Scheduled payments still due from spendable accounts up to the month's end.
    qint64 committedAmount = 0;
    qint64 uncommittedBalance = 0;
    qint64 freeToSpend = 0;
    qint64 suggestedDailySpend = 0;
    // Calendar days from today to the month's end, today included (0 for a past month).
    int daysLeft = 0;

    bool isOverBudget() const { return budgetAmount > 0 && remainingAmount < 0; }

    bool operator==(const BudgetSummary &) const = default;
};

// One limited category against its monthly limit.
struct CategoryBudgetStatus {
    QString categoryId;
    qint64 limitAmount = 0;
    qint64 spentAmount = 0;

    // Spending exactly the limit is not over it.
    bool isOverLimit() const { return limitAmount > 0 && spentAmount > limitAmount; }
    double spentRatio() const { return limitAmount < 1 ? 0.0 : double(spentAmount) / double(limitAmount); }

    bool operator==(const CategoryBudgetStatus &) const = default;
};

// What a set of transactions did to one account's balance.
struct BudgetAccountMovement {
    // Received minus paid out, held at the ends of the 64-bit range.
    qint64 net = 0;
    // The sizes of the amounts added up, held at the top: while an opening balance's size
    // and this fit in 64 bits, no running balance on the way passed the range, and the
    // balance is the opening plus `net` in any order.
    qint64 reach = 0;

    bool operator==(const BudgetAccountMovement &) const = default;
};

// Turns one month's records into the numbers the budget shows. Pure and stateless.
class BudgetCalculator {
public:
    // month: any date in the month; now: the present local time.
    BudgetSummary calculateSummary(const QList<BudgetAccount> &accounts, const QList<BudgetTransaction> &transactions,
                                   const QList<BudgetCommitment> &commitments, const DateTime &month,
                                   const std::optional<MonthlyBudget> &budget, const DateTime &now) const;
    // The same from the balances up to now (calculateAccountBalances()) and the transactions
    // of the month (others are not counted).
    BudgetSummary calculateSummary(const QList<BudgetAccount> &accounts, QMap<QString, qint64> balances,
                                   const QList<BudgetTransaction> &monthTransactions,
                                   const QList<BudgetCommitment> &commitments, const DateTime &month,
                                   const std::optional<MonthlyBudget> &budget, const DateTime &now) const;

    // calculateAccountBalances() from the accounts' movements (an account without one kept
    // its opening balance); nothing when a running balance could have passed the 64-bit range
    // on the way, where only the transactions in their order tell the balance.
    std::optional<QMap<QString, qint64>>
    balancesFromMovements(const QList<BudgetAccount> &accounts,
                          const QHash<QString, BudgetAccountMovement> &movements) const;

    // Every given account, archived ones too, from its opening balance through the
    // transactions; a side whose account is not given is skipped.
    QMap<QString, qint64> calculateAccountBalances(const QList<BudgetAccount> &accounts,
                                                   const QList<BudgetTransaction> &transactions) const;

    // One status per limit, in the limits' order; the caller filters both lists.
    QList<CategoryBudgetStatus> calculateCategoryStatuses(const QList<CategoryBudgetLimit> &limits,
                                                          const QList<BudgetTransaction> &transactions) const;
};

} // namespace vevuvi
