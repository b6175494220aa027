/*
 * Works out balances, the month summary and category spending from records passed in, keeping
 * nothing between calls. Balances come either from replaying transactions or from movements
 * already added up per account. The summary then builds in steps that depend on each other: month
 * and currency, spending, account totals, remaining budget, days, commitments, and last the amount
 * free to spend. Money is added, subtracted and multiplied through MoneyMath rather than with
 * plain operators.
 */
#include "features/budget/domain/budget_calculator.h"

#include "core/datetime/date_only.h"
#include "core/extensions/money_math.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <cstdlib>

namespace vevuvi {
namespace {

// Where the summarized month lies relative to now; it decides the day counts and whether
// commitments are counted.
enum class MonthPlace { past, current, future };

} // namespace

// Starts each account at its opening balance and applies the transactions to it. Ids that match no
// given account are skipped, so they add no entry to the result. No date is checked here; the
// caller chooses which transactions count.
QMap<QString, qint64> BudgetCalculator::calculateAccountBalances(const QList<BudgetAccount> &accounts,
                                                                 const QList<BudgetTransaction> &transactions) const
{
    QMap<QString, qint64> balances;
    for (const BudgetAccount &account : accounts)
        balances.insert(account.id, account.openingBalance);
    const auto pay = [&](const QString &accountId, qint64 amount) {
        const auto it = balances.find(accountId);
        if (it != balances.end())
            *it = MoneyMath::subtract(*it, amount);
    };
    const auto receive = [&](const QString &accountId, qint64 amount) {
        const auto it = balances.find(accountId);
        if (it != balances.end())
            *it = MoneyMath::add(*it, amount);
    };
    for (const BudgetTransaction &transaction : transactions) {
        switch (transaction.type) {
        case BudgetTransactionType::expense:
            pay(transaction.accountId, transaction.amount);
            break;
        case BudgetTransactionType::income:
            receive(transaction.accountId, transaction.amount);
            break;
        // A transfer of 30 from an account with 100 to one with 20 leaves 70 and 50. Without a
        // target account only the paying side changes.
        case BudgetTransactionType::transfer:
            pay(transaction.accountId, transaction.amount);
            if (transaction.toAccountId)
                receive(*transaction.toAccountId, transaction.amount);
            break;
        }
    }
    return balances;
}

BudgetSummary BudgetCalculator::calculateSummary(const QList<BudgetAccount> &accounts,
                                                 const QList<BudgetTransaction> &transactions,
                                                 const QList<BudgetCommitment> &commitments, const DateTime &month,
                                                 const std::optional<MonthlyBudget> &budget, const DateTime &now) const
{
    // Transactions dated after now are dropped for the balances only. The full list is still
    // passed on, because the other overload applies its own date limits to spending.
    QList<BudgetTransaction> counted;
    counted.reserve(transactions.size());
    for (const BudgetTransaction &transaction : transactions) {
        if (!transaction.occurredAt.isAfter(now))
            counted.append(transaction);
    }
    return calculateSummary(accounts, calculateAccountBalances(accounts, counted), transactions, commitments, month,
                            budget, now);
}

// Gets the balances without replaying transactions, as opening balance plus net movement: 100 with
// a net of -30 gives 70. One account too close to the amount limit makes the whole result empty,
// so the caller needs another way to get the balances.
std::optional<QMap<QString, qint64>>
BudgetCalculator::balancesFromMovements(const QList<BudgetAccount> &accounts,
                                        const QHash<QString, BudgetAccountMovement> &movements) const
{
    QMap<QString, qint64> balances;
    for (const BudgetAccount &account : accounts) {
        // An account with no movements gets a default-constructed entry here.
        const BudgetAccountMovement movement = movements.value(account.id);
        // The lowest amount is handled apart because std::abs has no valid result for the lowest
        // qint64.
        const qint64 size =
            account.openingBalance == MoneyMath::minAmount ? MoneyMath::maxAmount : std::abs(account.openingBalance);
        // The reach test lets an account that already opens at the maximum through as long as it
        // has no movement.
        if (MoneyMath::add(size, movement.reach) == MoneyMath::maxAmount && movement.reach > 0)
            return std::nullopt;
        balances.insert(account.id, MoneyMath::add(account.openingBalance, movement.net));
    }
    return balances;
}

// Expects balances that already leave out what should not count; only spending and commitments are
// filtered here.
BudgetSummary BudgetCalculator::calculateSummary(const QList<BudgetAccount> &accounts, QMap<QString, qint64> balances,
                                                 const QList<BudgetTransaction> &monthTransactions,
                                                 const QList<BudgetCommitment> &commitments, const DateTime &month,
                                                 const std::optional<MonthlyBudget> &budget, const DateTime &now) const
{
    BudgetSummary summary;
    const DateTime first = MonthlyBudget::normalizeMonth(month);
    const DateTime next = MonthlyBudget::nextMonth(first);
    summary.month = first;
    // The budget sets the currency of the whole summary, and amounts in other currencies are left
    // out rather than converted.
    summary.currencyCode = budget ? budget->currencyCode : defaultBudgetCurrency;

    // The month includes its first moment and excludes that of the next month, so a transaction at
    // midnight on the 1st belongs to one month only.
    for (const BudgetTransaction &transaction : monthTransactions) {
        if (transaction.type == BudgetTransactionType::expense && transaction.currencyCode == summary.currencyCode
            && !transaction.occurredAt.isAfter(now) && !transaction.occurredAt.isBefore(first)
            && transaction.occurredAt.isBefore(next))
            summary.spentAmount = MoneyMath::add(summary.spentAmount, transaction.amount);
    }

    summary.accountBalances = std::move(balances);
    // Remembers which accounts fed the spendable balance, so that below only commitments paid from
    // those accounts reduce it.
    QSet<QString> spendableAccounts;
    for (const BudgetAccount &account : accounts) {
        if (account.isArchived || account.currencyCode != summary.currencyCode)
            continue;
        // An account missing from the balances counts with its opening balance.
        const qint64 balance = summary.accountBalances.value(account.id, account.openingBalance);
        summary.totalBalance = MoneyMath::add(summary.totalBalance, balance);
        if (account.includeInSpendable) {
            summary.spendableBalance = MoneyMath::add(summary.spendableBalance, balance);
            spendableAccounts.insert(account.id);
        }
    }

    // A budget of zero or less is treated as no budget, though its currency still applies.
    summary.budgetAmount = budget ? budget->amount : 0;
    const bool hasBudget = summary.budgetAmount > 0;
    summary.remainingAmount = hasBudget ? MoneyMath::subtract(summary.budgetAmount, summary.spentAmount) : 0;

    const int days = MonthlyBudget::daysInMonth(first);
    const DateTime nowMonth = MonthlyBudget::normalizeMonth(now);
    const MonthPlace place = first == nowMonth          ? MonthPlace::current
                             : first.isBefore(nowMonth) ? MonthPlace::past
                                                        : MonthPlace::future;
    const int today = MonthlyBudget::dayOfMonth(now);
    switch (place) {
    // Today counts both as elapsed and as left: on the 10th of a 30-day month, 10 days have
    // elapsed and 21 are left.
    case MonthPlace::current:
        summary.elapsedDays = std::clamp(today, 1, days);
        summary.daysLeft = std::clamp(days - today + 1, 1, days);
        break;
    case MonthPlace::past:
        summary.elapsedDays = days;
        summary.daysLeft = 0;
        break;
    case MonthPlace::future:
        summary.elapsedDays = 0;
        summary.daysLeft = days;
        break;
    }
    // Positive means spending is ahead of an even pace. With a budget of 3000, 10 of 30 days
    // elapsed and 1200 spent, the even share is 1000 and the delta is 200.
    if (hasBudget)
        summary.paceDelta =
            double(summary.spentAmount) - double(summary.budgetAmount) * (double(summary.elapsedDays) / double(days));

    if (place != MonthPlace::past) {
        // In the current month the window opens today, so earlier days do not reserve money again;
        // a future month is taken whole.
        const DateTime windowStart = place == MonthPlace::current ? dateOnly(now) : first;
        for (const BudgetCommitment &commitment : commitments) {
            if (!commitment.isActive || commitment.currencyCode != summary.currencyCode
                || !spendableAccounts.contains(commitment.accountId))
                continue;
            // A commitment falling due several times counts each time: 50 with two occurrences
            // reserves 100.
            const qint64 due =
                MoneyMath::multiply(commitment.amount, commitment.occurrencesForWindow(windowStart, next).size());
            summary.committedAmount = MoneyMath::add(summary.committedAmount, due);
        }
    }
    summary.uncommittedBalance =
        std::max<qint64>(0, MoneyMath::subtract(summary.spendableBalance, summary.committedAmount));
    // With a budget, the smaller of what the budget and the accounts allow is free: 300 remaining
    // and 200 uncommitted gives 200. An overspent budget gives 0 whatever the accounts hold.
    if (!hasBudget)
        summary.freeToSpend = summary.uncommittedBalance;
    else
        summary.freeToSpend =
            summary.remainingAmount <= 0 ? 0 : std::min(summary.remainingAmount, summary.uncommittedBalance);
    // The check avoids dividing by zero for a past month. Division drops the fraction, so 1000
    // over 3 days suggests 333.
    summary.suggestedDailySpend = summary.daysLeft > 0 ? summary.freeToSpend / summary.daysLeft : 0;
    return summary;
}

// Sums expenses by category, then gives one status per limit in the order of the limits. Neither
// date nor currency is checked, so the transactions passed in define the period.
QList<CategoryBudgetStatus>
BudgetCalculator::calculateCategoryStatuses(const QList<CategoryBudgetLimit> &limits,
                                            const QList<BudgetTransaction> &transactions) const
{
    QHash<QString, qint64> spent;
    for (const BudgetTransaction &transaction : transactions) {
        if (transaction.type != BudgetTransactionType::expense || !transaction.categoryId)
            continue;
        // The first expense of a category creates its sum at zero.
        qint64 &sum = spent[*transaction.categoryId];
        sum = MoneyMath::add(sum, transaction.amount);
    }
    QList<CategoryBudgetStatus> statuses;
    statuses.reserve(limits.size());
    // Spending in a category without a limit does not appear, and a limit without spending shows
    // 0.
    for (const CategoryBudgetLimit &limit : limits)
        statuses.append({.categoryId = limit.categoryId,
                         .limitAmount = limit.amount,
                         .spentAmount = spent.value(limit.categoryId, 0)});
    return statuses;
}

} // namespace vevuvi
