/*
 * Turns a flat list of transactions into the figures of one month in one currency. Each figure
 * starts from the same month and currency filter; sums by type give the totals, and one pass over
 * the month's expenses fills the day, week and category buckets. The daily path, the breakdown and
 * the history are then derived from those buckets and sums. The current time only decides how many
 * days have elapsed: it removes no transaction, so a caller that wants later ones left out must
 * drop them first.
 */
#include "features/budget/domain/budget_report_calculator.h"

#include "core/extensions/money_math.h"

#include <QHash>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Stands in for a missing category id while grouping; it is compared again when labels are chosen.
const QString uncategorizedKey = u"__uncategorized__"_s;

// The month is half-open: its first moment counts and the next month's first moment does not, so
// neighbouring months never share a transaction.
QList<BudgetTransaction> transactionsForMonth(const QList<BudgetTransaction> &transactions, const QString &currency,
                                              const DateTime &month)
{
    const DateTime first = MonthlyBudget::normalizeMonth(month);
    const DateTime next = MonthlyBudget::nextMonth(first);
    QList<BudgetTransaction> out;
    for (const BudgetTransaction &transaction : transactions) {
        if (transaction.currencyCode == currency && !transaction.occurredAt.isBefore(first)
            && transaction.occurredAt.isBefore(next))
            out.append(transaction);
    }
    return out;
}

// Transfers have a type of their own, so they enter neither the income nor the expense sum.
qint64 sumByType(const QList<BudgetTransaction> &transactions, BudgetTransactionType type)
{
    qint64 sum = 0;
    for (const BudgetTransaction &transaction : transactions) {
        if (transaction.type == type)
            sum = MoneyMath::add(sum, transaction.amount);
    }
    return sum;
}

// The first entry of the month decides. If it is empty or in another currency the answer is no
// budget, even when a later entry of that month would fit.
std::optional<MonthlyBudget> budgetFor(const BudgetsByMonth &budgets, const DateTime &month, const QString &currency)
{
    for (const auto &[key, budget] : budgets) {
        if (!MonthlyBudget::isSameMonth(key, month))
            continue;
        if (budget && budget->currencyCode == currency)
            return budget;
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace

BudgetReport BudgetReportCalculator::calculate(const QList<BudgetTransaction> &transactions,
                                               const QList<BudgetCategory> &categories, const QString &currencyCode,
                                               const DateTime &month, const BudgetsByMonth &budgets,
                                               const DateTime &now) const
{
    BudgetReport report;
    const DateTime first = MonthlyBudget::normalizeMonth(month);
    const int days = MonthlyBudget::daysInMonth(first);
    report.month = first;
    report.currencyCode = currencyCode;

    const QList<BudgetTransaction> monthTransactions = transactionsForMonth(transactions, currencyCode, first);
    if (const auto budget = budgetFor(budgets, first, currencyCode))
        report.budgetAmount = budget->amount;
    report.incomeAmount = sumByType(monthTransactions, BudgetTransactionType::income);
    report.expenseAmount = sumByType(monthTransactions, BudgetTransactionType::expense);
    report.previousMonthExpense =
        sumByType(transactionsForMonth(transactions, currencyCode, MonthlyBudget::previousMonth(first)),
                  BudgetTransactionType::expense);
    // Negative once spending passes the budget: 100 budgeted and 130 spent leave -30. Without a
    // budget it stays 0.
    report.remainingAmount =
        report.budgetAmount > 0 ? MoneyMath::subtract(report.budgetAmount, report.expenseAmount) : 0;
    report.savingsAmount = MoneyMath::subtract(report.incomeAmount, report.expenseAmount);

    // The current month counts up to today and a past month in full. A future month matches
    // neither branch and keeps 0 elapsed days, which the average below checks before dividing.
    const DateTime nowMonth = MonthlyBudget::normalizeMonth(now);
    if (first == nowMonth)
        report.elapsedDays = std::clamp(MonthlyBudget::dayOfMonth(now), 1, days);
    else if (first.isBefore(nowMonth))
        report.elapsedDays = days;
    report.averageDailyExpense =
        report.elapsedDays > 0 ? double(report.expenseAmount) / double(report.elapsedDays) : 0.0;

    QList<qint64> perDay(days, 0);
    report.weeklyExpenses = QList<qint64>(weekBuckets, 0);
    QList<QString> keys;
    QHash<QString, qint64> totals;
    for (const BudgetTransaction &transaction : monthTransactions) {
        if (transaction.type != BudgetTransactionType::expense)
            continue;
        const int day = std::clamp(MonthlyBudget::dayOfMonth(transaction.occurredAt), 1, days);
        perDay[day - 1] = MoneyMath::add(perDay[day - 1], transaction.amount);
        // Day 7 gives 6 / 7 = 0 and day 8 gives 1; days 29 to 31 all give 4, the last bucket.
        qint64 &week = report.weeklyExpenses[std::clamp((day - 1) / 7, 0, weekBuckets - 1)];
        week = MoneyMath::add(week, transaction.amount);
        QString key = transaction.categoryId ? transaction.categoryId->trimmed() : QString();
        if (key.isEmpty())
            key = uncategorizedKey;
        // The hash has no fixed order, so the keys are also listed as first seen to keep the
        // result repeatable.
        if (!totals.contains(key))
            keys.append(key);
        qint64 &total = totals[key];
        total = MoneyMath::add(total, transaction.amount);
    }

    report.dailyPath.reserve(days);
    qint64 running = 0;
    for (int i = 1; i <= days; ++i) {
        running = MoneyMath::add(running, perDay[i - 1]);
        // With a budget of 3000 in a 30-day month, day 10 plans 3000 * 10 / 30 = 1000.
        const double planned = report.budgetAmount > 0 ? double(report.budgetAmount) * double(i) / double(days) : 0.0;
        report.dailyPath.append({.cumulativeExpense = running, .plannedCumulative = planned});
    }

    for (const QString &key : keys) {
        QString label;
        if (key == uncategorizedKey) {
            label = u"بدون دسته‌بندی"_s;
        } else {
            // Kept when no category has this id. Grouping is by id, so two such ids give two rows
            // with the same label.
            label = u"سایر"_s;
            for (const BudgetCategory &category : categories) {
                if (category.id == key) {
                    label = category.name;
                    break;
                }
            }
        }
        const qint64 amount = totals.value(key);
        report.categoryBreakdown.append(
            {.label = label,
             .amount = amount,
             .share = report.expenseAmount > 0 ? double(amount) / double(report.expenseAmount) : 0.0});
    }
    // Stable, so equal amounts stay in the order their categories were first seen.
    std::stable_sort(
        report.categoryBreakdown.begin(), report.categoryBreakdown.end(),
        [](const BudgetCategoryBreakdown &a, const BudgetCategoryBreakdown &b) { return a.amount > b.amount; });

    // Counts back from 5 to 0, so the reported month comes last.
    for (int k = historyMonths - 1; k >= 0; --k) {
        const DateTime historyMonth = MonthlyBudget::addMonths(first, -k);
        report.history.append(
            {.month = historyMonth,
             .expenseAmount = sumByType(transactionsForMonth(transactions, currencyCode, historyMonth),
                                        BudgetTransactionType::expense)});
    }

    // From 200 to 250 gives 50 / 200 = 0.25. A previous month without expense cannot be divided
    // by, so any spending then counts as 1.0.
    if (report.previousMonthExpense > 0)
        report.expenseChangeRatio =
            (double(report.expenseAmount) - double(report.previousMonthExpense)) / double(report.previousMonthExpense);
    else
        report.expenseChangeRatio = report.expenseAmount > 0 ? 1.0 : 0.0;
    return report;
}

} // namespace vevuvi
