#pragma once

#include "core/datetime/date_time.h"
#include "features/budget/domain/budget_records.h"

#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace vevuvi {

// Cumulative expense of days 1 to one day, against the budget spread evenly up to it.
struct BudgetDailyPathPoint {
    qint64 cumulativeExpense = 0;
    double plannedCumulative = 0.0;

    bool operator==(const BudgetDailyPathPoint &) const = default;
};

struct BudgetMonthHistoryPoint {
    DateTime month;
    qint64 expenseAmount = 0;

    bool operator==(const BudgetMonthHistoryPoint &) const = default;
};

struct BudgetCategoryBreakdown {
    QString label;
    qint64 amount = 0;
    // Part of the month's expense, 0..1.
    double share = 0.0;

    bool operator==(const BudgetCategoryBreakdown &) const = default;
};

// The monthly report.
struct BudgetReport {
    DateTime month;
    QString currencyCode = defaultBudgetCurrency;
    qint64 budgetAmount = 0;
    qint64 incomeAmount = 0;
    qint64 expenseAmount = 0;
    qint64 remainingAmount = 0;
    qint64 savingsAmount = 0;
    double averageDailyExpense = 0.0;
    int elapsedDays = 0;
    qint64 previousMonthExpense = 0;
    // 0.25 is a quarter more than the previous month.
    double expenseChangeRatio = 0.0;
    // One point per day of the month, day 1 first.
    QList<BudgetDailyPathPoint> dailyPath;
    // Days 1–7, 8–14, 15–21, 22–28 and 29 to the end.
    QList<qint64> weeklyExpenses;
    // Largest first.
    QList<BudgetCategoryBreakdown> categoryBreakdown;
    // The five months before this one and this month, oldest first.
    QList<BudgetMonthHistoryPoint> history;

    bool operator==(const BudgetReport &) const = default;
};

// A month's first day and its budget, if any; walked in order.
using BudgetsByMonth = QList<std::pair<DateTime, std::optional<MonthlyBudget>>>;

// Builds the monthly report. Pure and stateless.
class BudgetReportCalculator {
public:
    static constexpr int historyMonths = 6;
    static constexpr int weekBuckets = 5;

    BudgetReport calculate(const QList<BudgetTransaction> &transactions, const QList<BudgetCategory> &categories,
                           const QString &currencyCode, const DateTime &month, const BudgetsByMonth &budgets,
                           const DateTime &now) const;
};

} // namespace vevuvi
