#pragma once

#include "core/datetime/date_time.h"
#include "features/budget/domain/budget_records.h"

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

// Turns one month's records into the numbers the budget shows. Pure and stateless.
class BudgetCalculator {
public:
    // month: any date in the month; now: the present local time.
    BudgetSummary calculateSummary(const QList<BudgetAccount> &accounts, const QList<BudgetTransaction> &transactions,
                                   const QList<BudgetCommitment> &commitments, const DateTime &month,
                                   const std::optional<MonthlyBudget> &budget, const DateTime &now) const;

    // Every given account, archived ones too, from its opening balance through the
    // transactions; a side whose account is not given is skipped.
    QMap<QString, qint64> calculateAccountBalances(const QList<BudgetAccount> &accounts,
                                                   const QList<BudgetTransaction> &transactions) const;

    // One status per limit, in the limits' order; the caller filters both lists.
    QList<CategoryBudgetStatus> calculateCategoryStatuses(const QList<CategoryBudgetLimit> &limits,
                                                          const QList<BudgetTransaction> &transactions) const;
};

} // namespace vevuvi
